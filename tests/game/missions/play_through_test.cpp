// The released main scene played as a player plays it: leaving the tavern on the first run and on a
// returning player's, the turn connector handing over, and a returning player's wreck ending the run
// back at the tavern.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <string>
#include <utility>

#include "content/scenes/main_game_scene.h"
#include "content/templates/missions/mission_templates.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/settings/settings.h"
#include "engine/test/test_runner.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_text.h"
#include "game/core/S.h"
#include "game/core/_audio.h"
#include "game/core/autoplay_bot.h"
#include "game/core/localization.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/missions/mt00_tavern.h"
#include "game/missions/mt01_route.h"
#include "game/missions/mt_turn.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/ui/NUI_elements.h"
#include "game/ui/NUI_menu.h"
#include "game/ui/cur_score2txt.h"
#include "game/vehicles/bike.h"
#include "tests/game/core/core_fixture.h"

namespace {

using game::levels;

using core_test::load_as_returning_player;

bool in_tavern() { return levels::kind_of<game::mt00_tavern>(game::S::LVLS->current_mission) != nullptr; }

void tap(eng::test_runner& r, eng::vec2 at = {960, 300}) {
  r.input.finger_down(at);
  r.step(1);
  r.input.finger_up(at);
  r.step(1);
}

// Where the shown control with that name stands on screen; false when none is shown.
bool control_point(const char* name, eng::vec2& out) {
  for (eng::ui_button* b : eng::scene::find_objects_of_type<eng::ui_button>()) {
    if (b->game_object().name != name) continue;
    const auto* e = b->game_object().get_component<game::NUI_elements>();
    if (e && !e->status) continue;
    eng::vec3 c[4];
    b->game_object().get_component<eng::rect_transform>()->get_world_corners(c);
    out = eng::vec2((c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f);
    return true;
  }
  return false;
}

// A returning player's first tavern visit shows the crown screen: the first card opens, then the guide
// explains the ladder in two touches, and only then does the close control come back and take a touch.
void leave_crown_screen(eng::test_runner& r) {
  const game::NUI_menu& nui = *game::S::NUI;
  const game::NUI_elements* close = nui.elements.crown_screen[1].try_get();
  const game::NUI_elements* panel = nui.elements.crown_screen[3].try_get();
  const auto shown = [](const game::NUI_elements* e) {
    return e && e->game_object().active_in_hierarchy() && e->status && e->phase > 0.99f;
  };
  if (!nui.elements.crown_screen[0]->game_object().active_in_hierarchy()) return;
  for (int frame = 0; frame < 60 * 20; ++frame) {
    eng::vec2 at;
    if (shown(panel)) {
      tap(r);
    } else if (shown(close) && game::S::PL->help.crown_screen && control_point("close", at)) {
      tap(r, at);
      r.step_seconds(1);
      return;
    }
    r.step(1);
  }
  ADD_FAILURE() << "the crown screen never let the player leave";
}

TEST(Tavern, TheFirstRunLeavesOnTheIntrosTapAfterThirteenAndAHalfSeconds) {
  eng::test_runner runner(3);
  runner.build(content::build_main_game_scene);
  runner.step_seconds(1);
  game::player& pl = *game::S::PL;
  ASSERT_TRUE(pl.Hero);
  ASSERT_TRUE(in_tavern());
  // The first launch asks for the language first; its OK opens the first-run start.
  eng::vec2 ok;
  ASSERT_TRUE(control_point("close", ok)) << "the language choice is up";
  tap(runner, ok);
  runner.step(1);
  EXPECT_TRUE(pl.help.language);
  EXPECT_FALSE(pl.controlable) << "the hero waits in the tavern";

  tap(runner);  // before 2 s: the clock jumps to 2
  runner.step_seconds(2.5f);
  tap(runner);  // the two counted taps at 4.2 s
  tap(runner);
  auto* t = levels::kind_of<game::mt00_tavern>(game::S::LVLS->current_mission);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->help_mission_progress, 3);
  runner.step_until([&] { return t->help_mission_time > 13.2f; }, 1200);
  tap(runner);
  EXPECT_TRUE(in_tavern()) << "a tap before 13.5 s does not start the run";
  EXPECT_FALSE(pl.Hero_bike->movement_enable);

  runner.step_until([&] { return t->help_mission_time > 13.6f; }, 60);
  tap(runner);
  EXPECT_TRUE(levels::kind_of<game::mt01_route>(game::S::LVLS->current_mission)) << "the first run's route";
  EXPECT_FALSE(pl.controlable) << "the route's lesson gives control once the game stands at an edge";
  EXPECT_TRUE(pl.Hero_bike->movement_enable);
}

// The first run is silent until the intro brings in the tavern's looping track; going back to the
// tavern fades a looping track out.
TEST(Music, TheIntroStartsTheTavernsTrackAndTheTavernReturnFadesIt) {
  eng::test_runner runner(4);
  runner.build(content::build_main_game_scene);
  runner.step_seconds(1);
  game::_audio& au = *game::S::AU;
  EXPECT_FALSE(au.MUSIC.play);
  eng::vec2 ok;
  ASSERT_TRUE(control_point("close", ok)) << "the first launch asks for the language first";
  tap(runner, ok);
  runner.step(1);
  tap(runner);
  runner.step_seconds(2.5f);
  tap(runner);
  tap(runner);
  runner.step_seconds(8);
  ASSERT_GT(au.MUSIC.all_music.size(), 3u);
  EXPECT_TRUE(au.MUSIC.play);
  const eng::audio_source* ms = au.MUSIC.musicSource.try_get();
  ASSERT_NE(ms, nullptr);
  EXPECT_TRUE(ms->loop);
  EXPECT_EQ(ms->clip(), au.MUSIC.all_music[3]);

  game::S::LVLS->goto_tavern();
  EXPECT_TRUE(au.MUSIC.culldown);
  EXPECT_FALSE(au.MUSIC.play);
}

TEST(Tavern, AReturningPlayerLeavesByTheMainMenusStartControlAndNotByTappingTheRoad) {
  eng::test_runner runner(5);
  load_as_returning_player(runner);
  runner.step_seconds(1);
  game::player& pl = *game::S::PL;
  ASSERT_TRUE(pl.Hero);
  tap(runner);
  EXPECT_TRUE(in_tavern());
  EXPECT_FALSE(pl.Hero_bike->movement_enable) << "a tap on the road does not start the hero in the tavern";

  eng::vec2 at;
  leave_crown_screen(runner);
  ASSERT_TRUE(control_point("start", at)) << "the main menu shows its start control";
  tap(runner, at);
  EXPECT_FALSE(in_tavern());
  EXPECT_TRUE(pl.controlable);
  EXPECT_TRUE(pl.Hero_bike->movement_enable);
  runner.step(30);
  EXPECT_FALSE(control_point("start", at)) << "the control is gone once the run runs";
}

TEST(TurnConnector, HandsOverOnceTheHeroRidesIntoItsPieceSoTheRoadGoesOn) {
  eng::test_runner runner(2);
  // A scene-filled queue starts at once: the connector, then a route.
  load_as_returning_player(runner, [] {
    game::levels* lv = eng::scene::find_objects_of_type<game::levels>().front();
    lv->missions_order = {&content::mission_template("mt_turn_right"),
                          &content::mission_template("mt01_route")};
  });
  runner.step(1);
  game::player& pl = *game::S::PL;
  game::levels& lv = *game::S::LVLS;
  ASSERT_TRUE(levels::kind_of<game::mt_turn>(lv.current_mission));
  ASSERT_TRUE(runner.step_until([&] { return pl.Hero_bike.try_get() != nullptr; }, 30));
  pl.Hero_bike->movement_enable = true;
  EXPECT_TRUE(runner.step_until(
      [&] { return levels::kind_of<game::mt01_route>(lv.current_mission) != nullptr; }, 60 * 20))
      << "the connector hands over";
  runner.step(60 * 10);
  EXPECT_GT(lv.ground_build_x, pl.HeroBikeT->transform.position().x + 5)
      << "the road keeps ahead of the hero";
}

// A returning player's run, as the bot plays it: the tavern's start control, a wreck with no heart, the
// run's end back at the tavern, the next run; then ten minutes of play with nothing wrong logged.
class WholeRun : public ::testing::TestWithParam<int> {};

TEST_P(WholeRun, AReturningPlayersWreckEndsTheRunAtTheTavernAndTheNextRunStarts) {
  eng::test_runner runner(static_cast<std::uint64_t>(GetParam()));
  eng::log_capture logs;
  load_as_returning_player(runner);
  runner.step(1);
  game::player& pl = *game::S::PL;
  runner.build([&] { pl.game_object().add_component<game::autoplay_bot>(); });

  ASSERT_TRUE(runner.step_until([] { return !in_tavern(); }, 60 * 20))
      << "the bot starts the run, past the crown screen's first card and explanation";
  runner.step(60);
  ASSERT_TRUE(pl.Hero_bike);
  EXPECT_FALSE(pl.Hero_bike->crashed()) << "the hero rides out of the tavern";
  pl.Hero_bike->god_culldown = 0;
  pl.Hero_bike->crash(pl.Hero_bike->bike_velocity);
  EXPECT_TRUE(runner.step_until(in_tavern, 60 * 10)) << "the run-end screen's tap ends the run at the tavern";
  EXPECT_TRUE(runner.step_until([] { return !in_tavern(); }, 60 * 5)) << "and the next run starts";

  runner.step(36000);
  ASSERT_TRUE(pl.Hero);
  for (const auto& l : logs.lines())
    EXPECT_TRUE(l.level != eng::log_level::error && l.level != eng::log_level::warning) << l.text;
}

INSTANTIATE_TEST_SUITE_P(Seeds, WholeRun, ::testing::Values(5, 6));

// The scene holds the hero's hearts and shield with their looks: a heart woken by the pool follows the
// hero, the shield shows round the vehicle while it runs, and both outlive the return to the tavern.
TEST(HeartsAndShield, TheMainSceneHoldsThemAndTheyShowRoundTheHero) {
  eng::test_runner runner(8);
  load_as_returning_player(runner);
  runner.step_seconds(1);
  eng::vec2 at;
  leave_crown_screen(runner);
  ASSERT_TRUE(control_point("start", at));
  tap(runner, at);
  game::player& pl = *game::S::PL;
  game::pool& po = *game::S::POOL;
  ASSERT_GE(po.heart_lifes.size(), 3u);
  const eng::vec3 vp = pl.HeroBikeT->transform.position();
  eng::object* heart = po.add_life(vp);
  ASSERT_NE(heart, nullptr);
  ASSERT_GT(heart->child_count(), 0) << "the display size rides on the first child";
  EXPECT_NE(heart->child(0)->game_object().get_component_in_children<eng::mesh_renderer>(), nullptr);
  ASSERT_FALSE(pl.hero_lifes.empty()) << "a woken heart joins the hero's hearts";
  EXPECT_EQ(pl.hero_lifes.back().try_get(), heart);
  runner.step(60);
  EXPECT_LT(eng::mathf::distance(heart->transform.position(), pl.HeroBikeT->transform.position()), 3.0f);

  ASSERT_TRUE(pl.Hero_shield);
  EXPECT_FALSE(pl.Hero_shield->active_self());
  pl.Hero_shield_active = 3;
  runner.step(5);
  EXPECT_TRUE(pl.Hero_shield->active_self());
  EXPECT_NE(pl.Hero_shield->get_component<eng::mesh_renderer>(), nullptr);
  ASSERT_TRUE(po.shield_restart);

  game::S::LVLS->goto_tavern();
  runner.step(5);
  EXPECT_TRUE(pl.Hero_shield) << "kept by the level reset";
  EXPECT_TRUE(po.heart_lifes.front()) << "kept by the level reset";
}

// Before the tutorial is done the run ends straight at the tavern, and the tutorial counts as given.
TEST(RunEnd, TheFirstRunsEndFinishesTheTutorialAndGoesToTheTavern) {
  eng::test_runner runner(1);
  runner.build(content::build_main_game_scene);
  runner.step(2);
  game::player& pl = *game::S::PL;
  ASSERT_FALSE(pl.help.main_game);
  game::S::NUI->open_dead_screen();
  EXPECT_TRUE(pl.help.main_game);
  EXPECT_TRUE(pl.help.first_education_finished);
  EXPECT_EQ(eng::settings::get_int("first_education_finished"), 1);
  EXPECT_TRUE(in_tavern());
}

// What the floating texts announced: every score event with points shows one ("+" and the points it
// adds, or the strike's own word for its 25), whichever ring slot it lands in.
struct announced_points : eng::component {
  static inline int sum = 0;
  static inline bool tens_only = true;
  void on_enable() override {
    const auto* t = game_object().get_component<eng::ui_text>();
    if (!t) return;
    const std::string& s = t->text();
    const bool number = s.size() > 1 && s[0] == '+' &&
                        std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isdigit(c) != 0; });
    int points = 0;
    if (number)
      points = std::stoi(s.substr(1));
    else if (s == game::S::LOC->find_string("score_strike"))
      points = 25 * (game::S::PL->temp_x10_score ? 10 : 1);
    if (points % 10 != 0) tens_only = false;
    sum += points;
  }
};

// A returning player's runs as the bot plays them: at every frame of a run with the heads-up display up
// the run's score is the sum of its score events, and the display shows it; under the developer's tenfold
// flag every event counts ten times.
class ScoreCounters : public ::testing::TestWithParam<std::pair<int, bool>> {};

TEST_P(ScoreCounters, TheHeadsUpScoreIsTheSumOfTheRunsScoreEvents) {
  const auto [seed, x10] = GetParam();
  eng::test_runner runner(static_cast<std::uint64_t>(seed));
  eng::log_capture logs;
  load_as_returning_player(runner);
  runner.step(1);
  game::player& pl = *game::S::PL;
  ASSERT_TRUE(pl.help.main_game) << "points count only once the tutorial is done";
  pl.temp_x10_score = x10;
  runner.build([&] {
    pl.game_object().add_component<game::autoplay_bot>();
    for (const auto& t : game::S::POOL->addscoreT) t->add_component<announced_points>();
  });
  ASSERT_GT(game::S::NUI->elements.game.size(), 3u);
  const auto* counter = game::S::NUI->elements.game[3]->game_object().get_component<game::cur_score2txt>();
  ASSERT_NE(counter, nullptr);
  const eng::ui_text* hud = counter->T.try_get();
  ASSERT_NE(hud, nullptr);

  int runs = 0, checked = 0, best = 0;
  int last = -1;
  bool was_in_tavern = true;
  announced_points::sum = 0;
  announced_points::tens_only = true;
  for (int f = 0; f < 60 * 600; ++f) {
    runner.step(1);
    if (in_tavern()) {
      was_in_tavern = true;
      announced_points::sum = 0;
      last = 0;
      continue;
    }
    if (was_in_tavern) ++runs;
    was_in_tavern = false;
    // The run-end screen banks the run's score; until the tavern the count is the run's while it rides.
    if (!game::S::NUI->elements.game[3]->status) continue;
    const int score = game::tovik::decod(pl.current_score);
    ASSERT_EQ(score, announced_points::sum) << "frame " << f;
    best = std::max(best, score);
    // The display follows from the frame after a change.
    if (score == last && hud->game_object().active_in_hierarchy()) {
      ASSERT_EQ(hud->text(), std::to_string(score)) << "frame " << f;
      ++checked;
    }
    last = score;
  }
  EXPECT_GT(best, 0) << "score events happened";
  EXPECT_GT(checked, 600) << "the heads-up score was up";
  EXPECT_GE(runs, 2);
  if (x10) {
    EXPECT_TRUE(announced_points::tens_only);
  }
  for (const auto& l : logs.lines()) EXPECT_NE(l.level, eng::log_level::error) << l.text;
}

INSTANTIATE_TEST_SUITE_P(SeedAndTenfold, ScoreCounters,
                         ::testing::Values(std::pair{1, false}, std::pair{5, true}));

}  // namespace
