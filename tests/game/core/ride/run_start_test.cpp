// Run start, the pending checkpoint, the tutorial flags and the test mission's feeding.
#include <gtest/gtest.h>

#include "content/scenes/main_game_scene.h"
#include "engine/core/log.h"
#include "engine/scene/prefab.h"
#include "engine/settings/settings.h"
#include "game/core/_save_load.h"
#include "game/core/tovik.h"
#include "game/missions/_mt_test_ground.h"
#include "game/missions/mt00_tavern.h"
#include "ride_fixture.h"

namespace {

// A pending request is the type plus a countdown. When the countdown ends, the player's frame
// turns the type into one start flag on the run director, here middle into start_from_middle.
TEST(Checkpoint, ADuelRequestIsTakenOnTheNextFrame) {
  ride_test::world w;
  w.build();
  w.runner.step(1);
  // Set beforehand so the test can show that taking a middle request also clears a flight start
  // that was already chosen.
  w.lv->start_from_flight = true;
  // Shorter than one frame (3600 steps make a minute, so a step is about 0.017 s), so a single
  // step runs it out.
  w.pl->flight_checkpoint_timer = 0.01f;
  w.pl->check_checkpoint_type = game::player::_CPtype::middle;
  eng::log_capture logs;
  w.runner.step(1);
  EXPECT_TRUE(w.lv->start_from_middle);
  EXPECT_FALSE(w.lv->start_from_flight);
  EXPECT_TRUE(logs.contains("middle"));
}

// Ten frames use up about 0.17 s of the 0.5 s, so the request is still pending when the timer is
// set to 0. The 60 frames after that last longer than the 0.33 s that was left, so a countdown
// still running would have raised the flight flag by then.
TEST(Checkpoint, ACancelledRequestChangesNoFlag) {
  ride_test::world w;
  w.build();
  w.runner.step(1);
  w.pl->flight_checkpoint_timer = 0.5f;
  w.pl->check_checkpoint_type = game::player::_CPtype::flight;
  w.runner.step(10);
  w.pl->flight_checkpoint_timer = 0;  // the run-end screen cancels it
  w.runner.step(60);
  EXPECT_FALSE(w.lv->start_from_flight);
  EXPECT_FALSE(w.lv->start_from_middle);
}

// Zone and part are held coded, so they are written with cod and compared after decod. The two
// numbers differ, so swapped fields would fail.
TEST(Checkpoint, SetCheckpointTakesTheCurrentZoneAndPart) {
  ride_test::world w;
  w.build();
  w.runner.step(1);
  w.pl->current_zone = game::tovik::cod(3);
  w.pl->current_zone_part = game::tovik::cod(2);
  w.pl->set_checkpoint();
  EXPECT_EQ(game::tovik::decod(w.pl->checkpoint_zone), 3);
  EXPECT_EQ(game::tovik::decod(w.pl->checkpoint_zone_part), 2);
}

// A repeat of the tutorial takes its lessons back and goes to the tavern, and the first run stays
// finished: first_education_finished is never cleared, in memory or in the store.
TEST(Education, RepeatKeepsTheFirstFinishedFlag) {
  // Uses the full main scene instead of the small world, because the repeat needs the tavern
  // mission and the save component, and the small world sets up neither.
  eng::test_runner runner;
  runner.build(content::build_main_game_scene);
  runner.step(2);
  game::player& pl = *game::S::PL;
  // Finishing the tutorial also writes to the store: the key is read back below with no save call
  // in between.
  pl.fin_education();
  ASSERT_TRUE(pl.help.main_game);
  ASSERT_TRUE(pl.help.first_education_finished);
  EXPECT_EQ(eng::settings::get_int("first_education_finished"), 1);

  pl.repeat_education();
  for (bool game::player::_help::*f :
       {&game::player::_help::main_start, &game::player::_help::main_game, &game::player::_help::mt08_warning,
        &game::player::_help::mt09_first_start, &game::player::_help::mt10_first,
        &game::player::_help::mt08_first_bdp, &game::player::_help::mt01_first,
        &game::player::_help::mt01_drift, &game::player::_help::airbox, &game::player::_help::king,
        &game::player::_help::speed_up, &game::player::_help::king_foot})
    EXPECT_FALSE(pl.help.*f);
  EXPECT_TRUE(pl.help.first_education_finished);
  EXPECT_TRUE(game::levels::kind_of<game::mt00_tavern>(game::S::LVLS->current_mission))
      << "back to the tavern";
  // Writes the flags as they now stand in memory, so the store must show the cleared main_game
  // next to the kept first_education_finished.
  game::S::SL->save_help();
  EXPECT_EQ(eng::settings::get_int("first_education_finished"), 1);
  EXPECT_EQ(eng::settings::get_int("main_game"), 0);
}

TEST(RunStart, WithoutTheRouletteAStoredWheelStartIsDropped) {
  ride_test::world w;
  w.build();
  w.runner.step(1);
  w.lv->start_from_wheel_of_fortune = true;
  // Control and movement are switched off first, so finding them on afterwards proves that
  // leave_tavern_go itself made the normal start.
  w.pl->controlable = false;
  w.hv->movement_enable = false;
  w.pl->leave_tavern_go();
  EXPECT_FALSE(w.lv->start_from_wheel_of_fortune);
  EXPECT_TRUE(w.pl->controlable) << "a normal start";
  EXPECT_TRUE(w.hv->movement_enable);
  EXPECT_EQ(w.hv->movement_angle, -45);
  EXPECT_EQ(w.hv->speed_UP, 1);
  // No frame has run since the call, so the heading asked for is already -45 while the current
  // angle is still 0.
  EXPECT_EQ(w.hv->cur_movement_angle, 0);
  EXPECT_EQ(game::tovik::decod(w.pl->current_score), 0);
}

TEST(RunStart, BeforeTheTutorialARaceFlagStillClosesTheMenusButStartsNormally) {
  ride_test::world w;
  w.build();
  // Must come after build, which marks the tutorial as finished.
  w.pl->help.main_game = false;
  w.runner.step(1);
  w.lv->start_from_race = true;
  w.pl->controlable = false;
  // Opened by hand, so that finding it closed is a real change.
  w.nui->elements.game[0]->status = true;
  w.pl->leave_tavern_go();
  EXPECT_TRUE(w.pl->controlable);
  EXPECT_FALSE(w.shown(w.nui->elements.game, 0)) << "every element closed at the end";
}

// The test mission feeds the road by the hero's position, cycling its list.
struct feeding : ::testing::Test {
  ride_test::world w;
  game::_mt_test_ground* m = nullptr;
  // The builders are empty because these pieces are never built here. Load_List holds pointers, so
  // the tests tell pieces apart by address alone.
  eng::prefab a{"ground_a", [](eng::object&) {}};
  eng::prefab b{"ground_b", [](eng::object&) {}};
  eng::prefab c{"ground_c", [](eng::object&) {}};

  void make(std::vector<const eng::prefab*> grounds, bool first_of_scene) {
    w.build();
    w.runner.build([&] {
      // A previous mission is what tells the test mission that it is not the first of its scene;
      // with none set it lays GR_land_start first.
      if (!first_of_scene) w.lv->last_mission = eng::scene::create_object("previous");
      eng::object* o = eng::scene::create_object("test_mission");
      m = o->add_component<game::_mt_test_ground>();
      m->GR_land_start = &a;
      m->Grounds = std::move(grounds);
      w.lv->current_mission = o;
    });
    // What the director's first frame would snapshot: the scene's own objects survive a level reset.
    for (eng::object* o : eng::scene::root_objects())
      if (o->active_self()) w.lv->start_hierarchy_list.push_back(o);
  }
};

TEST_F(feeding, AListOfThreeIsLaidInTurn) {
  make({&a, &b, &c}, false);
  // Far ahead of the hero at the origin, so the first frame has no reason to feed a piece.
  w.lv->ground_build_x = 100;
  w.runner.step(1);
  EXPECT_TRUE(w.lv->Load_List.empty()) << "after another mission there is no start ground";
  std::vector<const eng::prefab*> laid;
  // Seven rounds over three pieces pass the end of the list twice, so the wrap back to the first
  // piece is checked both times.
  for (int i = 0; i < 7; ++i) {
    w.lv->ground_build_x = w.hero->transform.position().x + 5;  // within reach of the build end
    w.runner.step(1);
    ASSERT_EQ(w.lv->Load_List.size(), 1u);
    laid.push_back(w.lv->Load_List.front());
    // The director is disabled and takes nothing from the list, so the test empties it in its
    // place.
    w.lv->Load_List.clear();
    w.lv->ground_build_x = w.hero->transform.position().x + 100;  // the piece is built
    w.runner.step(1);
    EXPECT_TRUE(w.lv->Load_List.empty()) << "far from the build end nothing is fed";
  }
  const std::vector<const eng::prefab*> expected{&a, &b, &c, &a, &b, &c, &a};
  EXPECT_EQ(laid, expected);
}

TEST_F(feeding, FirstOfItsSceneItLaysTheStartGround) {
  // The list holds only b, so an a in Load_List can only be the start ground.
  make({&b}, true);
  w.lv->ground_build_x = 100;
  w.runner.step(1);
  ASSERT_EQ(w.lv->Load_List.size(), 1u);
  EXPECT_EQ(w.lv->Load_List.front(), &a);
}

TEST(TestMission, StartAnglesReadAsDegrees) {
  using A = game::_mt_test_ground::_start_angle;
  EXPECT_EQ(game::_mt_test_ground::start_angle_degrees(A::deg0), 0);
  EXPECT_EQ(game::_mt_test_ground::start_angle_degrees(A::deg90), 90);
  EXPECT_EQ(game::_mt_test_ground::start_angle_degrees(A::deg270), 270);
  // Random draws differ from call to call, so the test checks only that each one is a quarter
  // turn. Exact comparison works because floats hold these whole numbers exactly.
  for (int i = 0; i < 20; ++i) {
    const float r = game::_mt_test_ground::start_angle_degrees(A::random);
    EXPECT_TRUE(r == 0 || r == 90 || r == 180 || r == 270);
  }
}

}  // namespace
