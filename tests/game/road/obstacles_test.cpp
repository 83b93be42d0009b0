// The zone obstacles against the hero in each of its states and against rivals: how each hurts, breaks
// and leaves, on the content objects of the pool.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/templates/road/obstacle_looks.h"
#include "content/templates/road/road_looks.h"
#include "content/templates/vehicles/rider_templates.h"
#include "content/templates/vehicles/vehicle_templates.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "engine/test/test_runner.h"
#include "game/core/S.h"
#include "game/core/instance_content.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/road/zone_obstacles.h"
#include "game/vehicles/bike.h"
#include "game/vehicles/biker.h"
#include "tests/game/hero_world.h"

namespace game {
namespace {

using eng::vec3;
using zt = levels::zones_types;

// The hero on a motorbike far from everything, two hearts, a pool with walls, flashes and the zone
// obstacles, a run director on the dry road and a camera root at the origin.
class obstacles : public ::testing::Test, public hero_test::hero_world {
 public:
  levels* lv = nullptr;
  eng::object* hero = nullptr;
  eng::object* cam = nullptr;

  bike& hb() { return *hero->get_component<bike>(); }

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
      add_templates();
      cam = eng::scene::create_object("cam_root");
      S::cam_root = cam;
      add_hearts(3);
    });
    hero = vehicle_at({100, 0, 0});
    seat(hero, {100, 0, 0});
    give_hearts(2);
    t.step(1);
  }

  eng::object* vehicle_at(vec3 at) {
    // Held still: the obstacles read only where a vehicle is and how it heads.
    eng::object* v = eng::instantiate(*content::vehicle_templates().bike, at);
    v->get_component<bike>()->set_enabled(false);
    v->get_component<bike>()->cur_movement_angle = 0;
    return v;
  }
  eng::object* place(zt zone, vec3 at) {
    lv->cur_zone_Ground_Mat = static_cast<int>(zone);
    eng::object* o = po->add_obstacle(at);
    EXPECT_NE(o, nullptr);
    return o;
  }
  int score() const { return tovik::decod(pl->current_score); }
  // A fresh hero vehicle at a point (a wreck case leaves the last one wrecked).
  bike& new_hero(vec3 at) {
    eng::object* v = vehicle_at(at);
    pl->Hero_bike = v->get_component<bike>();
    pl->HeroBikeT = v;
    hero = v;
    return hb();
  }
  // A standing tower at a point, as a basket leaves it once risen.
  obst_basket& tower_at(vec3 at) {
    eng::object* o = place(zt::desert, at + vec3(0, 0, 3));
    auto& k = *o->get_component<obst_basket>();
    k.sand_tower.get()->set_active(true);
    k.sand_tower.get()->transform.set_position(at);
    k.hit = 2.5f;
    return k;
  }
};

// What an obstacle's hit leaves on the hero, by its state before.
struct hero_case {
  std::string name;
  bool god;
  float god_culldown;
  int hearts;
  bool wrecked;
  int hearts_after;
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

TEST_F(obstacles, EachObstacleHurtsTheHeroByTheHitRuleWhateverItsState) {
  const obstacle_kind kinds[] = {
      {"tree", [](obstacles& f, vec3 at) { f.place(zt::forest, at); }},
      {"sand tower", [](obstacles& f, vec3 at) { f.tower_at(at); }},
  };
  float x = 100;
  for (const obstacle_kind& k : kinds) {
    SCOPED_TRACE(k.name);
    for (const hero_case& c : hero_cases) {
      SCOPED_TRACE(c.name);
      x += 10;
      bike& b = new_hero({x, 0, 0});
      set_state(b, c);
      give_hearts(c.hearts);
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

TEST_F(obstacles, RivalsAreWreckedUnlessGodAndTheHeroIsLeftAlone) {
  for (bool god : {false, true}) {
    SCOPED_TRACE(god ? "god rival" : "rival");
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
  EXPECT_FLOAT_EQ(tr.swing, 1.0f - 0.5f * t.frame_time());
  EXPECT_EQ(tr.old_bike.try_get(), hero);
  t.step_seconds(1.2f);
  EXPECT_LT(tr.swing, 0.5f);
  hb().god_culldown = 5;
  t.step(1);
  EXPECT_FLOAT_EQ(hb().god_culldown, 5) << "the same vehicle is not hit again";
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
  rival.game_object().transform.set_position({150, 0, 0});
  t.step_seconds(0.6f);
  ASSERT_TRUE(k.sand_tower.get()->active_self());
  EXPECT_EQ(score(), 15);
  EXPECT_NEAR(k.sand_tower.get()->transform.position().x, 207.5f, 0.5f);
  t.step_seconds(0.5f);
  EXPECT_TRUE(o->active_self()) << "the tower stands";

  // Kicked toward the shore: no tower, no score, switched off.
  bike& side = *vehicle_at({250, 0, 0})->get_component<bike>();
  side.cur_movement_angle = -90;  // heading along +z
  eng::object* o2 = place(zt::desert, {250, 0, 0});
  auto& k2 = *o2->get_component<obst_basket>();
  t.step(1);
  side.game_object().transform.set_position({150, 0, 5});
  t.step_seconds(0.6f);
  EXPECT_FALSE(k2.sand_tower.get()->active_self());
  EXPECT_FALSE(o2->active_self());
  EXPECT_EQ(score(), 15);
}

TEST_F(obstacles, AStandingTowerBreaksOnContactAndSinksAway) {
  obst_basket& k = tower_at({100, 0, 0});
  t.step(1);
  EXPECT_GT(k.break_tower, 0);
  EXPECT_TRUE(k.crash.get()->active_self());
  EXPECT_EQ(pl->hero_lifes.size(), 1u);
  t.step_seconds(0.55f);
  EXPECT_FLOAT_EQ(k.sand_tower.get()->transform.local_scale().x, 0);
  t.step_seconds(0.5f);
  EXPECT_FALSE(k.game_object().active_self());
}

TEST_F(obstacles, ObstaclesLeftBehindTheCameraGoBackToThePool) {
  eng::object* tree = place(zt::forest, {20, 0, 0});
  eng::object* basket = place(zt::desert, {20, 0, 3});
  cam->transform.set_position({36, 0, 0});
  t.step(1);
  EXPECT_FALSE(tree->active_self());
  EXPECT_FALSE(basket->active_self());
}

}  // namespace
}  // namespace game
