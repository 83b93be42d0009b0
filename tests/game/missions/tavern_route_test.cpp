// The tavern's choices (the kind of start and its grounds, the first screen, the crown screen's rule) and
// the route's first-run lesson in the released scene: the lesson's own time scale in force while it turns,
// no coins while it runs, over for good only at the first coin's help, skipped once done.
#include <gtest/gtest.h>

#include <cmath>

#include "content/scenes/main_game_scene.h"
#include "content/templates/missions/mission_templates.h"
#include "content/templates/road/road_pieces.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/settings/settings.h"
#include "engine/test/test_runner.h"
#include "game/combat/coin.h"
#include "game/core/S.h"
#include "game/core/autoplay_bot.h"
#include "game/core/player.h"
#include "game/missions/mt00_tavern.h"
#include "game/missions/mt01_route.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/ui/NUI_elements.h"
#include "game/ui/NUI_menu.h"
#include "game/vehicles/bike.h"

namespace {

using game::levels;
using game::mt00_tavern;
using game::mt01_route;
using screen = mt00_tavern::_screen;
using start = mt00_tavern::_start;

TEST(TavernChoice, TheFirstScreenFollowsTheFlagsTheWonRiderAndTheWait) {
  struct row {
    bool language, main_start, won_rider, crown_due, timer_done;
    screen want;
  } rows[] = {
      {false, false, false, false, false, screen::language},   // the first launch
      {false, true, true, true, true, screen::language},       // the language comes before everything
      {true, false, false, false, false, screen::main_start},  // the first run's start
      {true, false, true, true, true, screen::main_start},
      {true, true, true, false, false, screen::shop},  // a won rider: the shop at once
      {true, true, true, true, true, screen::shop},    // and neither the crown screen nor the menu
      {true, true, false, true, false, screen::none},  // waiting out the 0.5 s
      {true, true, false, true, true, screen::crown},
      {true, true, false, false, true, screen::menu},
  };
  for (const row& r : rows)
    EXPECT_EQ(mt00_tavern::first_screen_for(r.language, r.main_start, r.won_rider, r.crown_due, r.timer_done),
              r.want)
        << r.language << r.main_start << r.won_rider << r.crown_due << r.timer_done;
}

TEST(TavernChoice, TheCrownScreenIsDueWhenNeverSeenOrTheCrownsReachTheNextUpgrade) {
  struct row {
    bool seen;
    int last_owned, upgrades, crowns;
    bool due;
  } rows[] = {
      {false, 5, 5, 0, true},                          // never seen: always
      {true, 0, 5, 0, true},                           // nothing owned, no crowns: the first upgrade is due
      {true, 2, 5, 1, false},                          // fewer crowns than the owned upgrades' count
      {true, 2, 5, 2, true},  {true, 5, 5, 9, false},  // every upgrade owned
  };
  for (const row& r : rows)
    EXPECT_EQ(mt00_tavern::crown_due(r.seen, r.last_owned, r.upgrades, r.crowns), r.due)
        << r.seen << " " << r.last_owned << " " << r.upgrades << " " << r.crowns;
}

TEST(TavernChoice, TheStartKindAndItsTwoGrounds) {
  EXPECT_EQ(mt00_tavern::start_kind(true, true, true, false), start::middle_or_first)
      << "every start flag waits for the first-run tutorial";
  EXPECT_EQ(mt00_tavern::start_kind(true, true, false, true), start::race) << "race over flight";
  EXPECT_EQ(mt00_tavern::start_kind(false, true, true, true), start::flight);
  EXPECT_EQ(mt00_tavern::start_kind(false, false, true, true), start::middle_or_first);
  EXPECT_EQ(mt00_tavern::start_kind(false, false, false, true), start::ordinary);

  eng::prefab a("a", {}), b("b", {}), c("c", {}), d("d", {});
  mt00_tavern t;
  t.GR_start = &a;
  t.GR_race_start = &b;
  t.GR_start_angar = &c;
  t.GR_take_off = &d;
  using pair = std::array<const eng::prefab*, 2>;
  EXPECT_EQ(t.start_grounds(start::flight), (pair{&a, &d}));
  EXPECT_EQ(t.start_grounds(start::race), (pair{&b, &b}));
  EXPECT_EQ(t.start_grounds(start::middle_or_first), (pair{&a, &a}));
  EXPECT_EQ(t.start_grounds(start::ordinary), (pair{&c, &a}));
}

// The main scene for a player past the first run, with a route queued at once; mt01_first as given.
mt01_route* route_run(eng::test_runner& r, bool mt01_first) {
  content::register_main_game_scene();
  EXPECT_TRUE(r.load("main_game_scene"));
  r.step(1);
  for (const char* k : {"language", "main_start", "main_game", "first_education_finished"})
    eng::settings::set_int(k, 1);
  if (mt01_first) eng::settings::set_int("mt01_first", 1);
  EXPECT_TRUE(r.load("main_game_scene"));
  game::levels* lv = eng::scene::find_objects_of_type<game::levels>().front();
  lv->missions_order = {&content::mission_template("mt01_route"), &content::mission_template("mt01_route")};
  r.step(1);
  r.step_until([] { return game::S::PL->Hero_bike.try_get() != nullptr; }, 30);
  return levels::kind_of<mt01_route>(game::S::LVLS->current_mission);
}

int coins_on_road() {
  int n = 0;
  for (const auto& c : game::S::POOL->_Coin)
    if (const game::coin* k = c.try_get(); k && k->game_object().active_self()) ++n;
  return n;
}

TEST(RouteLesson, TurningHoldsItsOwnTimeScaleLaysNoCoinsAndGivesControlOnlyAtTheStandstill) {
  eng::test_runner runner(7);
  mt01_route* m = route_run(runner, false);
  ASSERT_NE(m, nullptr);
  game::player& pl = *game::S::PL;
  EXPECT_EQ(m->education, 1) << "mt01_first unset: the lesson runs";
  // In play the route follows the tavern, whose hero already stands when the lesson takes the control
  // away; a scene-filled queue makes the hero only after the route has started.
  pl.controlable = false;
  game::bike& hb = *pl.Hero_bike;
  hb.movement_enable = true;
  runner.step_seconds(3);
  EXPECT_EQ(coins_on_road(), 0) << "no coins while the lesson runs";

  // Heading for the +z edge near it: the game slows to a halt, in the lesson's scale, whatever the screen
  // controller wants (it would ease back to 1).
  game::S::NUI->time_scale = 1;
  float W = game::S::LVLS->water_border_new;
  eng::object& v = *pl.HeroBikeT;
  const float x = v.transform.position().x;
  v.transform.set_position(eng::vec3(x, 0, W - 3));
  hb.movement_angle = -45;
  runner.step(2);
  EXPECT_LT(m->education_timeSC, 1);
  EXPECT_FLOAT_EQ(eng::time::time_scale(), m->education_timeSC) << "the lesson's value is the one in force";
  runner.step_until([&] { return m->education_timeSC == 0; }, 120);
  runner.step(1);
  EXPECT_FLOAT_EQ(eng::time::time_scale(), 0);
  EXPECT_TRUE(pl.controlable) << "control once the game stands still at the edge";

  // Turns count from the heading's flips; five of them end the turning.
  for (int i = 0; i < 5 && m->education == 1; ++i) {
    hb.movement_angle = -hb.movement_angle;
    hb.cur_movement_speed = std::max(hb.cur_movement_speed, 3.0f);
    runner.step(1);
  }
  EXPECT_EQ(m->education, 2);
  runner.step(2);
  EXPECT_LT(game::S::NUI->held_time_scale, 0) << "the screen controller has the clock back";
}

// Mended: a wreck at the edge while the lesson held the game still left the hero down for good (the down
// timers run on the held clock).
TEST(RouteLesson, AWreckDuringTheTurningLetsTheClockGo) {
  eng::test_runner runner(7);
  mt01_route* m = route_run(runner, false);
  ASSERT_NE(m, nullptr);
  game::player& pl = *game::S::PL;
  game::bike& hb = *pl.Hero_bike;
  hb.movement_enable = true;
  runner.step_seconds(3);
  eng::object& v = *pl.HeroBikeT;
  v.transform.set_position(eng::vec3(v.transform.position().x, 0, game::S::LVLS->water_border_new - 3));
  hb.movement_angle = -45;
  ASSERT_TRUE(runner.step_until([&] { return m->education_timeSC == 0; }, 120));
  hb.god_culldown = 0;
  hb.crash(eng::vec3(0, 0, 5));
  hb.cur_movement_speed = std::max(hb.cur_movement_speed, 3.0f);
  runner.step(2);
  EXPECT_EQ(m->education_timeSC, 1);
  const auto& dead = game::S::NUI->elements.dead;
  EXPECT_TRUE(
      runner.step_until([&] { return !pl.hero_down() || (dead.size() > 1 && dead[1]->status); }, 60 * 4))
      << "the down timers lead on: the hero back or the run over";
}

TEST(RouteLesson, OverOnlyAtTheFirstCoinsHelpAndALaterLaunchSkipsIt) {
  eng::test_runner runner(8);
  mt01_route* m = route_run(runner, false);
  ASSERT_NE(m, nullptr);
  game::player& pl = *game::S::PL;
  m->education = 0;  // the lesson's states ridden through
  ASSERT_TRUE(runner.step_until([&] { return m->first_skull.x > 1; }, 60 * 30)) << "the first coin is marked";
  pl.Hero_bike->movement_enable = true;
  ASSERT_TRUE(runner.step_until([&] { return pl.help.mt01_first; }, 60 * 30));
  EXPECT_LT(m->first_skull.x, pl.HeroBikeT->transform.position().x + 8.5f);
  EXPECT_GT(game::S::NUI->slomo_timer, 0.9f) << "the slow-motion moment";

  eng::test_runner again(9);
  mt01_route* later = route_run(again, true);
  ASSERT_NE(later, nullptr);
  EXPECT_EQ(later->education, 0) << "a later launch skips the lesson";
  again.step_seconds(3);
  EXPECT_GT(coins_on_road(), 0);
}

TEST(RouteLesson, WithoutTheLessonARouteLaysExactlyItsGroundCount) {
  eng::test_runner runner(10);
  mt01_route* m = route_run(runner, true);
  ASSERT_NE(m, nullptr);
  m->ground_count = 3;
  game::levels& lv = *game::S::LVLS;
  eng::object* mission = &m->game_object();
  const float built0 = lv.ground_build_x;
  game::player& pl = *game::S::PL;
  // The count is the route's: a crash that ends the run early would end the route with it.
  pl.temp_infinity_lifes = true;
  runner.build([&] { pl.game_object().add_component<game::autoplay_bot>(); });
  ASSERT_TRUE(runner.step_until([&] { return lv.current_mission.try_get() != mission; }, 60 * 60));
  // Three pieces of 15, plus the one that may have been on the list when the route started.
  EXPECT_GE(lv.ground_build_x - built0, 45.0f);
  EXPECT_LE(lv.ground_build_x - built0, 60.0f);
}

}  // namespace
