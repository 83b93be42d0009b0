// The zone obstacles against the hero in each of its states and against rivals: how each hurts, breaks
// and leaves, on the content objects of the pool; the meteors' pacing and landing, and the supply drops.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/templates/build_parts.h"
#include "content/templates/road/obstacle_looks.h"
#include "content/templates/road/road_looks.h"
#include "content/templates/vehicles/rider_templates.h"
#include "content/templates/vehicles/vehicle_templates.h"
#include "engine/core/random.h"
#include "engine/fx/particle_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_system.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "engine/test/test_runner.h"
#include "game/combat/air_box_2.h"
#include "game/core/S.h"
#include "game/core/get_string.h"
#include "game/core/instance_content.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/road/walls_crash.h"
#include "game/road/zone_obstacles.h"
#include "game/ui/NUI_kiwi.h"
#include "game/ui/NUI_menu.h"
#include "game/vehicles/bike.h"
#include "game/vehicles/biker.h"
#include "game/vehicles/my_camera.h"
#include "tests/game/hero_world.h"

namespace game {
namespace {

using eng::vec3;
using zt = levels::zones_types;

// The hero on a motorbike far from everything, two hearts, a pool with walls, flashes, the zone obstacles,
// the meteors and the supply boxes, a run director on the dry road, a camera root at the origin and the
// guide's line (the interface held still).
class obstacles : public ::testing::Test, public hero_test::hero_world {
 public:
  // These raw pointers refer to objects that live in the scene. They are filled in `SetUp` and the
  // tests do not delete them.
  levels* lv = nullptr;
  // This is the current hero vehicle. `new_hero` points it at another one, so a test that keeps an
  // older pointer would be looking at the previous vehicle.
  eng::object* hero = nullptr;
  // This is the root published as `S::cam_root`, which tests move to leave obstacles behind. It is
  // a separate object from `view_cam`, which is published as `S::cam_root_s` and gives the view
  // direction for the meteor marker.
  eng::object* cam = nullptr;
  my_camera* view_cam = nullptr;
  NUI_menu* nui = nullptr;

  // The component is looked up from `hero` on each call, so it follows a change made by
  // `new_hero`.
  bike& hb() { return *hero->get_component<bike>(); }

  // Order matters in the build: the player and the director exist and are registered before the
  // pool is filled, and the templates are added before any vehicle is made from them.
  void SetUp() override {
    t.build([&] {
      add_player();
      pl->help.main_game = true;
      pl->temp_x10_score = false;
      pl->current_score = tovik::cod(0);
      lv = eng::scene::create_object("levels")->add_component<levels>();
      S::LVLS = lv;
      add_pool();
      content::fill_road_walls_and_decals(*po, 0, 4, 0);
      hero_test::park(po->hit_obstacles, "flash", 6);
      content::build_zone_obstacles(*po, 8);
      content::build_meteors(*po);
      using c = air_box_2::_content;
      // Boxes start inactive, so an active box after a drop shows which one was chosen.
      auto box = [&](c kind) {
        eng::object* o = eng::scene::create_object("airbox");
        o->set_active(false);
        auto* b = o->add_component<air_box_2>();
        b->content = kind;
        return b;
      };
      po->airbox.life = box(c::life);
      po->airbox.shield = box(c::shield);
      po->airbox.weapon = box(c::weapon);
      po->airbox.megabomb = box(c::megabomb);
      po->airbox.xxl = box(c::xxl);
      eng::object* view = eng::scene::create_object("view");
      view_cam = view->add_component<my_camera>();
      // The camera component is switched off so that it does not move or turn during the steps,
      // and its view vector stays fixed for the marker check.
      view_cam->set_enabled(false);
      S::cam_root_s = view_cam;
      nui = eng::scene::create_object("NUI")->add_component<NUI_menu>();
      nui->set_enabled(false);
      nui->kiwi = nui->game_object().add_component<NUI_kiwi>();
      nui->kiwi.get()->set_enabled(false);
      nui->plane_girl_text = eng::scene::create_object("girl_text")->add_component<get_string>();
      S::NUI = nui;
      add_templates();
      cam = eng::scene::create_object("cam_root");
      S::cam_root = cam;
      add_hearts(3);
    });
    // The hero is made after the build, from the templates added there. It gets two hearts, so
    // losing one shows in the count without wrecking it, and one frame is run before a test
    // begins.
    hero = vehicle_at({100, 0, 0});
    seat(hero, {100, 0, 0});
    give_hearts(2);
    t.step(1);
  }
  void TearDown() override {
    // The registry and the random queue outlive a test. These entries would point into a finished
    // scene, and leftover scripted draws would be taken by the next test.
    S::cam_root_s = nullptr;
    S::NUI = nullptr;
    eng::random::clear_queue();
  }

  eng::object* vehicle_at(vec3 at) {
    // Held still: the obstacles read only where a vehicle is and how it heads.
    eng::object* v = eng::instantiate(*content::vehicle_templates().bike, at);
    // With the component off, its timers stand still too: an invulnerability time set by hand
    // stays as it is until an obstacle changes it.
    v->get_component<bike>()->set_enabled(false);
    // Angle 0 heads along +x. An angle of -90 heads along +z, as the basket test uses it.
    v->get_component<bike>()->cur_movement_angle = 0;
    return v;
  }
  // The kind of obstacle follows from the director's current ground, so this sets the zone before
  // asking the pool. The zone stays set afterwards, until the next `place` changes it.
  eng::object* place(zt zone, vec3 at) {
    lv->cur_zone_Ground_Mat = static_cast<int>(zone);
    eng::object* o = po->add_obstacle(at);
    EXPECT_NE(o, nullptr);
    return o;
  }
  int score() const { return tovik::decod(pl->current_score); }
  // A fresh hero vehicle at a point (a wreck case leaves the last one wrecked).
  bike& new_hero(vec3 at) {
    // Three references have to agree: the player's bike, the player's vehicle object and the
    // fixture's `hero`. The previous vehicle stays in the scene, so callers pick a point well away
    // from it.
    eng::object* v = vehicle_at(at);
    pl->Hero_bike = v->get_component<bike>();
    pl->HeroBikeT = v;
    hero = v;
    return hb();
  }
  // A standing tower at a point, as a basket leaves it once risen.
  obst_basket& tower_at(vec3 at) {
    // The basket itself is placed 3 aside in z, so that a vehicle at `at` meets the tower and does
    // not kick the basket.
    eng::object* o = place(zt::desert, at + vec3(0, 0, 3));
    auto& k = *o->get_component<obst_basket>();
    // The tower is set up by hand to skip the kick and the flight. The `hit` time has to be set
    // along with it, or the basket would still count as not kicked.
    k.sand_tower.get()->set_active(true);
    k.sand_tower.get()->transform.set_position(at);
    k.hit = 2.5f;
    return k;
  }
  // `T` must be the component that the zone's obstacle carries, since the lookup is dereferenced
  // without a check.
  template <class T>
  T& placed(zt zone, vec3 at) {
    return *place(zone, at)->template get_component<T>();
  }
  // A standing wall at a point, to see an obstacle's collapse reach it.
  walls_crash& wall_at(vec3 at) { return *po->add_wall(at)->get_component<walls_crash>(); }
  // The vehicle is not registered with the player, and that is what makes it a rival to the
  // obstacles.
  bike& rival_at(vec3 at) { return *vehicle_at(at)->get_component<bike>(); }
};

// What an obstacle's hit leaves on the hero, by its state before.
struct hero_case {
  std::string name;
  bool god;
  // A value above 0 makes the hero invulnerable: the hit then takes no heart.
  float god_culldown;
  int hearts;
  bool wrecked;
  int hearts_after;
  // This is compared only for a hero that is not wrecked.
  float god_culldown_after;
};

const hero_case hero_cases[] = {
    {"hearts, not invulnerable", false, 0, 2, false, 1, 1},
    {"god flag is not asked", true, 0, 2, false, 1, 1},
    {"invulnerable keeps its hearts", false, 2, 2, false, 2, 1},
    {"short invulnerability clamped up", false, 0.1f, 2, false, 2, 0.3f},
    {"no hearts", false, 0, 0, true, 0, 0},
};

void set_state(bike& b, const hero_case& c) {
  b.god = c.god;
  b.god_culldown = c.god_culldown;
}

// Each obstacle's hurting contact, made at the hero wherever it stands.
using contact = std::function<void(obstacles&, vec3 at)>;
struct obstacle_kind {
  std::string name;
  contact touch;
};

// Five contacts are crossed with five states, giving 25 hits. The expected result depends on the
// state alone, so an obstacle with a hit rule of its own fails under its own trace.
TEST_F(obstacles, EachObstacleHurtsTheHeroByTheHitRuleWhateverItsState) {
  const obstacle_kind kinds[] = {
      {"tree", [](obstacles& f, vec3 at) { f.place(zt::forest, at); }},
      {"sand tower", [](obstacles& f, vec3 at) { f.tower_at(at); }},
      // The fish's leap begins on the hero; the lava hole opens under it; the spike is a frame from full.
      {"fish", [](obstacles& f, vec3 at) { f.placed<obst_fish>(zt::river, at).phase = 1; }},
      {"lava hole", [](obstacles& f, vec3 at) { f.place(zt::hell, at); }},
      {"ice spike", [](obstacles& f, vec3 at) { f.placed<obst_ice>(zt::ice, at).grow = 0.95f; }},
  };
  float x = 100;
  for (const obstacle_kind& k : kinds) {
    SCOPED_TRACE(k.name);
    for (const hero_case& c : hero_cases) {
      SCOPED_TRACE(c.name);
      // Cases sit 10 apart, from 110 to 350, so wrecks and obstacles left by earlier cases are out
      // of reach of the new hero.
      x += 10;
      bike& b = new_hero({x, 0, 0});
      set_state(b, c);
      give_hearts(c.hearts);
      // The contact is made after the state and hearts are set, because the single frame that
      // follows is the one in which the hit has to happen.
      k.touch(*this, {x, 0, 0});
      t.step(1);
      EXPECT_EQ(b.crashed(), c.wrecked);
      EXPECT_EQ(static_cast<int>(pl->hero_lifes.size()), c.hearts_after);
      if (!c.wrecked) {
        EXPECT_NEAR(b.god_culldown, c.god_culldown_after, 0.02f);
      }
    }
  }
}

// Unlike the hero, a rival has its `god` flag respected. A rival without it has no hearts to lose
// and is wrecked by one hit.
TEST_F(obstacles, RivalsAreWreckedUnlessGodAndTheHeroIsLeftAlone) {
  for (bool god : {false, true}) {
    SCOPED_TRACE(god ? "god rival" : "rival");
    // The two rounds use different places, because the first round's tree and wreck are still
    // standing at 200.
    const float x = god ? 300.0f : 200.0f;
    bike& rival = *vehicle_at({x, 0, 0})->get_component<bike>();
    rival.god = god;
    place(zt::forest, {x, 0, 0});
    t.step(1);
    EXPECT_EQ(rival.crashed(), !god);
    EXPECT_EQ(pl->hero_lifes.size(), 2u);
  }
}

TEST_F(obstacles, TheTreeSwingsForEachNewVehicleButNeverTwiceForTheSame) {
  eng::object* o = place(zt::forest, {100, 0, 0});
  auto& tr = *o->get_component<obst_tree>();
  hb().god_culldown = 5;  // keeps its hearts: the hit count shows in the invulnerability clamp
  t.step(1);
  // The hit sets the swing to 1, and it already falls at 0.5 a second in the same frame. After a
  // further 1.2 s it is near 0.4, which is below the 0.5 checked next.
  EXPECT_FLOAT_EQ(tr.swing, 1.0f - 0.5f * t.frame_time());
  EXPECT_EQ(tr.old_bike.try_get(), hero);
  t.step_seconds(1.2f);
  EXPECT_LT(tr.swing, 0.5f);
  // A second hit would clamp this 5 down to 1, so an unchanged 5 proves that the tree remembers
  // its last vehicle.
  hb().god_culldown = 5;
  t.step(1);
  EXPECT_FLOAT_EQ(hb().god_culldown, 5) << "the same vehicle is not hit again";
  // The new vehicle stands 0.3 from the old one, which is still in contact. The tree has to tell
  // the two apart, and the fresh hit starts the swing again near 1.
  bike& second = *vehicle_at({100.3f, 0, 0})->get_component<bike>();
  t.step(1);
  EXPECT_TRUE(second.crashed());
  EXPECT_GT(tr.swing, 0.9f);
}

TEST_F(obstacles, AKickedBasketRisesAsATowerThatScoresForTheHeroOnlyOnTheRoad) {
  // A rival kicks it along +x: the tower rises 7.5 on, on the dry road.
  bike& rival = *vehicle_at({200, 0, 0})->get_component<bike>();
  eng::object* o = place(zt::desert, {200, 0, 0});
  auto& k = *o->get_component<obst_basket>();
  t.step(1);
  EXPECT_GT(k.hit, 0);
  EXPECT_FALSE(rival.crashed()) << "the kick hurts nobody";
  // The kicker is taken away so that the rest of the act runs without a vehicle near the basket or
  // its tower.
  rival.game_object().transform.set_position({150, 0, 0});
  t.step_seconds(0.6f);
  ASSERT_TRUE(k.sand_tower.get()->active_self());
  // The points go to the hero's score although a rival kicked the basket: what counts is where the
  // tower rises.
  EXPECT_EQ(score(), 15);
  EXPECT_NEAR(k.sand_tower.get()->transform.position().x, 207.5f, 0.5f);
  t.step_seconds(0.5f);
  EXPECT_TRUE(o->active_self()) << "the tower stands";

  // Kicked toward the shore: no tower, no score, switched off.
  bike& side = *vehicle_at({250, 0, 0})->get_component<bike>();
  // With this heading the same 7.5 flight goes sideways, toward z = 7.5, and ends off the dry
  // road.
  side.cur_movement_angle = -90;  // heading along +z
  eng::object* o2 = place(zt::desert, {250, 0, 0});
  auto& k2 = *o2->get_component<obst_basket>();
  t.step(1);
  side.game_object().transform.set_position({150, 0, 5});
  t.step_seconds(0.6f);
  EXPECT_FALSE(k2.sand_tower.get()->active_self());
  EXPECT_FALSE(o2->active_self());
  // The score still holds the 15 from the first basket, so the second one added nothing.
  EXPECT_EQ(score(), 15);
}

TEST_F(obstacles, AStandingTowerBreaksOnContactAndSinksAway) {
  obst_basket& k = tower_at({100, 0, 0});
  t.step(1);
  // The break starts in the frame of the contact, along with the crash effect and the loss of one
  // of the two hearts.
  EXPECT_GT(k.break_tower, 0);
  EXPECT_TRUE(k.crash.get()->active_self());
  EXPECT_EQ(pl->hero_lifes.size(), 1u);
  t.step_seconds(0.55f);
  // The tower has shrunk to nothing about half a second after the contact, while the basket object
  // switches off later, within about 1.1 s. The object has to outlast the tower because it drives
  // the effect.
  EXPECT_FLOAT_EQ(k.sand_tower.get()->transform.local_scale().x, 0);
  t.step_seconds(0.5f);
  EXPECT_FALSE(k.game_object().active_self());
}

TEST_F(obstacles, ObstaclesLeftBehindTheCameraGoBackToThePool) {
  eng::object* tree = place(zt::forest, {20, 0, 0});
  eng::object* basket = place(zt::desert, {20, 0, 3});
  eng::object* hole = place(zt::hell, {20, 0, -3});
  eng::object* spike = place(zt::ice, {20, 0, 6});
  eng::object* fish = place(zt::river, {20, 0, -6});
  // The camera root is now 16 past the obstacles, which puts them behind the view. The hero at 100
  // plays no part.
  cam->transform.set_position({36, 0, 0});
  t.step(1);
  EXPECT_FALSE(tree->active_self());
  EXPECT_FALSE(basket->active_self());
  EXPECT_FALSE(hole->active_self());
  EXPECT_FALSE(spike->active_self());
  EXPECT_TRUE(fish->active_self()) << "the fish never reads the camera: its own act ends it";
}

// ---- fish ----

TEST_F(obstacles, TheFishWaitsForTheHeroSwimsSlowerOnASlowerLevelAndLeapsForASecond) {
  // Swimming takes 1 / 0.6 = 1.67 s at level speed 7. It stretches by the ratio of the speeds, so
  // at 5.5 it takes 1.67 * 7 / 5.5 = 2.12 s.
  struct speed_case {
    float level_speed;
    float swim_seconds;
  };
  for (const speed_case c : {speed_case{7, 1 / 0.6f}, speed_case{5.5f, (1 / 0.6f) * 7 / 5.5f}}) {
    SCOPED_TRACE(c.level_speed);
    lv->cur_lvl_speed = c.level_speed;
    // This gives x = 1100 for the first case and 950 for the second, which keeps the two fish,
    // heroes and walls apart.
    const float x = 400 + 100 * c.level_speed;
    new_hero({x - 16, 0, 4});  // beside the fish's line: the leap misses it
    obst_fish& f = placed<obst_fish>(zt::river, {x, 0, 0});
    walls_crash& w = wall_at({x + 1, 0, 0});
    t.step(10);
    EXPECT_EQ(f.phase, 0) << "waits until the hero is past 15 before it";
    // Moving from 16 to 14 before the fish crosses the distance of 15 that starts the swim.
    hero->transform.set_position({x - 14, 0, 4});
    int frames = 0;
    // The limit of 1000 frames turns a fish that gets stuck into a failed check instead of an
    // endless loop.
    while (f.phase < 1 && frames < 1000) {
      t.step(1);
      ++frames;
    }
    EXPECT_NEAR(static_cast<float>(frames) * t.frame_time(), c.swim_seconds, 1.5f * t.frame_time());
    EXPECT_TRUE(f.fish_swim.get()->active_self());
    EXPECT_TRUE(w.enabled()) << "its splash at the road's edge collapses the wall there";
    // The swimming look is still on when the phase reaches 1, and the change to the leaping look
    // comes one frame later.
    t.step(1);
    EXPECT_TRUE(f.fish_jump.get()->active_self());
    EXPECT_FALSE(f.fish_swim.get()->active_self());
    // Counting starts at 1 because the step just made already belongs to the leap.
    frames = 1;
    while (f.game_object().active_self() && frames < 1000) {
      t.step(1);
      ++frames;
    }
    EXPECT_NEAR(static_cast<float>(frames) * t.frame_time(), 1.0f, 1.5f * t.frame_time())
        << "the leap takes 1 s";
    EXPECT_EQ(pl->hero_lifes.size(), 2u);
  }
}

TEST_F(obstacles, AFishLeapThatHitsARivalHurtsNobodyElseLaterEvenTheHero) {
  bike& rival = rival_at({500, 0, 0});
  obst_fish& f = placed<obst_fish>(zt::river, {500, 0, 0});
  // Setting the phase to 1 skips the wait and the swim, so the leap starts on the rival at once.
  f.phase = 1;
  t.step(1);
  EXPECT_TRUE(rival.crashed());
  EXPECT_TRUE(f.hit);
  // Later in the same leap the hero rides right through it.
  for (int i = 0; i < 30; ++i) {
    // The hero is put back onto the fish before each frame, so a missed contact cannot explain its
    // untouched hearts. The `hit` flag set by the rival has to be what spares it.
    hero->transform.set_position(f.fish_jump_root.get()->transform.position());
    t.step(1);
  }
  EXPECT_EQ(pl->hero_lifes.size(), 2u);
  EXPECT_FALSE(hb().crashed());
}

// ---- lava hole ----

TEST_F(obstacles, TheLavaHoleOpensJustAheadOfTheHeroAndHurtsEachVehicleOnceInItsFirstSecond) {
  obst_hell& h = placed<obst_hell>(zt::hell, {600, 0, 0});
  walls_crash& w = wall_at({601, 0, 0});
  // The hero starts 4 before the hole, outside the opening distance of 3. The later move to 597.5
  // leaves 2.5, which opens it but is still too far to be burnt.
  new_hero({596, 0, 0});
  t.step(5);
  EXPECT_FALSE(h.lava.get()->active_self()) << "shut while the hero is 3 or more before it";
  EXPECT_FALSE(w.enabled());
  hero->transform.set_position({597.5f, 0, 0});
  t.step(1);
  EXPECT_TRUE(h.lava.get()->active_self());
  EXPECT_TRUE(w.enabled());
  EXPECT_EQ(pl->hero_lifes.size(), 2u) << "the hero is not in it yet";

  // The hero in the hole: hurt once, then never again by it.
  hero->transform.set_position({600, 0, 0});
  t.step(1);
  EXPECT_EQ(pl->hero_lifes.size(), 1u);
  // Invulnerability from the first hit would hide a second one. With it removed, the heart is kept
  // only if the hole remembers the vehicle.
  hb().god_culldown = 0;
  t.step(5);
  EXPECT_EQ(pl->hero_lifes.size(), 1u) << "the same vehicle is hurt once";
  hero->transform.set_position({590, 0, 0});
  // A second vehicle within the first second is hurt; one that comes after it is not.
  bike& early = rival_at({650, 0, 0});
  bike& late = rival_at({660, 0, 0});
  // This keeps the early rival inside the hole's first second. The next 0.6 s takes the total past
  // 1 s before the late rival arrives.
  t.step_seconds(0.4f);
  early.game_object().transform.set_position({600.3f, 0, 0});
  t.step(1);
  EXPECT_TRUE(early.crashed());
  t.step_seconds(0.6f);
  late.game_object().transform.set_position({599.7f, 0, 0});
  t.step(2);
  EXPECT_FALSE(late.crashed()) << "after its first second the open hole hurts nobody";
  // The hole is still fully open at this point, so the late rival was spared by the time limit and
  // not by a closed hole.
  EXPECT_FLOAT_EQ(h.root.get()->transform.local_scale().x, 1);
}

TEST_F(obstacles, AnInvulnerableHeroInTheLavaHoleBurnsWithoutLosingAHeart) {
  bike& b = new_hero({700, 0, 0});
  b.god_culldown = 2;
  place(zt::hell, {700, 0, 0});
  t.step(1);
  EXPECT_EQ(pl->hero_lifes.size(), 2u);
  // The fire shows on both the vehicle and its rider, although the hit cost nothing.
  EXPECT_GT(b.burning, 0.9f);
  EXPECT_GT(pl->Hero_biker.get()->burning, 0.9f);
}

// ---- ice spike ----

TEST_F(obstacles, TheIceSpikeShootsUpAsTheHeroComesWithin8) {
  obst_ice& k = placed<obst_ice>(zt::ice, {800, 0, 0});
  walls_crash& w = wall_at({800.5f, 0, 0});
  // At 791 the hero is 9 before the spike, and at 792.5 it is 7.5 before it, inside the trigger
  // distance of 8. It stays 3 aside in z so that the grown spike does not touch it.
  new_hero({791, 0, 3});
  t.step(5);
  EXPECT_EQ(k.grow, 0);
  EXPECT_FALSE(k.root.get()->active_self());
  hero->transform.set_position({792.5f, 0, 3});
  t.step(1);
  EXPECT_TRUE(k.root.get()->active_self());
  EXPECT_TRUE(w.enabled());
  // Growth starts at 0.4 and adds 5 a second, so the remaining 0.6 takes 0.12 s. That is the time
  // stepped next, after which the value is capped at exactly 1.
  EXPECT_NEAR(k.grow, 0.4f + 5 * t.frame_time(), 1e-4f);
  t.step_seconds(0.12f);
  EXPECT_EQ(k.grow, 1);
  EXPECT_FLOAT_EQ(k.root.get()->transform.local_scale().y, 1);
  EXPECT_EQ(k.crash, 0) << "the hero passes beside it";
}

TEST_F(obstacles, ARivalThatReachesTheSpikeFirstShattersItAndThePiecesFallAway) {
  obst_ice& k = placed<obst_ice>(zt::ice, {900, 0, 0});
  bike& rival = rival_at({900.2f, 0, 0});
  rival.bike_velocity = vec3(8, 0, 0);
  // The hero, 7 before the spike, is what makes it grow, while the rival standing on it is what
  // breaks it. A rival alone would not start this act.
  new_hero({893, 0, 0});
  t.step_seconds(0.2f);
  EXPECT_TRUE(rival.crashed());
  EXPECT_GT(k.crash, 0);
  EXPECT_FALSE(k.reflect.get()->active_self());
  EXPECT_EQ(pl->hero_lifes.size(), 2u);
  // Leaving the kinematic state hands the pieces over to physics, which lets them fall.
  for (const obst_ice::_prts& pr : k.prts) EXPECT_FALSE(pr.RB.get()->is_kinematic());
  // Nothing to land on here: every piece drops through the road and is gone before the spike switches off.
  t.step_seconds(1.4f);
  // The spike must outlive its pieces here. If it had already switched off, the checks on the
  // pieces would say nothing about how each one ended.
  ASSERT_TRUE(k.game_object().active_self());
  for (const obst_ice::_prts& pr : k.prts) {
    EXPECT_FALSE(pr.GO.get()->active_self());
    EXPECT_FALSE(pr.reflect.get()->active_self());
  }
  t.step_seconds(0.5f);
  EXPECT_FALSE(k.game_object().active_self());

  // Placed again, the spike stands whole: its pieces back where they were built, held still.
  obst_ice& again = placed<obst_ice>(zt::ice, {950, 0, 0});
  // The pool hands back the same object, so the pieces checked below through `k` are the ones that
  // fell. They have to be restored on placing, or the next spike would stand in fragments.
  ASSERT_EQ(&again, &k);
  for (const obst_ice::_prts& pr : k.prts) {
    EXPECT_TRUE(pr.GO.get()->active_self());
    EXPECT_TRUE(pr.RB.get()->is_kinematic());
    EXPECT_EQ(pr.GO.get()->transform.local_position(), pr.pos);
  }
}

// Between runs and at a reset there is no hero: an act that has begun goes on to its end.
TEST_F(obstacles, AFishOrSpikeWhoseActHasBegunGoesOnWithoutTheHero) {
  obst_fish& f = placed<obst_fish>(zt::river, {500, 0, 0});
  // Both acts are set halfway by hand, because waiting obstacles need a hero to start them.
  f.phase = 0.5f;
  obst_ice& k = placed<obst_ice>(zt::ice, {1000, 0, 0});
  k.grow = 0.5f;
  // Both references are cleared, as either one left set could still lead an obstacle to a vehicle.
  pl->HeroBikeT = nullptr;
  pl->Hero_bike = nullptr;
  t.step_seconds(0.2f);
  EXPECT_EQ(k.grow, 1);
  // The total of 2.5 s is enough even at level speed 5.5, where the second half of the swim takes
  // about 1.06 s and the leap 1 s.
  t.step_seconds(2.3f);
  EXPECT_FALSE(f.game_object().active_self()) << "swam, leapt and went back to the pool";
}

// ---- meteors ----

struct meteor_case {
  std::string name;
  bool main_game;
  bool hero;
  // This is the road piece's share in the meteors. At 0 nothing falls, whatever the zone level is.
  float meteor_speed;
  // This is the level the director sets at a mission switch. At 0 nothing falls even on a piece
  // with a raised `meteor_speed`.
  float meteor_global;
  bool falls;
};

TEST_F(obstacles, AnAttackDropsMeteorsAheadOfTheHeroOnlyWhenTutorialPieceAndMissionAllowThem) {
  const meteor_case cases[] = {
      {"attack", true, true, 1, 0.5f, true},        {"main tutorial not done", false, true, 1, 0.5f, false},
      {"no hero", true, false, 1, 0.5f, false},     {"piece without meteors", true, true, 0, 0.5f, false},
      {"zone level 0", true, true, 1.5f, 0, false},
  };
  eng::particle_system& m = *po->meteors.get();
  eng::particle_system& mark = *po->meteors_target.get();
  for (const meteor_case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both systems are emptied so that the particle counts belong to this case alone.
    m.clear();
    mark.clear();
    pl->help.main_game = c.main_game;
    // The hero is taken away for one row and given back by the next, since each row sets this
    // again.
    pl->HeroBikeT = c.hero ? hero : nullptr;
    lv->meteor_speed = c.meteor_speed;
    lv->meteor_global = c.meteor_global;
    // No wait is left, the attack has 5 s to run and the next drop is 0.001 s away. One frame is
    // then enough to show whether a meteor falls.
    lv->meteor_wait_timer = 0;
    lv->meteor_attak_timer = 5;
    lv->meteor_phase = 0.001f;
    t.step(1);
    ASSERT_EQ(m.particle_count(), c.falls ? 1 : 0);
    if (c.falls) {
      std::vector<eng::particle> ps;
      m.get_particles(ps);
      // The target lies as far ahead as the level speed covers in 1.8 s. At speed 7 that is 12.6,
      // so a moving hero comes near the spot as the meteor lands.
      const float x = hero->transform.position().x + lv->cur_lvl_speed * 1.8f;
      EXPECT_NEAR(ps[0].position.x, x, 0.2f);
      EXPECT_GT(ps[0].position.y, 25) << "it falls from high above";
      std::vector<eng::particle> ts;
      ASSERT_EQ(mark.get_particles(ts), 1);
      // The marker stands toward the viewer from the target, drawn over the road.
      const vec3 target = ps[0].position - vec3(0, ps[0].position.y, 0);
      EXPECT_NEAR(glm::length(ts[0].position - (target + 5.0f * view_cam->wiev_vec)), 0, 0.3f);
      // After a drop the pause to the next one is drawn again. Both ends are checked with a small
      // margin for rounding.
      EXPECT_GE(lv->meteor_phase, 0.5f - 1e-4f);
      EXPECT_LE(lv->meteor_phase, 1.5f + 1e-4f);
      EXPECT_NEAR(lv->meteor_attak_timer, 5 - t.frame_time(), 1e-4f);
    } else if (!c.main_game || !c.hero) {
      EXPECT_FLOAT_EQ(lv->meteor_attak_timer, 5) << "the timers wait for the tutorial and the hero";
    } else {
      // The attack ends at once: a new wait and a new attack are drawn.
      EXPECT_GE(lv->meteor_wait_timer, 5);
      EXPECT_LE(lv->meteor_wait_timer, 35);
      EXPECT_GE(lv->meteor_attak_timer, 10);
      EXPECT_LE(lv->meteor_attak_timer, 20);
    }
  }
}

TEST_F(obstacles, DuringTheWaitNoMeteorFallsAndTheAttackFollowsIt) {
  lv->meteor_speed = 1;
  lv->meteor_global = 1;
  lv->meteor_wait_timer = 0.5f;
  lv->meteor_attak_timer = 3;
  lv->meteor_phase = 0.001f;
  // The wait of 0.5 s is not over after 0.45 s. The attack time must still be the full 3, since
  // the two timers run one after the other. The next 0.1 s ends the wait and lets the first meteor
  // go.
  t.step_seconds(0.45f);
  EXPECT_EQ(po->meteors.get()->particle_count(), 0);
  EXPECT_FLOAT_EQ(lv->meteor_attak_timer, 3);
  t.step_seconds(0.1f);
  EXPECT_EQ(po->meteors.get()->particle_count(), 1);
}

struct landing_case {
  std::string name;
  // The rows at 1.4 and 1.6 enclose the hurting distance from both sides.
  float z_off;  // from the meteor's target, in the road plane
  bool hurt;
};

TEST_F(obstacles, AMeteorLandsOnceHurtingTheHeroNearItAndBreakingTheWallsAround) {
  const landing_case cases[] = {
      {"on the hero", 0, true}, {"1.4 aside", 1.4f, true}, {"1.6 aside", 1.6f, false}};
  float x = 1200;
  for (const landing_case& c : cases) {
    SCOPED_TRACE(c.name);
    x += 50;
    bike& b = new_hero({x, 0, c.z_off});
    give_hearts(2);
    // The walls at 2.5 and 3.5 enclose the breaking distance, which is wider than the one that
    // hurts the hero.
    walls_crash& near = wall_at({x + 2.5f, 0, 0});
    walls_crash& far = wall_at({x + 3.5f, 0, 0});
    po->add_meteor({x, 0, 0});
    // The landing falls between 1.45 s and 2 s after the drop, so the same checks are made on both
    // sides of it.
    t.step_seconds(1.45f);
    EXPECT_EQ(pl->hero_lifes.size(), 2u) << "not before its remaining life passes 1";
    EXPECT_FALSE(near.enabled());
    t.step_seconds(0.55f);
    EXPECT_EQ(pl->hero_lifes.size(), c.hurt ? 1u : 2u);
    EXPECT_TRUE(near.enabled());
    EXPECT_FALSE(far.enabled());
    // Removing the invulnerability left by the hit makes a second hit from the same meteor visible
    // in the hearts.
    b.god_culldown = 0;
    t.step_seconds(0.6f);
    EXPECT_EQ(pl->hero_lifes.size(), c.hurt ? 1u : 2u) << "a meteor hurts once";
  }
}

TEST_F(obstacles, WithoutAHeroALandingMeteorIsStillSpent) {
  pl->HeroBikeT = nullptr;
  pl->Hero_bike = nullptr;
  walls_crash& w = wall_at({1500, 0, 0});
  po->add_meteor({1500, 0, 0});
  t.step_seconds(1.6f);
  EXPECT_TRUE(w.enabled());
  std::vector<eng::particle> ps;
  ASSERT_EQ(po->meteors.get()->get_particles(ps), 1);
  // The particle is still alive after landing, so it has to be moved away to keep it from landing
  // again in later frames. This must happen without a hero too.
  EXPECT_LT(ps[0].position.x, 0) << "spent: moved far behind, never landing again";
}

// ---- supply drops ----

struct drop_case {
  std::string name;
  // A counter at 0 has run out, which makes its family a candidate. One above 0 keeps its family
  // out of the drop.
  int shield, life, special;  // the counters before
  int hearts;
  bool has_gun;
  // The order has to match the order in which the code draws. A draw that is skipped shifts the
  // rest, so rows with a running shield counter have no shield entry.
  std::vector<int> draws;  // shield (when run out), heart, special, big head (when drawn), candidate
  std::string box;         // "" none
  std::string rearmed;     // the counter re-armed
};

TEST_F(obstacles, ASupplyDropChoosesItsBoxByTheCountersAndReArmsOnlyThatFamily) {
  // The gun upgrade makes the weapon box possible at all. A rider who already holds a gun rules it
  // out again, which is how one row ends up with no special candidate.
  pl->upgrades.gun = true;
  const drop_case cases[] = {
      {"all counters running", 1, 1, 1, 1, false, {0, 0}, "", ""},
      {"shield run out", 0, 1, 1, 2, false, {0, 0, 0}, "shield", "shield"},
      {"heart run out, hearts short", 1, 0, 1, 2, false, {0, 1}, "life", "life"},
      {"heart never at full hearts, the shield still", 0, 0, 1, 3, false, {0, 0, 1}, "shield", "shield"},
      {"a special over the heart", 1, 0, 0, 1, false, {0, 0, 1, 0}, "weapon", "special"},
      {"no special candidate: the heart stands", 1, 0, 0, 1, true, {0, 0, 1}, "life", "life"},
  };
  float x = 2000;
  for (const drop_case& c : cases) {
    SCOPED_TRACE(c.name);
    x += 100;
    // The boxes named in the rows are switched off, so an active one was dropped by this case and
    // not by an earlier one.
    for (air_box_2* b : {po->airbox.life.get(), po->airbox.shield.get(), po->airbox.weapon.get()})
      b->game_object().set_active(false);
    nui->plane_girl_text.get()->ID.clear();
    lv->shield_per_zone = c.shield;
    lv->life_per_zone = c.life;
    lv->special_per_zone = c.special;
    lv->airbox_ground_culldown = 0;
    lv->walls_to = 0;
    // Moving the build edge for each row gives the box a position of its own to be checked, 3
    // behind that edge.
    lv->ground_build_x = x;
    give_hearts(c.hearts);
    // The heart box depends on this limit: with 2 of 3 hearts it may drop, with 3 of 3 it may not,
    // even though its counter has run out.
    pl->hero_max_life = 3;
    pl->Hero_biker.get()->enable_gun = c.has_gun;
    eng::random::clear_queue();
    for (int d : c.draws) eng::random::queue_int(d);
    lv->add_airbox();
    // Unused scripted draws are dropped here so that later random choices do not take them.
    eng::random::clear_queue();
    const std::vector<std::string>& said = nui->plane_girl_text.get()->ID;
    if (c.box.empty()) {
      EXPECT_TRUE(said.empty());
      // No cooldown is started when nothing drops. If it were, an empty attempt would delay the
      // next box.
      EXPECT_EQ(lv->airbox_ground_culldown, 0) << "the next allowed piece tries again";
      EXPECT_EQ(lv->walls_to, 0);
      continue;
    }
    // A name other than shield or life means the weapon, the one special box these rows expect.
    air_box_2* want = c.box == "shield" ? po->airbox.shield.get()
                      : c.box == "life" ? po->airbox.life.get()
                                        : po->airbox.weapon.get();
    ASSERT_TRUE(want->game_object().active_self());
    const vec3 at = want->game_object().transform.position();
    EXPECT_NEAR(at.x, x - 3, 1e-3f);
    EXPECT_GT(at.y, 100) << "dropped from the sky";
    EXPECT_EQ(lv->airbox_ground_culldown, 3);
    EXPECT_FLOAT_EQ(lv->walls_to, -7.5f);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_TRUE(said[0] == "kiwi_throw_airbox1" || said[0] == "kiwi_throw_airbox2" ||
                said[0] == "kiwi_throw_airbox3")
        << said[0];
    // The guide's mood goes with the line that was picked: the first line is plain and the other
    // two come with a smile.
    EXPECT_EQ(nui->kiwi.get()->Atype,
              said[0] == "kiwi_throw_airbox1" ? NUI_kiwi::_Atype::simple : NUI_kiwi::_Atype::smile);
    EXPECT_EQ(nui->plane_girl_mode, NUI_menu::_plane_girl_mode::online_short);
    // Only the chosen family is re-armed; a run-out counter that lost the draw stays run out.
    EXPECT_EQ(lv->shield_per_zone > 0, c.shield > 0 || c.rearmed == "shield");
    EXPECT_EQ(lv->life_per_zone > 0, c.life > 0 || c.rearmed == "life");
    EXPECT_EQ(lv->special_per_zone > 0, c.special > 0 || c.rearmed == "special");
    EXPECT_EQ(lv->special_airbox.try_get(), nullptr);
  }
}

// ---- as seen ----

struct shot_case {
  std::string name;  // the picture is "obstacle_<name>.png", next to the test binary
  zt zone;
  eng::color ground;
  float hero_before;  // the hero rides up this far before it
  // The time runs from placing the obstacle, except for the shatter and the tower, which have
  // steps of their own before it.
  float seconds;      // of the act before the picture
};

// Each zone's obstacle in the middle of its act, beside the hero on a plain ground of its zone's colour.
TEST_F(obstacles, EachObstacleAsSeen) {
  // Without a drawing context there is nothing to picture, so the test is skipped and not failed.
  if (!eng::render_system::use_offscreen(640, 360)) GTEST_SKIP() << "no offscreen GL ES 3 context here";
  const shot_case cases[] = {
      {"fish", zt::river, eng::color::hex(0x3a7fb0), 14, 2.45f},
      {"lava_hole", zt::hell, eng::color::hex(0x4a2a26), 2.5f, 0.3f},
      {"ice_spike", zt::ice, eng::color::hex(0xdceefa), 6, 0.3f},
      {"ice_shatter", zt::ice, eng::color::hex(0xdceefa), 6, 0.45f},
      {"sand_tower", zt::desert, eng::color::hex(0xe8c88a), 4, 0.8f},
  };
  eng::object* co = eng::scene::create_object("shot_camera");
  // The tag marks this camera as the scene's main one, the one meant for the picture.
  co->tag = "MainCamera";
  auto* c = co->add_component<eng::camera>();
  c->field_of_view = 45;
  c->background_color = eng::color::hex(0x9fd0f0);
  float x = 4000;
  for (const shot_case& sc : cases) {
    SCOPED_TRACE(sc.name);
    // Places are 100 apart and the ground is 40 wide, so a neighbouring case does not reach into
    // the picture.
    x += 100;
    const vec3 at(x, 0, 0);
    eng::object* ground = eng::scene::create_object("ground");
    // The ground is lowered by 0.01, half the height of its collider, which puts the collider's
    // top at road height 0.
    ground->transform.set_position(at - vec3(0, 0.01f, 0));
    auto mat = std::make_shared<eng::material>("lit");
    mat->set_color(sc.ground);
    content::build_parts::look(*ground, eng::primitives::plane(eng::vec2(40, 40)), mat);
    // Ground the ice's pieces land on.
    ground->add_component<eng::box_collider>()->set_size(vec3(40, 0.02f, 40));
    bike& b = new_hero(at - vec3(sc.hero_before, 0, 0.6f));
    // The invulnerability keeps the hero from being wrecked in the shatter picture, where it is
    // moved onto the spike.
    b.god_culldown = 5;
    if (sc.name == "sand_tower") {
      // Kicked by a rival riding past, the basket lands as a tower on the road ahead.
      eng::object* rival = vehicle_at(at - vec3(7.8f, 0, 0));
      // The basket starts 7.5 before the point and flies 7.5 on, so the tower rises at `at`, where
      // the camera looks. The rival stands 0.3 behind it and is moved out of view after the kick.
      place(zt::desert, at - vec3(7.5f, 0, 0));
      t.step(1);
      rival->transform.set_position(at - vec3(40, 0, 0));
    } else {
      place(sc.zone, at);
    }
    if (sc.name == "ice_shatter") {
      // The spike needs this time to reach full size before the hero is moved into it and breaks
      // it.
      t.step_seconds(0.2f);
      hero->transform.set_position(at - vec3(0.2f, 0, 0));
      b.bike_velocity = vec3(7, 1, 0);
    }
    t.step_seconds(sc.seconds);
    // The hero had to start 14 back to set the fish off. It is moved up at the end so that both
    // are in the picture.
    if (sc.name == "fish") hero->transform.set_position(at - vec3(2.5f, 0, 1.3f));
    co->transform.set_position(at + vec3(-4.5f, 3, -5));
    co->transform.look_at(at + vec3(0, 0.7f, 0));
    // One more frame runs after the hero and the camera have been moved, so the picture is taken
    // with both in their new places.
    t.step(1);
    ASSERT_TRUE(eng::render_system::instance().save_screenshot("obstacle_" + sc.name + ".png"));
    // The ground is switched off so that its look and its collider are gone before the next case.
    ground->set_active(false);
  }
}

}  // namespace
}  // namespace game
