// The rider shop on the released scene: the list made once and coloured at every opening, a won rider
// handed over and stored, the take control rebuilding the hero, the locks with their texts, the shop's
// heroism bar and its advert making the rider on show the next rival, the list's spring and half-row
// drag, a selection past either end, clearing and making the list again, and the promotion panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/services/fake_services.h"
#include "engine/settings/settings.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/core/autoplay_bot.h"
#include "game/core/get_string.h"
#include "game/core/tovik.h"
#include "game/ui/NUI_elements.h"
#include "game/ui/NUI_menu.h"
#include "game/ui/NUI_shop.h"
#include "game/ui/NUI_skin_promo.h"
#include "game/ui/NUI_wheel_of_fortune.h"
#include "game/ui/ads_conrtoller.h"
#include "game/ui/analytic.h"
#include "menu_fixture.h"

namespace {

using game::NUI_shop;
using game::tovik;

// Plays the rider shop through a complete menu scene and checks what it shows, what it stores in
// the settings and what it sends to the fake services. The tests build a fresh shop_scene, set any
// ownership, crowns or start flags they need before the shop opens, then step frames before
// looking. Riders count from 1 in selected_skin, label_color and target_height, but from 0 in
// skins_SHOP, select_label and start_from_race_npc, so the fifth rider is index 4. The last test
// leaves the controls to the autoplay bot and waits for its progress.
std::string ev(const char* suffix) { return eng::application::version() + suffix; }

// A returning player at the main menu; the shop is opened by the test.
struct shop_scene : ui_test::menu_scene {
  shop_scene() { to_menu(); }
  NUI_shop& shop() const { return *game::S::SHOP; }
  void open() {
    nui().open_shop();
    runner.step(2);
  }
  // Opened and settled: every element fully in.
  void open_settled() {
    open();
    runner.step_seconds(1);
  }
  // Takes the label's index from 0 and reads the first key of the get_string beneath it. A label
  // without one, or with no keys, gives an empty string, so the comparison fails cleanly where
  // front() on an empty list would be undefined.
  std::string label_key(int i) const {
    const eng::transform& list = shop().shop_skins->game_object().transform;
    const auto* gs = list.child(i)->game_object().get_component_in_children<game::get_string>(true);
    return gs && !gs->ID.empty() ? gs->ID.front() : std::string();
  }
  // All zeros match none of the colours the tests expect, so a label the shop does not colour
  // cannot pass by chance.
  eng::color label_color(int k) const {
    eng::color c(0, 0, 0, 0);
    shop().label_color(k, c);
    return c;
  }
  // Status is where the element is heading and active_self whether its object is switched on. Both
  // are asked, so one on its way out no longer counts while one still growing already does; an
  // empty reference counts as not shown.
  static bool shown(const eng::ref<game::NUI_elements>& e) {
    return e && e->status && e->game_object().active_self();
  }
  // Shows rider k (from 1) as a label tap would and lets the list glide there.
  void select(int k) {
    shop().select_label(k - 1);
    runner.step_seconds(0.7f);
  }
};

TEST(Shop, OpeningMakesTheListOnceColoursItAndShowsTheHerosRider) {
  shop_scene w;
  // Owning the second rider gives the first three labels one case each: the hero's own, an owned
  // one and one not owned.
  w.pl().skins_SHOP[1].status = true;
  w.open();
  const int n = static_cast<int>(w.pl().skins_SHOP.size());
  ASSERT_EQ(w.shop().label_count(), n);
  for (int i = 0; i < n; ++i)
    EXPECT_EQ(w.label_key(i), w.pl().skins_SHOP[static_cast<std::size_t>(i)].GO->name());
  EXPECT_EQ(w.label_color(1), eng::color(0.898f, 0.341f, 0.156f, 1)) << "the hero's rider";
  EXPECT_EQ(w.label_color(2), eng::color(1, 1, 1, 1)) << "owned";
  EXPECT_EQ(w.label_color(3), eng::color(0.5f, 0.5f, 0.5f, 0.5f)) << "not owned";
  EXPECT_EQ(w.shop().selected_skin, 1);
  EXPECT_NEAR(w.shop().shop_skins->anchored_position().y, w.shop().target_height(1), 0.01f);
  ASSERT_TRUE(w.shop().cur_skin);
  EXPECT_TRUE(w.shop().cur_skin->transform.is_child_of(&w.shop().content->transform));
  EXPECT_TRUE(shop_scene::shown(w.shop().back_btn));
  EXPECT_FALSE(shop_scene::shown(w.shop().accept_btn)) << "the hero's own rider is not taken again";

  w.nui().close_shop();
  w.runner.step(2);
  w.open();
  EXPECT_EQ(w.shop().label_count(), n) << "the labels are made once";

  // Mended: clearing leaves the shop to make its labels again at the next load.
  w.shop().clear_shop();
  EXPECT_EQ(w.shop().label_count(), 0);
  EXPECT_FALSE(w.shop().cur_skin);
  w.shop().reset_shop();
  EXPECT_EQ(w.shop().label_count(), n);
  EXPECT_TRUE(w.shop().cur_skin);
}

TEST(Shop, AWonRiderIsHandedOverStoredAndTakenWithTheHeroRebuilt) {
  shop_scene w;
  w.lv().start_from_new_npc = true;
  // Index 2 is the third rider, the viking. Saving the flags first gives the hand-over a stored
  // copy to clear, so the 0 read back later is more than a setting that was never written.
  w.lv().start_from_race_npc = 2;
  w.sl().save_start_from();
  w.open_settled();
  EXPECT_TRUE(w.pl().skins_SHOP[2].status);
  EXPECT_EQ(eng::settings::get_int("skin_viking"), 1) << "stored at once";
  EXPECT_FALSE(w.lv().start_from_new_npc);
  EXPECT_EQ(eng::settings::get_int("start_from_new_npc"), 0);
  EXPECT_EQ(w.shop().selected_skin, 3) << "the won rider is on show";
  EXPECT_TRUE(shop_scene::shown(w.shop().accept_btn));
  EXPECT_FALSE(shop_scene::shown(w.shop().back_btn));

  // Kept only to compare addresses; the old hero may be gone after the rebuild, so the pointer
  // must not be followed later.
  const eng::object* old_hero = w.pl().Hero.try_get();
  ASSERT_NE(old_hero, nullptr);
  w.shop().select_this();
  w.shop().set_shop();
  w.runner.step(2);
  EXPECT_EQ(w.pl().current_skin, w.pl().skins_SHOP[2].GO);
  EXPECT_EQ(eng::settings::get_string("current_skin"), "skin_viking");
  ASSERT_TRUE(w.pl().Hero);
  EXPECT_NE(w.pl().Hero.try_get(), old_hero) << "the hero is made again";
  EXPECT_EQ(w.pl().Hero->name, "skin_viking(Clone)");
  EXPECT_EQ(w.label_color(3), eng::color(0.898f, 0.341f, 0.156f, 1));
  w.runner.step_seconds(1);
  EXPECT_TRUE(shop_scene::shown(w.shop().back_btn));
  EXPECT_FALSE(shop_scene::shown(w.shop().accept_btn));
}

TEST(Shop, ALockedRiderShowsItsLockAndTheBarOnlyWithoutARaceAhead) {
  // Each row gives the crowns held against a price of 5. With 3 the price lock shows 3/5; with
  // exactly 5 the price is met and the race lock takes its place, with the heroism bar and its
  // button unless a race is already waiting.
  struct row {
    int crowns;
    bool race_ahead;
    const char* text;  // the price lock's text, or nullptr for the race lock
    bool bar;
  };
  // The skeleton (the seventh rider) costs 5.
  for (const row r :
       {row{3, false, "3/5", false}, row{5, false, nullptr, true}, row{5, true, nullptr, false}}) {
    SCOPED_TRACE(r.crowns);
    shop_scene w;
    // Crown and score counts are held in coded form, so a test writes them through cod and reads
    // them through decod.
    w.pl().crown_count = tovik::cod(r.crowns);
    w.lv().start_from_race = r.race_ahead;
    w.open_settled();
    w.select(7);
    ASSERT_EQ(w.shop().selected_skin, 7);
    EXPECT_EQ(shop_scene::shown(w.shop().crown_lock_crown), r.text != nullptr);
    EXPECT_EQ(shop_scene::shown(w.shop().crown_lock), r.text == nullptr);
    if (r.text) {
      const auto& t = w.shop().crown_lock_crown->game_object().transform;
      EXPECT_EQ(t.child(0)->game_object().get_component<eng::ui_text>()->text(), r.text);
    }
    EXPECT_EQ(shop_scene::shown(w.shop().crown_lock_progress), r.bar);
    EXPECT_EQ(shop_scene::shown(w.shop().crown_lock_add_btn), r.bar);
    EXPECT_TRUE(shop_scene::shown(w.shop().back_btn));
    EXPECT_FALSE(shop_scene::shown(w.shop().accept_btn));
  }
}

TEST(Shop, AnAdvertThatFillsTheBarMakesTheRiderOnShowTheNextRival) {
  shop_scene w;
  w.pl().crown_count = tovik::cod(5);
  // The pair is the bar's full length and what one advert adds. Holding 215, the player gets to
  // 255, which is 45 short of 300; a gap within 50 counts as filled.
  w.pl().heroism[0] = {300, 40};
  w.pl().total_score = tovik::cod(215);  // 215 + 40 is within 50 of 300
  const int lvl = tovik::decod(w.pl().score_lvl);
  w.open_settled();
  w.select(5);  // the knight, priced 3
  ASSERT_TRUE(shop_scene::shown(w.shop().crown_lock_progress));
  EXPECT_EQ(w.shop().max_score, 300);
  EXPECT_EQ(w.shop().lerp_score, 215);

  eng::fake_services::adverts().set_ready("rewardedVideo", true);
  eng::fake_services::adverts().set_next_result(eng::ad_result::finished);
  game::S::ADS->ShowRewarded("progress");
  ASSERT_TRUE(w.runner.step_until([&] { return !w.nui().shop->active_self(); }, 120));
  const auto* sent = eng::fake_services::analytics().last(ev("_ad_rewarded"));
  ASSERT_NE(sent, nullptr);
  // The caller passed the reason progress; an advert watched in the shop is reported with _shop
  // added.
  EXPECT_EQ(sent->param("reason"), "progress_shop");
  EXPECT_EQ(tovik::decod(w.pl().score_lvl), lvl + 1);
  EXPECT_EQ(tovik::decod(w.pl().total_score), 0);
  EXPECT_TRUE(w.lv().start_from_race);
  EXPECT_EQ(w.lv().start_from_race_npc, 4) << "the rider on show, not a drawn one";
  EXPECT_EQ(eng::settings::get_int("start_from_race_npc"), 4);
  EXPECT_EQ(eng::settings::get_int("start_from_race"), 1);
  EXPECT_TRUE(game::NUI_menu::item_showing(w.nui().elements.dead, 3));
  ASSERT_TRUE(w.shop().op_preview);
  EXPECT_EQ(w.shop().op_preview->name, "preview_knight(Clone)");
  ASSERT_FALSE(w.nui().plane_girl_text->ID.empty());
  EXPECT_EQ(w.nui().plane_girl_text->ID.front(), "PG_new_opp");
}

TEST(Shop, TheListSpringsToTheSelectionAndADragOfHalfARowSelectsTheNeighbour) {
  shop_scene w;
  w.open_settled();
  auto& list = *w.shop().shop_skins;
  const eng::object* before = w.shop().cur_skin.try_get();
  // Placing the list 40 units past the first row's rest stands for a drag. One frame is enough for
  // the selection to move on, well before the spring has centred the new row.
  list.set_anchored_position({0, w.shop().target_height(1) + 40});
  w.runner.step(1);
  EXPECT_EQ(w.shop().selected_skin, 2);
  EXPECT_NE(w.shop().cur_skin.try_get(), before) << "the preview is made again";
  EXPECT_EQ(w.shop().cur_skin->name, "preview_scout(Clone)");
  w.runner.step_seconds(1);
  EXPECT_NEAR(list.anchored_position().y, w.shop().target_height(2), 3) << "the spring centres it";

  // A label tap glides the list to that label.
  w.select(4);
  EXPECT_EQ(w.shop().selected_skin, 4);
  EXPECT_NEAR(list.anchored_position().y, w.shop().target_height(4), 3);
}

TEST(Shop, ASelectionPastEitherEndReadsNothingAndChangesNothing) {
  shop_scene w;
  w.open_settled();
  const eng::object* preview = w.shop().cur_skin.try_get();
  // The list has seven riders, so 0 and 8 are the nearest misses at each end and -3 and 100 lie
  // far outside.
  for (int k : {0, 8, -3, 100}) {
    // Written straight into the field and followed by no frame step, so the shop's own update
    // cannot change the value before the calls below meet it.
    w.shop().selected_skin = k;
    eng::color c(9, 9, 9, 9);
    EXPECT_FALSE(w.shop().label_color(k, c));
    // A reload that dropped the old preview before checking the index would leave the shop with
    // none; the same address afterwards shows that nothing was replaced.
    w.shop().reload_preview_skin();
    EXPECT_EQ(w.shop().cur_skin.try_get(), preview) << k;
    EXPECT_FALSE(shop_scene::shown(w.shop().crown_lock)) << k;
    EXPECT_FALSE(shop_scene::shown(w.shop().crown_lock_crown)) << k;
    w.shop().select_this();
    EXPECT_EQ(w.pl().current_skin, w.pl().skins_SHOP[0].GO) << k;
  }
}

TEST(Shop, ThePreviewTurnsWithItsViewAndThePromotionShowsForAnOwnedRiderWithALink) {
  shop_scene w;
  w.pl().skins_SHOP[0].promo.android_link = "https://brakmoor.example/other";
  w.pl().skins_SHOP[0].promo.name = "Skyharbor";
  w.open_settled();
  auto& spin = *w.shop()._SR_controller;
  spin.set_anchored_position({7300, 0});
  // Called by hand so that the result can be read at once. From 7300 it takes 7200, which is 20
  // times 360, so a turn read in degrees looks the same while the position stays small.
  w.shop().late_update();
  EXPECT_NEAR(spin.anchored_position().x, 100, 0.01f) << "kept near the middle";

  game::NUI_skin_promo& promo = *w.pl().skin_promo;
  EXPECT_TRUE(promo.EL->status);
  EXPECT_EQ(promo.GS->ID[3], "$Skyharbor");
  promo.press_this();
  const auto* sent = eng::fake_services::analytics().last(ev("_press_skin_promo"));
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->param("result"), "https://brakmoor.example/other");
  ASSERT_FALSE(eng::fake_services::links().opened().empty());
  EXPECT_EQ(eng::fake_services::links().opened().back(), "https://brakmoor.example/other");

  w.select(2);  // not owned
  EXPECT_FALSE(promo.EL->status);
}

// The bot as a returning player plays it: from the main menu into the shop, a look at the next rider, out
// again, and the run it starts opens on the wheel, which it spins and stops; nothing wrong is logged.
TEST(ShopAndWheelBot, TheBotVisitsTheShopFromTheMenuAndSpinsTheWheelItsRunStartsWith) {
  shop_scene w;
  w.pl().crown_UPG[3].status = true;  // "04upd_roulette"
  w.lv().start_from_wheel_of_fortune = true;
  // Capturing starts after the scene is built, so only lines logged during the bot's play are
  // judged.
  eng::log_capture logs;
  game::autoplay_bot* bot = nullptr;
  w.runner.build([&] { bot = w.pl().game_object().add_component<game::autoplay_bot>(); });
  const auto shop_open = [&] { return w.nui().shop->active_in_hierarchy(); };
  ASSERT_TRUE(w.runner.step_until(shop_open, 60 * 5)) << "the menu's shop control";
  ASSERT_TRUE(w.runner.step_until([&] { return w.shop().selected_skin == 2; }, 60 * 5)) << "the next label";
  EXPECT_TRUE(w.shop().cur_skin);
  ASSERT_TRUE(w.runner.step_until([&] { return !shop_open(); }, 60 * 5)) << "the way back";
  const auto& wheel =
      *w.nui().elements.wheel_of_fortune[0]->game_object().get_component<game::NUI_wheel_of_fortune>();
  // shot is 1 only between the stop tap and the wheel's rest, when it becomes 2, so this has to be
  // awaited before the run's start.
  ASSERT_TRUE(w.runner.step_until([&] { return wheel.shot == 1; }, 60 * 10)) << "spun and stopped";
  ASSERT_TRUE(w.runner.step_until([&] { return w.pl().controlable; }, 60 * 3)) << "the run starts";
  const auto& seen = bot->screens();
  for (const char* s : {"main", "shop", "wheel_of_fortune"})
    EXPECT_NE(std::find(seen.begin(), seen.end(), s), seen.end()) << s;
  for (const auto& l : logs.lines())
    EXPECT_TRUE(l.level != eng::log_level::error && l.level != eng::log_level::warning) << l.text;
}

}  // namespace
