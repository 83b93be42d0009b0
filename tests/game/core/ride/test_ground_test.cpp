// The whole ride: the test ground scene with the bot at the controls rides a minute of road, and rides
// the boat and flies the plane in its river and air versions.
#include <gtest/gtest.h>

#include <cmath>

#include "content/scenes/main_game_scene.h"
#include "content/scenes/test_ground_scene.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/test/test_runner.h"
#include "game/core/S.h"
#include "game/core/autoplay_bot.h"
#include "game/core/player.h"
#include "game/missions/_mt_test_ground.h"
#include "game/road/levels.h"
#include "game/vehicles/bike.h"

namespace {

TEST(TestGround, TheBotRidesAMinuteOfRoadWithNoErrorLogged) {
  eng::test_runner runner(7);
  eng::log_capture logs;
  runner.build(content::build_test_ground_scene);
  runner.step(1);
  game::player& pl = *game::S::PL;
  runner.build([&] { pl.game_object().add_component<game::autoplay_bot>(); });
  ASSERT_TRUE(game::levels::kind_of<game::_mt_test_ground>(game::S::LVLS->current_mission));

  runner.step(3600);
  ASSERT_TRUE(pl.Hero);
  EXPECT_GT(pl.Hero->transform.position().x, 200) << "a minute at riding speed";
  EXPECT_GT(game::S::LVLS->ground_build_x, pl.Hero->transform.position().x) << "the road keeps ahead";
  for (const auto& l : logs.lines()) EXPECT_NE(l.level, eng::log_level::error) << l.text;
}

// The river and the air versions of the test ground: the bot rides the boat on open water, its wake behind
// it, and flies the plane at the landing curve's height. (The test ground's hero has no hearts: the first
// wall the bot clips ends the ride, so the look is taken a few seconds in.)
TEST(TestGround, TheBotRidesTheBoatOnTheRiverAndFliesThePlane) {
  for (const game::levels::zones_types zone :
       {game::levels::zones_types::river, game::levels::zones_types::air}) {
    eng::test_runner runner(7);
    eng::log_capture logs;
    runner.build([zone] { content::build_test_ground_scene_in(zone); });
    runner.step(1);
    game::player& pl = *game::S::PL;
    runner.build([&] { pl.game_object().add_component<game::autoplay_bot>(); });
    runner.step(300);
    ASSERT_TRUE(pl.Hero_bike);
    const game::bike& v = *pl.Hero_bike;
    const eng::vec3 p = v.game_object().transform.position();
    EXPECT_FALSE(v.crashed());
    EXPECT_GT(p.x, 8) << "riding at speed";
    if (zone == game::levels::zones_types::river) {
      EXPECT_EQ(v.Ttype, game::bike::_Ttype::water);
      EXPECT_NEAR(p.y, -0.3f, 0.15f) << "floating, not riding a road";
      EXPECT_LT(v.boat_wave.back().POS.x, p.x - 2) << "the wake trails behind";
    } else {
      EXPECT_EQ(v.Ttype, game::bike::_Ttype::air);
      EXPECT_NEAR(p.y, pl.plane_landing.evaluate(0), 1e-3f);
      EXPECT_LE(std::fabs(p.z), 6.0f);
    }
    runner.step(1500);
    for (const auto& l : logs.lines()) EXPECT_NE(l.level, eng::log_level::error) << l.text;
  }
}

// The released main scene, started as the application starts it, with the bot's taps: the road is built
// ahead of the hero for a minute and nothing is logged above information.
TEST(MainScene, TheBotRidesAMinuteFromTheTavernWithNothingWrongLogged) {
  eng::test_runner runner(11);
  eng::log_capture logs;
  runner.build(content::build_main_game_scene);
  runner.step(1);
  game::player& pl = *game::S::PL;
  runner.build([&] { pl.game_object().add_component<game::autoplay_bot>(); });

  runner.step(3600);
  ASSERT_TRUE(pl.Hero);
  EXPECT_GT(pl.Hero->transform.position().x, 100) << "the bot's first tap starts the ride";
  EXPECT_GT(game::S::LVLS->ground_build_x, pl.Hero->transform.position().x) << "the road keeps ahead";
  for (const auto& l : logs.lines())
    EXPECT_TRUE(l.level != eng::log_level::error && l.level != eng::log_level::warning) << l.text;
}

}  // namespace
