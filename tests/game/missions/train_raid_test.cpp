// The train raid: the train composed by the train level, built beside the road and coupled, the bombs'
// effects on its cars and on the cabin, the towers taking turns, and the released scene where the bot
// plays the raid to its end and the run goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "content/scenes/main_game_scene.h"
#include "content/templates/missions/mission_templates.h"
#include "content/templates/missions/train_looks.h"
#include "content/templates/road/pool_objects.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "engine/settings/settings.h"
#include "engine/test/test_runner.h"
#include "game/combat/bomb.h"
#include "game/core/S.h"
#include "game/core/autoplay_bot.h"
#include "game/core/instance_content.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/missions/mt01_route.h"
#include "game/missions/mt05_base.h"
#include "game/missions/mt05_gaz.h"
#include "game/missions/mt05_hostage.h"
#include "game/missions/mt05_tower.h"
#include "game/missions/mt05_train.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/vehicles/bike.h"
#include "game/vehicles/biker.h"
#include "game/vehicles/burning.h"
#include "game/vehicles/my_camera.h"

namespace game {
namespace {

using eng::vec3;

// Children are found by position, so these tests depend on the order in which the templates add
// them. Inserting a child ahead of another shifts every later index used below.
eng::object* child_of(const eng::object* o, int i) { return &o->child(i)->game_object(); }

// The fixture puts together only what a train mission needs, with the run director switched off,
// so a test decides when the mission starts, where the train is built and how many frames pass.
// Tests either call raid() for a train composed by level or create the mission themselves with a
// fixed list of cars.
class train : public ::testing::Test {
 protected:
  eng::test_runner t;
  levels* lv = nullptr;
  pool* po = nullptr;
  player* pl = nullptr;
  instance_content* ic = nullptr;
  my_camera* cam = nullptr;
  mt05_train* m = nullptr;

  void SetUp() override {
    t.build([&] {
      lv = eng::scene::create_object("levels")->add_component<levels>();
      // The run director stays still: the fixture is the running mission.
      lv->set_enabled(false);
      po = eng::scene::create_object("pool")->add_component<pool>();
      content::build_pool_objects(*po);
      pl = eng::scene::create_object("player")->add_component<player>();
      ic = eng::scene::create_object("instance_content")->add_component<instance_content>();
      // Fills the car templates in ic->train, which the hand-made trains below list directly.
      content::fill_train_templates(*ic);
      cam = eng::scene::create_object("cam_root")->add_component<my_camera>();
      // Seven crown upgrades: the train level is the crowns owned plus one, up to five.
      pl->crown_UPG.resize(7);
    });
    // The shared S pointers are set before any mission is created, so a mission made by raid() or
    // by a test finds them filled from its first frame.
    S::LVLS = lv;
    S::POOL = po;
    S::PL = pl;
    S::IC = ic;
    S::cam_root_s = cam;
    // The heading fixes where the train stands: at 90 its lane is z = -2.5, which the position and
    // steering tests rely on.
    cam->camera_ang = 90;
    // Not the first mission of the scene: the level is not cleared under the fixture.
    lv->last_mission = eng::scene::create_object("previous");
    // The random queue is static and shared between tests, so it is emptied here and again in
    // TearDown to keep one test's queued values out of the next one's composition.
    eng::random::clear_queue();
  }
  // The S pointers are static and outlive the fixture. They are emptied here, while the runner and
  // its objects still exist, because GoogleTest destroys the fixture's members only after
  // TearDown.
  void TearDown() override {
    eng::random::clear_queue();
    S::LVLS = nullptr;
    S::POOL = nullptr;
    S::PL = nullptr;
    S::IC = nullptr;
    S::cam_root_s = nullptr;
  }
  // The mission at train level L, started and, with build, its train built at build end 100.
  void raid(int L, bool build = true) {
    // The level is crowns plus one, so level 3 needs two crowns stored. The count is kept in the
    // form tovik::cod gives and has to be in place before the mission starts.
    pl->crown_count = tovik::cod(L - 1);
    t.build([&] {
      eng::object* o = eng::scene::create_object("mt05_train");
      m = o->add_component<mt05_train>();
      lv->current_mission = o;
    });
    // One step lets the mission start before the train is requested.
    t.step(1);
    if (!build) return;
    // The cars are laid out back from this x, so the positions expected further down are worked
    // out from 100.
    lv->ground_build_x = 100;
    m->Build_new_train();
  }
  // Lists the kinds in train order, the cabin first, so index i here is the same car as
  // m->Train[i].
  std::vector<std::string> kinds() const {
    std::vector<std::string> k;
    for (const auto& c : m->Train) k.emplace_back(mt05_train::kind_of_car(c.try_get()));
    return k;
  }
};

// Part of the composition is random, so each level is built with six seeds and the table gives a
// range of car counts where the level leaves it open. Every pass reuses one scene and one player,
// which is why counters are compared as differences and the train is removed at the end of the
// pass.
TEST_F(train, TheTrainIsComposedByTheTrainLevel) {
  struct row {
    int level;
    bool covsh;
    int max_life, tower_max_bomb, fire_count;
    int cars_min, cars_max;  // behind the cabin
  };
  const row rows[] = {
      {1, false, 1, 1, 1, 2, 2}, {2, true, 1, 2, 1, 3, 3}, {3, true, 2, 2, 2, 5, 5},
      {4, true, 3, 2, 2, 3, 9},  {5, true, 3, 3, 3, 3, 9},
  };
  for (const row& r : rows) {
    for (int seed = 0; seed < 6; ++seed) {
      // Levels stay below 7, so each pair of level and seed gets its own number: level 3 with seed
      // 2 gives 17. A failure can be repeated from the level and seed in the trace.
      eng::random::seed(static_cast<std::uint64_t>(seed * 7 + r.level));
      // Read before the raid is created, as the deeds are counted while it is set up and the total
      // carries over from earlier passes.
      const int bad_before = tovik::decod(pl->cur_stat.bad);
      raid(r.level);
      SCOPED_TRACE("level " + std::to_string(r.level) + " seed " + std::to_string(seed));
      EXPECT_EQ(m->covsh, r.covsh);
      EXPECT_EQ(m->max_life, r.max_life);
      EXPECT_EQ(m->cur_life, r.max_life);
      EXPECT_EQ(m->tower_max_bomb, r.tower_max_bomb);
      EXPECT_EQ(m->fire_count, r.fire_count);
      EXPECT_FLOAT_EQ(m->try_hit_speed, r.covsh ? 0.1f : 0.05f) << "an unarmoured cabin attacks at half pace";
      EXPECT_EQ(m->GR_land, r.level >= 5 ? m->GR_land_walls : m->GR_land_NOwalls);
      const std::vector<std::string> k = kinds();
      // An assertion that stops the test, because front() on an empty list is undefined.
      ASSERT_FALSE(k.empty());
      EXPECT_EQ(k.front(), "part_cabin");
      const int behind = static_cast<int>(k.size()) - 1;
      EXPECT_GE(behind, r.cars_min);
      EXPECT_LE(behind, r.cars_max);
      // Level 1 leaves nothing to chance, so the whole list is compared, order included.
      if (r.level == 1) {
        EXPECT_EQ(k, (std::vector<std::string>{"part_cabin", "part_tower", "part_prison"}));
      }
      // Two prisons, two towers and one container account for all five cars the table asks for, so
      // this level has no gas car. Only the counts are fixed here, not the order.
      if (r.level == 3) {
        EXPECT_EQ(std::count(k.begin(), k.end(), "part_prison"), 2);
        EXPECT_EQ(std::count(k.begin(), k.end(), "part_tower"), 2);
        EXPECT_EQ(std::count(k.begin(), k.end(), "part_container"), 1);
      }
      // Gas cars: one at level 2, one to three in one run at 4 and 5, and only the first shows a valve.
      const auto first = std::find(k.begin(), k.end(), "part_gaz");
      const long gas = std::count(k.begin(), k.end(), "part_gaz");
      if (r.level == 2) {
        EXPECT_EQ(gas, 1);
      }
      if (r.level >= 4) {
        EXPECT_GE(gas, 1);
        EXPECT_LE(gas, 3);
        // Needed before first + gas is formed below. Three gas cars at 4, 5 and 7 would fail
        // there: the range covers 4 to 6, and car 6 is of another kind.
        ASSERT_NE(first, k.end());
        EXPECT_TRUE(std::all_of(first, first + gas, [](const std::string& s) { return s == "part_gaz"; }))
            << "the gas cars form one run";
      }
      for (std::size_t i = 0; i < k.size(); ++i) {
        if (k[i] != "part_gaz") continue;
        // The car's parts hang under its content object: child 1 is the tank's body, and child 5
        // of that body is the valve.
        const eng::object* content = m->base_of(m->Train[i].try_get())->content.try_get();
        const bool valve = child_of(child_of(content, 1), 5)->active_self();
        // A valve is expected only where the car in front is not a gas car: a run at 3, 4 and 5
        // shows it on car 3 alone. The i < 2 test also keeps i - 1 from going below zero.
        EXPECT_EQ(valve, i < 2 || k[i - 1] != "part_gaz") << "car " << i;
      }
      EXPECT_EQ(tovik::decod(pl->cur_stat.bad) - bad_before, std::count(k.begin(), k.end(), "part_prison"))
          << "one bad deed per prison car";
      // The next pass builds in the same scene, so the cars and the mission are both destroyed,
      // and a step is run before another raid is created.
      for (const auto& c : m->Train) eng::destroy(c.try_get());
      eng::destroy(&m->game_object());
      t.step(1);
    }
  }
}

TEST_F(train, TheCarsStandBesideTheRoadHeadFirstAndCoupleBehindTheCabin) {
  raid(1);
  ASSERT_EQ(m->Train.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    const vec3 p = m->Train[i]->transform.position();
    // With build end 100 and a spacing of 3.4, the cabin stands at 95.2, the tower at 91.8 and the
    // prison at 88.4. The cabin is therefore furthest along the road.
    EXPECT_FLOAT_EQ(p.x, 100 - 15 + 3.4f * static_cast<float>(3 - i)) << "car " << i;
    EXPECT_FLOAT_EQ(p.z, -2.5f) << "the lane at heading 90";
    // Each car is linked to the one ahead of it, and the cabin, being the head, has no parent.
    EXPECT_EQ(m->base_of(m->Train[i].try_get())->Tparent.try_get(), i ? m->Train[i - 1].try_get() : nullptr);
  }
  mt05_base* head = m->base_of(m->cabin());
  // Only the head is given a speed. The other two have to keep up through their coupling, which
  // the loop below measures.
  head->speed_need = 10;
  t.step(120);
  EXPECT_NEAR(head->speed, 10, 0.1f) << "the head eases to the speed asked";
  // The start was 95.2. Asking for only ten units of travel leaves room for the time the head
  // takes to reach its speed.
  EXPECT_GT(m->cabin()->transform.position().x, 95.2f + 10) << "and drives on";
  for (std::size_t i = 1; i < 3; ++i)
    EXPECT_NEAR(m->Train[i]->transform.position().x, m->Train[i - 1]->transform.position().x - 3.4f, 0.5f)
        << "car " << i << " keeps pace, coupled";
  EXPECT_FALSE(child_of(m->cabin(), 2)->active_self()) << "the head car shows no coupling bar";
  EXPECT_TRUE(child_of(m->Train[1].try_get(), 2)->active_self());
}

// With no hearts a touch of a car is a hit: the bot turns off a car it is about to touch, holds a heading
// that already leads away, and leaves the rest to the racing line, which a leaping hostage bends.
TEST_F(train, TheBotSteersOffACarItIsAboutToTouchAndUnderALeapingHostage) {
  raid(1);
  const vec3 c = m->cabin()->transform.position();  // lane -2.5: the road lies toward +z
  const vec3 last = m->Train.back()->transform.position();
  bike* v = nullptr;
  t.build([&] { v = eng::scene::create_object("hero_bike")->add_component<bike>(); });
  using steer = mission::steer;
  // The train's lane is at negative z from the road, so a heading with negative z closes in on it
  // and one with positive z leads away.
  const vec3 toward(0.7f, 0, -0.7f), away(0.7f, 0, 0.7f), straight(1, 0, 0);
  // The rows come in pairs around a limit. Sideways, 2.5 from the cabin is close enough to turn
  // and 3.5 is not; behind the last car, 6 units calls for a turn and 9 does not.
  const struct {
    vec3 at, dir;
    steer want;
    const char* what;
  } rows[] = {
      {c + vec3(0, 0, 2.5f), toward, steer::turn, "beside the cabin, closing in"},
      {c + vec3(0, 0, 2.5f), away, steer::keep, "beside the cabin, leaving"},
      {c + vec3(1.5f, 0, 1), straight, steer::turn, "in the lane, the cabin closing from behind"},
      {last + vec3(-6, 0, 1), toward, steer::turn, "the last car ahead within a second's ride"},
      {last + vec3(-9, 0, 1), toward, steer::plain, "the train too far ahead to matter"},
      {c + vec3(3, 0, 1), toward, steer::plain, "past the cabin's nose"},
      {c + vec3(0, 0, 3.5f), toward, steer::plain, "clear of the flank"},
      {c + vec3(0, 0, 2.5f), vec3(-1, 0, 0), steer::plain, "not riding on"},
  };
  for (const auto& r : rows) {
    // The bike is placed by hand and no frame is run between rows, so the train stays where c and
    // last were read.
    v->game_object().transform.set_position(r.at);
    EXPECT_EQ(m->hazard_steer(*v, r.dir), r.want) << r.what;
  }
  // A hostage in her leap draws the bot under her landing; one still in her cage does not.
  auto hostages = eng::scene::find_objects_of_type<mt05_hostage>();
  ASSERT_FALSE(hostages.empty());
  mt05_hostage& h = *hostages.front();
  const vec3 hp = h.game_object().transform.position();
  // The 99 is far from the landing at -1.5, so a call that returns true without writing the aim
  // would show.
  float z = 99;
  EXPECT_FALSE(m->line_aim(hp - vec3(4, 0, 0), z));
  // The jump value carries the stage of the leap: untouched she is still caged, at 1.6 she is in
  // the air and can be caught, and at 2.2 she has been missed.
  h.jump = 1.6f;
  h.jump_to = vec3(hp.x + 11, 0.4f, -1.5f);
  EXPECT_TRUE(m->line_aim(hp - vec3(4, 0, 0), z));
  EXPECT_FLOAT_EQ(z, -1.5f);
  // The point is two units past her, though her landing at hp.x + 11 still lies ahead of it.
  EXPECT_FALSE(m->line_aim(hp + vec3(2, 0, 0), z)) << "she is behind";
  h.jump = 2.2f;
  EXPECT_FALSE(m->line_aim(hp - vec3(4, 0, 0), z)) << "missed: falling, nothing to catch";
}

TEST_F(train, BombsOpenTheCarsAndTakeTheCabinsLivesOnlyWhileItHasAny) {
  raid(3);  // armoured, two lives
  bomb* b = nullptr;
  // Places a bomb one unit above the car and hands it straight to the mission's check, so no
  // flight has to be simulated. The bomb is left in b for the expectations that follow.
  auto throw_at = [&](const eng::object* car, bool mega = false) {
    eng::object* o = po->add_bomb(car->transform.position() + vec3(0, 1, 0), mega);
    b = o->get_component<bomb>();
    b->droped = true;
    m->bomb_flying(*b);
  };
  // The towers: down, a skull for the run.
  for (std::size_t i = 1; i < m->Train.size(); ++i) {
    eng::object* car = m->Train[i].try_get();
    if (mt05_train::kind_of_car(car) != "part_tower") continue;
    // Read afresh for every tower, since each one adds a skull to the same running total.
    const int skulls = tovik::decod(pl->cur_stat.skulls);
    throw_at(car);
    EXPECT_GT(b->banged, 0) << "the bomb explodes on the car";
    EXPECT_FALSE(child_of(m->base_of(car)->content.try_get(), 1)->active_self()) << "the tower falls";
    EXPECT_EQ(tovik::decod(pl->cur_stat.skulls), skulls + 1);
  }
  // A tower's own bomb never meets the train.
  for (std::size_t i = 1; i < m->Train.size(); ++i) {
    eng::object* car = m->Train[i].try_get();
    if (mt05_train::kind_of_car(car) != "part_container") continue;
    eng::object* o = po->add_bomb(car->transform.position(), false);
    b = o->get_component<bomb>();
    b->droped = true;
    // The bomb sits exactly on the container, so the exclusion list is all that keeps it from
    // exploding there.
    b->excludes = m->Train;
    m->bomb_flying(*b);
    EXPECT_EQ(b->banged, 0);
    EXPECT_TRUE(child_of(m->base_of(car)->content.try_get(), 1)->active_self());
  }
  // The armour turns a thrown bomb aside: with the hero not ahead it is mirrored off the cabin's side.
  eng::object* cab = m->cabin();
  ASSERT_TRUE(m->armoured());
  eng::object* o = po->add_bomb(cab->transform.position() + vec3(0.89f, 1, 0.5f), false);
  b = o->get_component<bomb>();
  b->droped = true;
  b->direct = vec3(0, 0, 1);
  m->bomb_flying(*b);
  EXPECT_EQ(m->cur_life, 2);
  // A ricochet costs the cabin nothing. The bomb is left with 0.3 of life, its z direction flips
  // from 1 to -1, and it is moved from 0.5 to 1.8 off the cabin's centre.
  EXPECT_FLOAT_EQ(b->life, 0.3f);
  EXPECT_FLOAT_EQ(b->direct.z, -1);
  EXPECT_NEAR(b->transform().position().z, cab->transform.position().z + 1.8f, 1e-4f);
  // Without armour a megabomb ends two lives at once, and later bombs find nothing left to hit.
  child_of(m->base_of(cab)->content.try_get(), 11)->set_active(false);
  // This takes the cabin from two lives to none in one hit, where the towers above needed only an
  // ordinary bomb.
  throw_at(cab, true);
  EXPECT_EQ(m->cur_life, 0);
  // The check is on the renderer, not on active_self as for the tower, because here the drawing is
  // switched off and not the object.
  EXPECT_FALSE(child_of(m->base_of(cab)->content.try_get(), 1)->get_component<eng::renderer>()->enabled())
      << "the armour body stops being drawn";
  EXPECT_FLOAT_EQ(m->eyeshock, 1);
  // Cleared by hand so that a second hit, if it were counted, would show up as a new shock.
  m->eyeshock = 0;
  throw_at(cab);
  EXPECT_EQ(m->cur_life, 0) << "no life below none";
  EXPECT_FLOAT_EQ(m->eyeshock, 0) << "a destroyed cabin is not hit again";
}

TEST_F(train, AGasTankBurnsASecondThenExplodesLightingItsNeighbourAndDowningTowersNearby) {
  m = nullptr;
  t.build([&] {
    eng::object* o = eng::scene::create_object("mt05_train");
    m = o->add_component<mt05_train>();
    // Set before the first step, so that the mission keeps the list below instead of composing a
    // train by level. The cars then have known indices: cabin 0, tanks 1 and 2, tower 3.
    m->generate_by_lvl = false;
    m->Build_Train = {ic->train.c_cabin, ic->train.c_gaz, ic->train.c_gaz, ic->train.c_tower};
    lv->current_mission = o;
  });
  t.step(1);
  lv->ground_build_x = 100;
  m->Build_new_train();
  auto content = [&](int i) {
    return m->base_of(m->Train[static_cast<std::size_t>(i)].try_get())->content.try_get();
  };
  mt05_gaz* g1 = content(1)->get_component<mt05_gaz>();
  mt05_gaz* g2 = content(2)->get_component<mt05_gaz>();
  EXPECT_FALSE(child_of(child_of(content(2), 1), 5)->active_self()) << "the second of a run shows no valve";
  // A value above zero means the tank is lit. The second tank is lit by hand, and its burst has to
  // fall between 0.9 and 1.1 seconds from now.
  g2->to_bang = 0.5f;
  t.step_seconds(0.9f);
  EXPECT_TRUE(child_of(content(2), 1)->active_self()) << "still burning";
  // Burning alone does not spread: the neighbour stays unlit until the tank beside it bursts.
  EXPECT_EQ(g1->to_bang, 0);
  t.step_seconds(0.2f);
  EXPECT_FALSE(child_of(content(2), 1)->active_self()) << "exploded after a second";
  EXPECT_GT(g1->to_bang, 0) << "the tank next to it is lit";
  EXPECT_FALSE(child_of(content(3), 1)->active_self()) << "the tower beside it is downed";
  // The first tank was lit by a burst no later than 1.1 seconds in, so by 2.2 its own second has
  // run out.
  t.step_seconds(1.1f);
  EXPECT_FALSE(child_of(content(1), 1)->active_self()) << "and the chain goes on a second later";
}

TEST_F(train, TwoTowersNextToEachOtherThrowInTurn) {
  t.build([&] {
    eng::object* o = eng::scene::create_object("mt05_train");
    m = o->add_component<mt05_train>();
    m->generate_by_lvl = false;
    m->Build_Train = {ic->train.c_cabin, ic->train.c_tower, ic->train.c_tower};
    lv->current_mission = o;
    pl->Hero = eng::scene::create_object("hero");
    // A riding rider, switched off so that only its state is read.
    eng::object* rider = eng::scene::create_object("rider");
    // Switched off before the component is added, so the rider never runs its own update and keeps
    // the riding state set below.
    rider->set_active(false);
    pl->Hero_biker = rider->add_component<biker>();
    pl->Hero_biker->biker_do = biker::_biker_do::ride_bike;
  });
  t.step(1);
  lv->ground_build_x = 100;
  m->Build_new_train();
  eng::object* front = m->Train[1].try_get();
  // The current car is set by hand to the front tower, which the hero is then kept level with.
  m->cur_train_prt = front;
  mt05_tower* tw[2];
  for (int i = 0; i < 2; ++i)
    tw[i] =
        m->base_of(m->Train[static_cast<std::size_t>(i + 1)].try_get())->content->get_component<mt05_tower>();
  std::vector<std::pair<int, int>> throws;  // (tower, frame)
  bool held[2] = {false, false};
  // The hero rides level with the two towers; the front one is the current car.
  for (int f = 0; f < 60 * 12; ++f) {
    // The offset of 1.7 is half the 3.4 between cars, so the hero is equally far from both towers.
    // It is set again every frame because the train may move.
    pl->Hero->transform.set_position(vec3(front->transform.position().x - 1.7f, 0, 0));
    t.step(1);
    for (int i = 0; i < 2; ++i) {
      const bool h = tw[i]->opponent_bomb.try_get() != nullptr;
      // A throw is recorded on the frame when a tower that held a bomb no longer has one.
      if (held[i] && !h) throws.emplace_back(i, f);
      held[i] = h;
    }
  }
  // The loop below reads throws 0 to 3, so fewer than four must stop the test here.
  ASSERT_GE(throws.size(), 4u);
  for (std::size_t k = 1; k < 4; ++k) {
    EXPECT_NE(throws[k].first, throws[k - 1].first) << "throw " << k;
    // Alternation alone would also pass if both towers threw almost together, so a gap of more
    // than 45 frames is required as well.
    EXPECT_GT(throws[k].second - throws[k - 1].second, 45) << "half a cycle apart, throw " << k;
  }
}

// ---- the released scene ----

bool running(const eng::prefab* tpl) {
  const levels* lv = S::LVLS.try_get();
  // A running mission is a copy of its template and carries the template's name with "(Clone)"
  // added, so the name tells which one is running. With no director or no mission the answer is
  // false.
  return lv && lv->current_mission && lv->current_mission->name == tpl->name() + "(Clone)";
}

TEST(TrainRaid, TheBotPlaysTheRaidToItsEndAndTheRunGoesOn) {
  eng::test_runner r(1);
  // Created before the scene is loaded, so warnings from loading count against the test too.
  eng::log_capture logs;
  content::register_main_game_scene();
  ASSERT_TRUE(r.load("main_game_scene"));
  const eng::prefab* raid = &content::mission_template("mt05_train");
  const eng::prefab* route = &content::mission_template("mt01_route");
  // The route is queued behind the raid, so seeing it run is the sign that the raid has ended.
  S::LVLS->missions_order = {raid, route};
  r.build([&] { S::PL->game_object().add_component<autoplay_bot>(); });
  ASSERT_TRUE(r.step_until([&] { return running(raid); }, 60));
  auto* m = levels::kind_of<mt05_train>(S::LVLS->current_mission);
  ASSERT_TRUE(m);
  ASSERT_TRUE(r.step_until([&] { return !m->Train.empty(); }, 60 * 10)) << "the train is built";
  const float lane = m->Train[0]->transform.position().z;
  // Either side of the road is accepted, so only the distance from the middle is compared.
  EXPECT_FLOAT_EQ(std::abs(lane), 2.5f);
  EXPECT_TRUE(r.step_until([&] { return running(route); }, 60 * 120)) << "the raid ends and the run goes on";
  EXPECT_GT(S::PL->flight_checkpoint_timer, 0) << "the finale asks for the checkpoint";
  for (const auto& l : logs.lines())
    EXPECT_TRUE(l.level != eng::log_level::error && l.level != eng::log_level::warning) << l.text;
}

// A returning player with crowns meets an armoured cabin: the corner into the behind view, the chase, the
// ricochets over the cabin and the finale.
TEST(TrainRaid, TheArmouredCabinIsFoughtInTheBehindViewUntilItBlowsUp) {
  eng::test_runner r(3);
  content::register_main_game_scene();
  ASSERT_TRUE(r.load("main_game_scene"));
  const eng::prefab* raid = &content::mission_template("mt05_train");
  const eng::prefab* route = &content::mission_template("mt01_route");
  S::LVLS->missions_order = {raid, route};
  // Set before the first step, so the raid starts with the level already raised.
  S::PL->crown_count = tovik::cod(2);  // train level 3: two lives
  r.build([&] { S::PL->game_object().add_component<autoplay_bot>(); });
  ASSERT_TRUE(r.step_until([&] { return running(raid); }, 60));
  auto* m = levels::kind_of<mt05_train>(S::LVLS->current_mission);
  ASSERT_TRUE(m);
  // A further step after the raid appears, so its start has run before the armour flag is read.
  r.step(1);
  EXPECT_TRUE(m->covsh);
  // Hearts enough for the fight: this test is about the raid, not the bot's dodging.
  bool behind_view = false;
  std::size_t fires = 0;
  const bool ended = r.step_until(
      [&] {
        // Topped up on every check, and max never shortens a longer protection already running, so
        // the hero cannot be lost before the cabin is beaten.
        if (bike* v = S::PL->Hero_bike.try_get()) v->god_culldown = std::max(v->god_culldown, 0.5f);
        // Latched, because the camera may have left this view by the time the raid ends.
        if (S::cam_root_s && S::cam_root_s->camera_ang == 180) behind_view = true;
        // Keeps the highest number seen, since the fires are gone again once the train has blown
        // up.
        fires = std::max(fires, eng::scene::find_objects_of_type<burning>().size());
        return !running(raid);
      },
      60 * 240);
  EXPECT_TRUE(m->covsh_turn) << "the corner into the behind view was laid";
  EXPECT_TRUE(behind_view) << "and taken";
  EXPECT_TRUE(ended) << "the armoured cabin was beaten and the raid ended";
  EXPECT_LE(m->cur_life, 0);
  EXPECT_GE(fires, 1u) << "a hit sets the engine burning";
  r.step(3);
  EXPECT_TRUE(eng::scene::find_objects_of_type<burning>().empty()) << "the fires go with the blown-up train";
}

TEST(TrainRaid, ARaidWithNoCarsHandsOverInsteadOfFeedingRoadForEver) {
  eng::test_runner r(1);
  content::register_main_game_scene();
  ASSERT_TRUE(r.load("main_game_scene"));
  // Static because the mission list holds only its address, so the template has to outlive the
  // runner and its scene.
  static const eng::prefab empty("mt05_train_empty", [](eng::object& o) {
    auto* m = o.add_component<mt05_train>();
    // With composing by level off and no cars listed, there is nothing to build a train from.
    m->generate_by_lvl = false;
  });
  const eng::prefab* route = &content::mission_template("mt01_route");
  S::LVLS->missions_order = {&empty, route};
  r.build([&] { S::PL->game_object().add_component<autoplay_bot>(); });
  // The frame limit turns a raid that never hands over into a failed expectation instead of a test
  // that hangs.
  EXPECT_TRUE(r.step_until([&] { return running(route); }, 60 * 30));
}

}  // namespace
}  // namespace game
