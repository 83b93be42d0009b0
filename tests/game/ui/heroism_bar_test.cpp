// The heroism bar on the released run-end screen: the count-up and its speed, the level-up with its
// bonuses, the best score, the tap at the end (the tavern or the new rider's challenge), the progress
// advert with its preview on the mask bar, and the shop's share of that advert.
#include <gtest/gtest.h>

#include <string>

#include "../core/core_fixture.h"
#include "engine/platform/application.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/services/fake_services.h"
#include "engine/settings/settings.h"
#include "engine/ui/ui_text.h"
#include "game/core/get_string.h"
#include "game/core/localization.h"
#include "game/core/tovik.h"
#include "game/missions/mt00_tavern.h"
#include "game/road/levels.h"
#include "game/ui/NUI_dead_screen.h"
#include "game/ui/NUI_elements.h"
#include "game/ui/NUI_menu.h"
#include "game/ui/NUI_shop.h"
#include "game/ui/ads_conrtoller.h"
#include "game/ui/analytic.h"
#include "game/ui/progress_bar.h"
#include "game/ui/rewarded_events.h"

namespace {

using game::progress_bar;
using game::tovik;

// Event names carry the running application's version in front, so a lookup in the fake analytics
// has to build the same name instead of using the bare suffix.
std::string ev(const char* suffix) { return eng::application::version() + suffix; }

// A returning player's run, ridden out of the tavern; the first heroism step is made short (300, an advert
// adds 40) so the cases stay small. The screen is opened by the test.
struct bar_scene : core_test::main_scene {
  // The held events are cleared and the privacy answer is stored before start(), so the scene
  // comes up with consent already given. The lesson flags and the heroism step belong to the
  // loaded player and can only be set after it.
  bar_scene() {
    game::analytic::clear_held();
    eng::settings::set_string(game::analytic::privacy_key, "accepted");
    start();
    pl().help.main_game = pl().help.language = pl().help.main_start = true;
    pl().leave_tavern();
    runner.step(5);
    pl().heroism[0] = {300, 40};
  }
  game::NUI_menu& nui() const { return *game::S::NUI; }
  game::NUI_dead_screen& ds() const {
    return *nui().elements.dead[1]->game_object().get_component<game::NUI_dead_screen>();
  }
  // The bar the progress offer's reward is bound to.
  progress_bar& bar() const {
    return *game::S::ADS->game_object().get_component<game::rewarded_events>()->PB;
  }
  game::NUI_elements* dead(std::size_t i) const { return nui().elements.dead[i].try_get(); }
  // The total is what the player had before this run and the run's score is kept apart; the bar
  // adds the two. With 250 and 80 the count heads for 330, past the 300 step. All three values
  // must go in coded, because the game decodes them on reading.
  void end_run(int total, int run, int crowns = 0) {
    pl().total_score = tovik::cod(total);
    pl().current_score = tovik::cod(run);
    pl().crown_count = tovik::cod(crowns);
    nui().open_dead_screen();
  }
  // Until the tap prompt waits (the bar's clock held at 1.5).
  bool until_prompt() {
    // The clock alone is not enough: a hidden bar may still hold an old 1.5, so it must also be
    // active with all its parents. The wait gives up after 900 steps and returns false.
    return runner.step_until([&] { return bar().game_object().active_in_hierarchy() && bar().lerp >= 1.5f; },
                             60 * 15);
  }
  // An empty slot counts as not shown, so callers can pass the result of try_get() unchecked. Both
  // the element's own status and its object's switch must be on; a hidden parent is not noticed
  // here.
  static bool shown(const game::NUI_elements* e) { return e && e->status && e->game_object().active_self(); }
  // For settings saved in coded form, such as the level and the scores. The start bonuses are
  // saved as a plain 0 or 1 and are read with get_int directly.
  static int stored(const char* key) { return tovik::decod(eng::settings::get_int(key)); }
  bool in_tavern() const { return game::levels::kind_of<game::mt00_tavern>(lv().current_mission) != nullptr; }
};

TEST(HeroismBar, CountSpeedAndAdvertTargetFollowTheirTables) {
  // The gains sit in pairs on both sides of each threshold: 24 and 25, 49 and 50, 99 and 100, 199
  // and 200. A larger gain gets a smaller speed, and the threshold itself already belongs to the
  // slower one.
  const float gains[] = {24, 25, 49, 50, 99, 100, 199, 200};
  const float speeds[] = {5, 4, 4, 3, 3, 2, 2, 1};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(progress_bar::count_speed(gains[i]), speeds[i]) << gains[i];
  struct row {
    float shown, add, target, out;
  };
  // The advert's share is added and capped at the step, and a sum close to the step is rounded up
  // to it. 210 + 40 = 250 stays as it is, while 211 + 40 = 251 becomes 300; 290 + 500 is cut to
  // 300.
  for (const row r : {row{220, 40, 300, 300}, row{100, 40, 300, 140}, row{210, 40, 300, 250},
                      row{211, 40, 300, 300}, row{290, 500, 300, 300}})
    EXPECT_EQ(progress_bar::advert_target(r.shown, r.add, r.target), r.out) << r.shown << "+" << r.add;
}

TEST(HeroismBar, AFullBarRaisesTheLevelDropsTheOverflowAndGivesTheNextStartsBonuses) {
  struct row {
    int crowns;  // the second rider costs one crown
    bool race;
  };
  // Both rows cross the step with 250 + 80 = 330, so the extra life is given either way. The crown
  // alone decides whether a rider is within reach and the race start comes with it.
  for (const row r : {row{1, true}, row{0, false}}) {
    bar_scene w;
    const int lvl = tovik::decod(w.pl().score_lvl);
    // A best far above 80 keeps this run from being a record, so the gain text is exactly "+80"
    // without the word for a new best.
    w.pl().max_score = tovik::cod(1000);
    w.end_run(250, 80, r.crowns);
    ASSERT_TRUE(w.until_prompt()) << r.crowns;
    EXPECT_EQ(tovik::decod(w.pl().score_lvl), lvl + 1);
    EXPECT_EQ(bar_scene::stored("score_lvl"), lvl + 1);
    EXPECT_EQ(tovik::decod(w.pl().total_score), 0) << "the 30 points above the target are dropped";
    EXPECT_EQ(bar_scene::stored("total_score"), 0);
    EXPECT_EQ(w.bar().counter->text(), "+80");
    EXPECT_EQ(w.ds().new_skins, 1);
    EXPECT_TRUE(bar_scene::shown(w.ds().b_life_lbl.try_get()));
    EXPECT_TRUE(w.lv().start_with_life);
    EXPECT_EQ(eng::settings::get_int("start_with_life"), 1);
    EXPECT_EQ(bar_scene::shown(w.ds().b_race_lbl.try_get()), r.race);
    EXPECT_EQ(w.lv().start_from_race, r.race);
    EXPECT_EQ(eng::settings::get_int("start_from_race"), r.race ? 1 : 0);
    EXPECT_FALSE(bar_scene::shown(w.dead(7))) << "no progress offer on a screen that reached a level";
    if (!r.race) {
      // The list must hold an entry before front() is called on it; on an empty one that call is
      // undefined.
      ASSERT_FALSE(w.nui().plane_girl_text->ID.empty());
      EXPECT_EQ(w.nui().plane_girl_text->ID.front(), "kiwi_no_more_opp");
    }
    EXPECT_TRUE(bar_scene::shown(w.dead(2))) << "the tap prompt";
  }
}

TEST(HeroismBar, ANewBestIsSavedAndReportedOnceAndNamedInTheGain) {
  struct row {
    int best, run;
    bool new_best;
  };
  // Equalling the best is not beating it: 80 against 50 is a record, 80 against 80 is not. Both
  // rows end with a best of 80, so the report count and the gain text tell them apart.
  for (const row r : {row{50, 80, true}, row{80, 80, false}}) {
    bar_scene w;
    w.pl().max_score = tovik::cod(r.best);
    // Counted before the run ends, so the check measures only what this run adds to the fake
    // platform's list.
    const std::size_t reported = eng::fake_services::games_platform().scores().size();
    w.end_run(0, r.run);
    ASSERT_TRUE(w.until_prompt());
    EXPECT_EQ(tovik::decod(w.pl().max_score), r.run);
    EXPECT_EQ(eng::fake_services::games_platform().scores().size(), reported + (r.new_best ? 1u : 0u));
    const std::string gain = "+" + std::to_string(r.run);
    const std::string word = game::S::LOC->find_string("new_best");
    EXPECT_EQ(w.bar().counter->text(), r.new_best ? gain + " " + word : gain);
    // The old best was set in memory only. Without a record nothing has to be written, so the
    // saved value is checked just for the row that beats it.
    if (r.new_best) {
      EXPECT_EQ(bar_scene::stored("max_score"), r.run);
    }
    EXPECT_EQ(tovik::decod(w.pl().current_score), 0) << "the run's score is in the total now";
    EXPECT_EQ(tovik::decod(w.pl().total_score), r.run);
  }
}

TEST(HeroismBar, ATapDuringTheCountFinishesItFastAndDoublesTheLevelUp) {
  bar_scene w;
  w.end_run(0, 250);
  // The tap has to land while the count is running. 250 stays below the 300 step, so the count is
  // long and slow and no level-up gets in the way.
  ASSERT_TRUE(w.runner.step_until([&] { return w.bar().lerp > 0; }, 60 * 5)) << "the count starts";
  EXPECT_EQ(w.bar().lerp_speed, 1) << "a gain of 250 counts at speed 1";
  w.pl().press_this();
  w.runner.step(1);
  EXPECT_EQ(w.bar().lerp_speed, 5);
  EXPECT_EQ(w.bar().new_skin_speed, 2);
}

TEST(HeroismBar, TheTapAtTheEndGoesToTheTavernOrShowsTheNewRidersChallenge) {
  {
    // Each case has its own block, so the first scene is gone before the second is built; both are
    // reached through the same static game::S references.
    bar_scene w;
    w.end_run(0, 30);
    ASSERT_TRUE(w.until_prompt());
    EXPECT_FALSE(w.in_tavern());
    w.pl().press_this();
    w.runner.step(2);
    EXPECT_TRUE(w.in_tavern());
  }
  {
    bar_scene w;
    // 330 passes the step and the one crown puts a rider within reach, so this tap has a challenge
    // to show before the tavern.
    w.end_run(250, 80, 1);
    ASSERT_TRUE(w.until_prompt());
    w.pl().press_this();
    w.runner.step(2);
    EXPECT_FALSE(w.in_tavern()) << "the guide's challenge waits for its own touch";
    EXPECT_TRUE(bar_scene::shown(w.dead(3)));
    ASSERT_TRUE(w.bar().op_preview);
    eng::transform* holder = w.dead(3)->game_object().transform.child(0);
    EXPECT_EQ(w.bar().op_preview->transform.parent(), holder);
    EXPECT_NEAR(w.bar().op_preview->transform.local_euler_angles().y, 309, 0.01f);
    EXPECT_FALSE(w.ds().progress_lbl->status);
    EXPECT_FALSE(w.ds().nopopup->status);
    EXPECT_EQ(w.nui().plane_girl_mode, game::NUI_menu::_plane_girl_mode::new_skin_chalange);
    EXPECT_EQ(w.nui().plane_girl_text->ID.front(), "PG_new_opp");
    EXPECT_TRUE(w.lv().start_from_race);
    const int npc = w.lv().start_from_race_npc;
    // Checked before the cast below: a negative index would turn into a huge unsigned one and read
    // outside the shop's list.
    ASSERT_GE(npc, 0);
    EXPECT_FALSE(w.pl().skins_SHOP[static_cast<std::size_t>(npc)].status) << "a rider not owned yet";
    EXPECT_LE(w.pl().skins_SHOP[static_cast<std::size_t>(npc)].crowns, 1);
  }
}

TEST(HeroismBar, TheProgressAdvertIsPreviewedOnTheMaskAndCountsOnFromTheShownTotal) {
  struct row {
    int total;
    int lvl_up;
    int stored_total;
  };
  // 220 + 40 = 260 is near enough to be rounded up to 300, so the level rises and the total
  // restarts at 0. 100 + 40 = 140 stays short, and the total keeps it.
  for (const row r : {row{220, 1, 0}, row{100, 0, 140}}) {
    bar_scene w;
    // The advert must be ready before the screen opens, as the offer is expected on it by the time
    // the prompt waits.
    eng::fake_services::adverts().set_ready("rewardedVideo", true);
    const int lvl = tovik::decod(w.pl().score_lvl);
    w.end_run(r.total, 0, 1);
    ASSERT_TRUE(w.until_prompt());
    ASSERT_TRUE(bar_scene::shown(w.dead(7))) << "a rider can be earned and an advert is ready";
    w.runner.step_seconds(0.5f);
    const float target = progress_bar::advert_target(static_cast<float>(r.total), 40, 300);
    // A full bar is an offset of -10. For a total of 100 the mask stands at 140 / 300 * -10, about
    // -4.67, while the bar itself stays at about -3.33; for 220 they are -10 and about -7.33.
    EXPECT_NEAR(w.bar().MR_mask->material().main_texture_offset().x, target / 300 * -10, 0.01f)
        << "the mask shows ahead what the advert would add";
    EXPECT_NEAR(w.bar().MR->material().main_texture_offset().x, r.total / 300.0f * -10, 0.01f);

    eng::fake_services::adverts().set_next_result(eng::ad_result::finished);
    game::S::ADS->ShowRewarded("progress");
    w.runner.step(3);
    const auto* sent = eng::fake_services::analytics().last(ev("_ad_rewarded"));
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->param("reason"), "progress_deadscreen");
    EXPECT_FALSE(w.dead(7)->status);
    ASSERT_TRUE(w.until_prompt());
    EXPECT_EQ(tovik::decod(w.pl().score_lvl), lvl + r.lvl_up);
    EXPECT_EQ(tovik::decod(w.pl().total_score), r.stored_total);
    EXPECT_EQ(w.bar().counter->text(), "+0") << "the gain text keeps its value after the advert";
  }
}

TEST(HeroismBar, AProgressAdvertFromTheShopGoesToTheShop) {
  bar_scene w;
  w.end_run(100, 0, 1);
  ASSERT_TRUE(w.until_prompt());
  // The shop's advert control is up.
  game::S::SHOP->crown_lock_add_btn->game_object().set_active(true);
  // The reward is called directly, with no advert shown. The active shop control alone sends it to
  // the shop: the bar would otherwise count on from 100 to 140.
  w.bar().progress_reward();
  const auto* sent = eng::fake_services::analytics().last(ev("_ad_rewarded"));
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->param("reason"), "progress_shop");
  EXPECT_EQ(w.bar().lerp, 1.5f) << "the bar is left as it was";
  EXPECT_EQ(tovik::decod(w.pl().total_score), 100);
}

}  // namespace
