// The run-end screen: what its switch-on settles (the flight's checkpoint, the wheel of fortune, the
// crowns) and the timing of its reveal on the unscaled clock.
#include <gtest/gtest.h>

#include "../core/core_fixture.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/services/fake_services.h"
#include "engine/settings/settings.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/tovik.h"
#include "game/missions/mt00_tavern.h"
#include "game/missions/mt10_flight.h"
#include "game/road/levels.h"
#include "game/ui/NUI_dead_screen.h"
#include "game/ui/NUI_elements.h"
#include "game/ui/NUI_menu.h"
#include "game/ui/analytic.h"
#include "game/ui/zone_progressor.h"
#include "game/vehicles/bike.h"
#include "game/vehicles/photo.h"
#include "game/vehicles/photocam.h"

namespace {

using game::tovik;

struct run_end : core_test::main_scene {
  // The flags are set after start(), once there is a player to hold them, and before the tavern is
  // left, so the run begins as a returning player's.
  run_end() {
    start();
    pl().help.main_game = true;  // past the tutorial: a run end opens the screen
    pl().help.language = pl().help.main_start = true;
    pl().leave_tavern();
    runner.step(5);
  }
  game::NUI_menu& nui() const { return *game::S::NUI; }
  game::NUI_dead_screen& ds() const {
    return *nui().elements.dead[1]->game_object().get_component<game::NUI_dead_screen>();
  }
  // Looks at the element's status alone, not at whether its object is active; an empty reference
  // counts as not shown.
  static bool shown(const eng::ref<game::NUI_elements>& e) { return e.try_get() && e->status; }
};

TEST(RunEnd, TheWheelIsEarnedFromFiftyPointsWithTheUpgradeOnly) {
  struct row {
    bool roulette;
    int score;
    bool wheel;
  };
  // 49 and 50 mark the lower edge. 500 without the upgrade shows that no score makes up for it,
  // and 0 that the upgrade alone earns nothing.
  for (const row r :
       {row{true, 49, false}, row{true, 50, true}, row{false, 500, false}, row{true, 0, false}}) {
    run_end w;
    w.pl().upgrades.roulette = r.roulette;
    w.pl().current_score = tovik::cod(r.score);
    w.pl().crown_count = tovik::cod(7);
    // Both are set first so that their clearing can be seen; left false, the checks below would
    // pass even if nothing reset them.
    w.pl().extra_life = true;
    w.pl().extra_life_used = true;
    // Called directly, without opening the screen, so the result depends only on the values above
    // and not on the reveal's clock.
    w.ds().settle_run_end();
    EXPECT_EQ(w.ds().wheel_of_F, r.wheel) << r.roulette << " " << r.score;
    EXPECT_FALSE(w.pl().extra_life) << "the offer is re-armed for the next run";
    EXPECT_FALSE(w.pl().extra_life_used);
    EXPECT_EQ(w.ds().crown_counter->text(), "x 7");
  }
}

TEST(RunEnd, OnlyALandingInTheLastFlightMovesTheCheckpointOn) {
  struct row {
    int progress;
    std::size_t queued;
    int zone, part;
  };
  // The checkpoint moves only when the flight is at stage 3 and a single mission is left in the
  // queue: zone 2 part 3 becomes zone 3 part 1. An earlier stage, or a second mission queued,
  // leaves it at 2 and 3.
  for (const row r : {row{3, 1, 3, 1}, row{2, 1, 2, 3}, row{1, 1, 2, 3}, row{3, 2, 2, 3}}) {
    run_end w;
    eng::object* m = eng::scene::create_object("flight");
    // Kept inactive, so the flight does not start playing; it serves only as the current mission
    // with a given stage.
    m->set_active(false);
    m->add_component<game::mt10_flight>()->change_zone_progress = r.progress;
    w.lv().current_mission = m;
    // The entries are null because only the length of the queue differs between the rows.
    w.lv().missions_order.assign(r.queued, nullptr);
    w.lv().start_from_flight = true;
    w.pl().current_zone = tovik::cod(2);
    w.pl().current_zone_part = tovik::cod(3);
    w.pl().checkpoint_zone = tovik::cod(2);
    w.pl().checkpoint_zone_part = tovik::cod(3);
    w.ds().settle_run_end();
    EXPECT_EQ(tovik::decod(w.pl().checkpoint_zone), r.zone)
        << "stage " << r.progress << " queue " << r.queued;
    EXPECT_EQ(tovik::decod(w.pl().checkpoint_zone_part), r.part);
    // The zone tells the cases apart: where it is still 2 there was no landing, and the next run
    // must still start from the flight.
    EXPECT_EQ(w.lv().start_from_flight, r.zone == 2) << "the flight start is spent only by the landing";
  }
}

TEST(RunEnd, PanelsComeInOnTheUnscaledClockTheFogFadesAndTheRatingWaitStopsAtAHundred) {
  run_end w;
  // The level's fog overlay, in the current zone's colours.
  eng::object* fog = eng::scene::create_object("fog_line");
  auto* fog_img = fog->add_component<eng::ui_image>();
  w.lv().fog_line = fog;
  // The theme list must not be empty before its first entry is written below.
  ASSERT_FALSE(w.lv().zone_theme.empty());
  w.lv().cur_zone_Ground_Mat = 0;
  w.lv().zone_theme[0].fog_color = eng::color(0.5f, 0.6f, 0.7f, 1);
  w.pl().rate.rate_wait = 98;
  w.nui().open_dead_screen();
  // With the scale at 0, anything timed on scaled time would stand still, so every panel that
  // appears below proves that the unscaled clock drives it.
  ASSERT_EQ(w.nui().time_scale, 0) << "play stands still behind the screen";
  ASSERT_TRUE(w.ds().game_object().active_in_hierarchy());
  w.runner.step(1);
  EXPECT_EQ(w.pl().rate.rate_wait, 99) << "counted once per opening";
  EXPECT_NEAR(fog_img->get_color().a, 0.8f, 1e-4f) << "the overlay starts from its colour, less a fifth";
  // The fifth is taken by multiplying, not subtracting: red 0.5 becomes 0.5 * 0.8 = 0.4, where
  // taking away 0.2 would give 0.3. Alpha goes from 1 to 0.8.
  EXPECT_NEAR(fog_img->get_color().r, 0.4f, 1e-4f);
  // The waits add up to about 0.2, 0.35, 0.45 and 0.65 s, each stopping just before or after one
  // of the moments 0.3, 0.4 and 0.6, so a panel that comes too early fails as well as one too
  // late.
  w.runner.step_seconds(0.2f);
  EXPECT_FALSE(w.shown(w.ds().crown_lbl));
  w.runner.step_seconds(0.15f);
  EXPECT_TRUE(w.shown(w.ds().crown_lbl)) << "0.3 s after switch-on";
  EXPECT_FALSE(w.shown(w.ds().zone_progressor));
  w.runner.step_seconds(0.1f);
  EXPECT_TRUE(w.shown(w.ds().zone_progressor)) << "0.4 s";
  EXPECT_EQ(fog_img->get_color().a, 0) << "the fog is gone after 0.4 s";
  EXPECT_FALSE(w.shown(w.ds().progress_lbl));
  w.runner.step_seconds(0.2f);
  EXPECT_TRUE(w.shown(w.ds().progress_lbl)) << "0.6 s";
  EXPECT_TRUE(w.nui().elements.dead[5]->status) << "with the heroism bar";
  EXPECT_FALSE(w.nui().elements.dead[2]->status) << "the prompt waits for the end of the reveal";
  // Then the heroism bar counts and shows it.
  EXPECT_TRUE(w.runner.step_until([&] { return w.nui().elements.dead[2]->status; }, 60 * 3));
  EXPECT_EQ(w.pl().rate.rate_wait, 99) << "only the first frame counts";
  // Replayed: the fog comes back and fades, the wait counts again up to 100, shown panels stay shown.
  for (int expected : {100, 100}) {
    w.ds().reset_phase();
    w.runner.step(1);
    EXPECT_EQ(w.pl().rate.rate_wait, expected);
    EXPECT_NEAR(fog_img->get_color().a, 0.8f, 1e-4f);
    EXPECT_TRUE(w.shown(w.ds().crown_lbl));
    EXPECT_TRUE(w.shown(w.ds().progress_lbl));
  }
  // Set well below the limit, so it is the rating already given, and not the cap at 100, that
  // stops the count.
  w.pl().rate.rate_wait = 5;
  w.pl().rate.rated = true;
  w.ds().reset_phase();
  w.runner.step(2);
  EXPECT_EQ(w.pl().rate.rate_wait, 5) << "never counted once rated";
}

TEST(RunEnd, TheTapGoesBackToTheTavern) {
  run_end w;
  w.nui().open_dead_screen();
  // Long enough for the last panels at 0.6 s and the bar's count after them, since the tap is only
  // offered once the prompt is up.
  w.runner.step_seconds(1.2f);
  ASSERT_TRUE(w.nui().elements.dead[2]->status);
  w.nui().dead_screen_tap();
  w.runner.step(3);
  EXPECT_EQ(w.nui().time_scale, 1);
  EXPECT_FALSE(w.nui().elements.dead[1]->status);
}

// A whole run on a store whose tutorial is done: the tavern, the run, a wreck with the extra heart
// offered and refused, the run-end screen with its panels, the strip and the prompt, the tap, the tavern.
TEST(RunEnd, AWholeRunEndsAtTheRunEndScreenAndTheTapGoesBackToTheTavern) {
  eng::test_runner runner(4);
  content::register_main_game_scene();
  ASSERT_TRUE(runner.load("main_game_scene"));
  runner.step(1);
  // The player loaded first has already read its settings, so writing them now changes nothing for
  // it. The second load makes a player that starts with the tutorial done.
  for (const char* k : {"language", "main_start", "main_game", "first_education_finished", "crown_screen"})
    eng::settings::set_int(k, 1);
  ASSERT_TRUE(runner.load("main_game_scene")) << "the store read again, as at the next launch";
  runner.step(60);
  // Taken after the second load, so that they refer to the scene that is now running and not to
  // the one it replaced.
  game::player& pl = *game::S::PL;
  game::levels& lv = *game::S::LVLS;
  game::NUI_menu& nui = *game::S::NUI;
  ASSERT_TRUE(pl.help.main_game);
  ASSERT_TRUE(game::levels::kind_of<game::mt00_tavern>(lv.current_mission));
  pl.leave_tavern();
  runner.step(300);
  ASSERT_FALSE(game::levels::kind_of<game::mt00_tavern>(lv.current_mission)) << "riding";
  // The score and the ready advert are both in place before the wreck, so the extra heart can be
  // offered when it comes.
  pl.current_score = tovik::cod(40);  // worth an extra heart
  eng::fake_services::adverts().set_ready("rewardedVideo", true);
  pl.crown_count = tovik::cod(2);
  const int rate_wait = pl.rate.rate_wait;
  game::bike& hero = *pl.Hero_bike;
  // Cleared right before the crash, so that no protection left over from the start of the ride
  // stands in its way.
  hero.god_culldown = 0;
  pl.Hero_shield_active = 0;
  hero.crash(eng::vec3(0));
  ASSERT_TRUE(runner.step_until([&] { return nui.elements.life[2]->status; }, 240))
      << "the extra heart's offer";
  // Refused: the run ends.
  runner.step_seconds(0.5f);
  // The refusal is handed to the player as a requested event and takes effect in the steps that
  // follow, the way a choice on the screen would, instead of ending the run in the middle of the
  // test's own call.
  pl.set_requested_event([] { game::S::PL->no_extra_life(); });
  runner.step(2);
  const game::NUI_dead_screen& ds =
      *nui.elements.dead[1]->game_object().get_component<game::NUI_dead_screen>();
  ASSERT_TRUE(nui.elements.dead[1]->status);
  EXPECT_EQ(nui.time_scale, 0);
  EXPECT_EQ(ds.crown_counter->text(), "x 2");
  EXPECT_EQ(pl.rate.rate_wait, rate_wait + 1);
  EXPECT_FALSE(pl.extra_life) << "re-armed for the next run";
  // Past 0.6 s, when the last of the three panels comes in.
  runner.step_seconds(0.9f);
  for (const auto* e : {&ds.crown_lbl, &ds.zone_progressor, &ds.progress_lbl}) EXPECT_TRUE((*e)->status);
  const game::zone_progressor& zp = *game::S::ZP;
  EXPECT_EQ(zp.phase2, 1) << "no checkpoint passed: the strip is settled at once";
  // Whether the ride took a photo is not certain, so the card is checked only when there is one.
  if (const game::photocam* pc = game::S::PC.try_get(); pc && pc->have_photo) {
    EXPECT_TRUE(pc->P->show) << "the moment photo's card";
  }
  ASSERT_TRUE(runner.step_until([&] { return nui.elements.dead[2]->status; }, 60 * 3))
      << "the prompt, once the heroism bar has counted";
  // This tap goes through the player's own press, so it also covers the way from the press to the
  // screen, which a direct call of dead_screen_tap leaves out.
  pl.press_this();
  runner.step(3);
  EXPECT_TRUE(game::levels::kind_of<game::mt00_tavern>(lv.current_mission));
  EXPECT_EQ(nui.time_scale, 1);
  EXPECT_FALSE(nui.elements.dead[1]->status);
}

}  // namespace
