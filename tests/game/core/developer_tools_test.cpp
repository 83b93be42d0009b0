// The developer tools: the panel's handlers over the main scene's real progression, the on-screen log, the
// pause's cheat overlay and keys 1 to 3; a plain start builds and shows none of it, a developer start
// opens the panel from the pause's developer button, and the bot's developer visit logs nothing wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/scenes/main_interface.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/settings/settings.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"
#include "game/core/_debug.h"
#include "game/core/autoplay_bot.h"
#include "game/core/debug_log_receiver.h"
#include "game/core/temp_progress_stat.h"
#include "game/core/tovik.h"
#include "game/road/pool.h"
#include "game/ui/NUI_elements.h"
#include "game/ui/NUI_menu.h"
#include "game/vehicles/photo.h"
#include "game/vehicles/photocam.h"
#include "tests/game/core/core_fixture.h"

namespace game {
namespace {

// Under the interface's canvas or the developer tools' own.
eng::object* under_interface(const char* name) {
  // Both roots may be missing: the interface reference can be empty and a plain start has no
  // "developer_tools" object. Each is tested before use, so a null result means that neither root
  // has the name, and tests can assert a tool's absence with it.
  const NUI_menu* n = S::NUI.try_get();
  for (eng::object* root : {n ? n->NUI_GO.try_get() : nullptr, eng::scene::find("developer_tools")})
    if (eng::transform* t = root ? root->transform.find(name) : nullptr) return &t->game_object();
  return nullptr;
}

// Runs the main scene as a first launch with the developer tools added. Each test drives the
// handlers directly on dbg, so the panel need not be opened first.
struct developer : ::testing::Test {
  core_test::main_scene m;
  _debug* dbg = nullptr;

  void SetUp() override {
    // Built with the scene, as a developer start does: the world's resets keep what the scene started with.
    m.build();
    // The tools hang on the S object, so the scene has to be built before this lookup; front() on
    // an empty result would be undefined.
    m.runner.build([] { content::build_developer_tools(*eng::scene::find_objects_of_type<S>().front()); });
    m.runner.step(1);
    eng::object* panel = under_interface("screen_debug");
    ASSERT_NE(panel, nullptr);
    // The handlers may sit below the panel's own object, hence the search through its children.
    dbg = panel->get_component_in_children<_debug>(true);
    ASSERT_NE(dbg, nullptr);
  }
};

TEST_F(developer, TheCheckpointRunStartAndCrownHandlers) {
  player& pl = m.pl();
  levels& lv = m.lv();
  dbg->set_4_x();
  dbg->set_x_3();
  // The zone and its part are stored encoded, so they are compared only after tovik::decod. Each
  // handler sets its own half: 4 from the first, 3 from the second.
  EXPECT_EQ(tovik::decod(pl.checkpoint_zone), 4);
  EXPECT_EQ(tovik::decod(pl.checkpoint_zone_part), 3);
  // Two starts are chosen in a row to show that the later one replaces the earlier: only the
  // flight flag may remain set.
  dbg->start_from_middle();
  dbg->start_from_end();
  EXPECT_TRUE(lv.start_from_flight);
  EXPECT_FALSE(lv.start_from_middle);
  EXPECT_FALSE(lv.start_from_race);
  dbg->start_from_start();
  EXPECT_FALSE(lv.start_from_flight);

  ASSERT_EQ(pl.crown_UPG.size(), 6u);
  dbg->cur_0_crowns();
  // With six upgrades the cap is 6 - 1 = 5, so ten additions are enough to run into it from any
  // count the reset leaves.
  for (int i = 0; i < 10; ++i) dbg->add_1_crown();
  EXPECT_EQ(tovik::decod(pl.crown_count), 5) << "never past the upgrades less one";

  // The gain is measured against the score found here, so the test does not depend on what the
  // scene starts with.
  const int before = tovik::decod(pl.current_score);
  dbg->add_current_score_1000();
  EXPECT_EQ(tovik::decod(pl.current_score), before + 1000);

  // Unlocking comes first so that locking has something to undo. Both loops begin at 1 because the
  // first rider is exempt from the lock.
  dbg->unlock_all_riders();
  for (std::size_t i = 1; i < pl.skins_SHOP.size(); ++i) EXPECT_TRUE(pl.skins_SHOP[i].status);
  dbg->lock_all_riders();
  EXPECT_TRUE(pl.skins_SHOP[0].status) << "the first rider is left alone";
  for (std::size_t i = 1; i < pl.skins_SHOP.size(); ++i) EXPECT_FALSE(pl.skins_SHOP[i].status);
}

// The log, the cheat overlay and the frame-rate display sit wholly inside the screen's corners.
TEST_F(developer, TheOverlaysLieInsideTheScreen) {
  const float w = static_cast<float>(eng::screen::width()), h = static_cast<float>(eng::screen::height());
  for (const char* name : {"debug_log", "temp_progress_stat", "fps"}) {
    eng::object* o = under_interface(name);
    ASSERT_NE(o, nullptr) << name;
    // An overlay may start hidden, so it is switched on and given a frame before its corners are
    // read.
    o->set_active(true);
    m.runner.step(1);
    eng::vec3 c[4];
    o->get_component<eng::rect_transform>()->get_world_corners(c);
    // All four corners are checked, edges included: an x of exactly 0 or w still counts as inside.
    for (const eng::vec3& p : c) {
      EXPECT_TRUE(p.x >= 0 && p.x <= w && p.y >= 0 && p.y <= h) << name << " at " << p.x << ", " << p.y;
    }
  }
}

TEST_F(developer, GodAndGunSwitchesToggleTheirFlagsAndLabels) {
  player& pl = m.pl();
  pl.temp_infinity_lifes = false;
  // The flag was written directly, not through the switch, so the label is refreshed by hand
  // before its text is kept for the later comparison.
  dbg->set_god_mode_txt();
  const std::string off = dbg->god_mode->text();
  EXPECT_EQ(off, "GOD MODE OFF");
  dbg->switch_god_mode();
  EXPECT_TRUE(pl.temp_infinity_lifes);
  EXPECT_EQ(dbg->god_mode->text(), "GOD MODE ON");
  dbg->switch_god_mode();
  EXPECT_FALSE(pl.temp_infinity_lifes);
  EXPECT_EQ(dbg->god_mode->text(), off);
  // The starting gun mode is not assumed: the test needs only that one switch inverts it and that
  // the label agrees with the result.
  const bool gun = pl.temp_infinity_gun;
  dbg->switch_gun_mode();
  EXPECT_NE(pl.temp_infinity_gun, gun);
  EXPECT_EQ(dbg->gun_mode->text(), pl.temp_infinity_gun ? "GUN MODE ON" : "GUN MODE OFF");
}

TEST_F(developer, HeartsStopAtThreeTheShieldRunsTenSecondsAndTheTutorialIsMarkedDone) {
  player& pl = m.pl();
  pool& po = *S::POOL;
  // Fills the row to three hearts from the pool. The search before the push keeps a heart from
  // being listed twice, whether or not add_life has already listed it; a repeat would make the
  // count reach three too early.
  while (pl.hero_lifes.size() < 3) {
    eng::object* h = po.add_life(eng::vec3(0));
    ASSERT_NE(h, nullptr);
    if (std::find(pl.hero_lifes.begin(), pl.hero_lifes.end(), eng::ref<eng::object>(h)) ==
        pl.hero_lifes.end())
      pl.hero_lifes.push_back(h);
  }
  const std::size_t n = pl.hero_lifes.size();
  dbg->add_life();
  EXPECT_EQ(pl.hero_lifes.size(), n) << "nothing past three hearts";
  dbg->shield_on();
  // Read before any frame is stepped, so the full ten seconds must still be there.
  EXPECT_EQ(pl.Hero_shield_active, 10);
  dbg->fin_education();
  EXPECT_TRUE(pl.help.main_game);
  EXPECT_TRUE(pl.help.speed_up);
  EXPECT_TRUE(pl.crown_UPG[0].status);
  // This key is not one the game writes, so its disappearance shows that clearing reaches beyond
  // the game's own keys.
  eng::settings::set_int("probe", 3);
  dbg->clear_saves();
  EXPECT_FALSE(eng::settings::has_key("probe"));
}

// Needs only a bare runner with one text object and the receiver wired to it, not the main scene.
TEST(developer_log, NewestFirstCutAtTheNextFrameAndSilentWhileDisabled) {
  eng::test_runner t;
  debug_log_receiver* rec = nullptr;
  eng::ui_text* txt = nullptr;
  t.build([&] {
    eng::object* o = eng::scene::create_object("log");
    txt = o->add_component<eng::ui_text>();
    rec = o->add_component<debug_log_receiver>();
    rec->TXT = txt;
  });
  eng::log::info("first");
  eng::log::info("second");
  // Each message is put in front and followed by a blank line, at once and without a frame
  // passing. The output field holds just the latest message, with no separators.
  EXPECT_EQ(txt->text(), "second\n\nfirst\n\n");
  EXPECT_EQ(rec->output, "second");
  eng::log::info(std::string(200, 'x'));
  t.step(1);
  // The text had grown to 200 + 2 characters on top of the 15 from the first two messages, 217 in
  // all. The next frame cuts it to 100, while output keeps the whole 200.
  EXPECT_EQ(txt->text().size(), 100u);
  rec->set_enabled(false);
  eng::log::info("unheard");
  EXPECT_EQ(rec->output, std::string(200, 'x'));
}

TEST_F(developer, TheCheatOverlayAndKeysWorkOnlyInPauseWithTheDeveloperKeysOn) {
  player& pl = m.pl();
  NUI_menu& nui = *S::NUI;
  eng::object* stat = under_interface("temp_progress_stat");
  ASSERT_NE(stat, nullptr);
  auto* txt = stat->get_component<eng::ui_text>();
  nui.pause = false;  // the scene opens on the main menu, which holds the game paused
  pl.temp_hotkeys = true;
  pl.temp_infinity_lifes = false;
  pl.upgrades.megabomb = false;
  // The developer keys are on here, so being outside pause is the one thing that can stop this
  // press. The key is released afterwards so that it is not still held when the pause begins.
  m.runner.input.key_down(eng::key_code::alpha1);
  m.runner.step(1);
  m.runner.input.key_up(eng::key_code::alpha1);
  EXPECT_FALSE(pl.temp_infinity_lifes) << "no keys outside pause";
  EXPECT_EQ(txt->text(), "");
  nui.pause = true;
  // Each key is down for one frame and up for the next, which makes two separate presses: 1 for
  // god mode, 3 for the megabomb.
  for (eng::key_code k : {eng::key_code::alpha1, eng::key_code::alpha3}) {
    m.runner.input.key_down(k);
    m.runner.step(1);
    m.runner.input.key_up(k);
    m.runner.step(1);
  }
  EXPECT_TRUE(pl.temp_infinity_lifes);
  EXPECT_TRUE(pl.upgrades.megabomb);
  EXPECT_NE(txt->text().find("\n(1)god: True"), std::string::npos) << txt->text();
  EXPECT_NE(txt->text().find("\n  fx_megabomb True"), std::string::npos);
  // The game is still paused, so the text can empty only because the developer keys went off.
  pl.temp_hotkeys = false;
  m.runner.step(1);
  EXPECT_EQ(txt->text(), "") << "empty once the developer keys are off";
  nui.pause = false;
}

TEST(developer_start, APlainStartHasNoPanelNoLogNoKeysAndNoDeveloperButton) {
  core_test::main_scene m;
  m.start();
  EXPECT_EQ(under_interface("screen_debug"), nullptr);
  EXPECT_EQ(under_interface("debug_log"), nullptr);
  // Searched by type, so the overlay would be found under whatever name or parent it had.
  EXPECT_TRUE(eng::scene::find_objects_of_type<temp_progress_stat>().empty());
  EXPECT_FALSE(m.pl().temp_hotkeys);
  EXPECT_FALSE(m.pl().temp_pause_debug);
  S::NUI->pause_game();
  m.runner.step(30);
  // The button exists in a plain start too; what hides it is its own active flag, which is why
  // active_self is read and not the state inherited from its parents.
  const NUI_elements* dev = S::NUI->elements.pause[8].try_get();
  ASSERT_NE(dev, nullptr);
  EXPECT_FALSE(dev->game_object().active_self()) << "the developer button stays hidden";
  S::NUI->unpause_game();
}

// The pause shows the latest photo on a card drawn over the menus; the developer panel opened from that
// pause lies over the card, so a finger on the card's place reaches the panel.
TEST(developer_start, ThePanelLiesOverThePausesPhotoCard) {
  eng::test_runner runner(5);
  core_test::load_as_returning_player(runner);
  // The helper returns right after its second load with no frame stepped, so the tools and the
  // flag are in place before the scene's first frame.
  runner.build([] {
    content::build_developer_tools(*eng::scene::find_objects_of_type<S>().front());
    S::PL->temp_pause_debug = true;
  });
  runner.step(120);  // the main menu settles
  photocam& pc = *S::PC;
  // Set by hand so that the pause has a card to show without a photo being taken in play.
  pc.have_photo = true;
  S::NUI->pause_game();
  runner.step(60);
  const photo* card = pc.P.try_get();
  ASSERT_NE(card, nullptr);
  const auto* face = card->photoT.try_get() ? card->photoT->get_component<eng::rect_transform>() : nullptr;
  ASSERT_TRUE(face && face->game_object().active_in_hierarchy()) << "the pause shows the card";
  eng::vec3 c[4];
  face->get_world_corners(c);
  // Corners 0 and 2 are diagonal, so their average is the card's centre: (100, 50) and (300, 250)
  // would give (200, 150).
  const eng::vec2 mid((c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2);
  // The first ray proves that the card is what a finger meets before the panel opens. Without it,
  // the second ray at the same point would not show that the panel covers anything.
  const eng::ui_graphic* hit = eng::ui_system::get().raycast(mid);
  ASSERT_NE(hit, nullptr);
  EXPECT_TRUE(hit->game_object().transform.is_child_of(&face->game_object().transform)) << "card on top";

  eng::object* dev = nullptr;
  for (eng::ui_button* b : eng::scene::find_objects_of_type<eng::ui_button>())
    if (b->game_object().name == "developer") dev = &b->game_object();
  ASSERT_TRUE(dev && dev->active_in_hierarchy()) << "the pause shows the developer button";
  // The click is invoked directly, so this step does not depend on what lies over the button.
  dev->get_component<eng::ui_button>()->on_click.invoke();
  runner.step(2);
  eng::object* panel = under_interface("screen_debug");
  ASSERT_TRUE(panel && panel->active_in_hierarchy());
  hit = eng::ui_system::get().raycast(mid);
  ASSERT_NE(hit, nullptr);
  EXPECT_TRUE(hit->game_object().transform.is_child_of(&panel->transform))
      << "the panel covers the card, hit " << hit->game_object().name;
  S::NUI->unpause_game();
}

// As a developer start makes it, for a returning player and in a fresh player's first run (whose pause
// control a plain start hides until the tutorial is done): the developer button shows in pause and opens
// the panel, whose close control puts it away; the bot's visit through them logs nothing wrong.
TEST(developer_start, TheDeveloperButtonOpensThePanelAndTheBotsVisitLogsNothingWrong) {
  for (const bool first_run : {false, true}) {
    SCOPED_TRACE(first_run ? "first run" : "returning player");
    eng::test_runner runner(5);
    // Capturing starts before the scene is loaded, so warnings from loading and building count as
    // well as those from the bot's run.
    eng::log_capture logs;
    if (first_run) {
      content::register_main_game_scene();
      ASSERT_TRUE(runner.load("main_game_scene"));
    } else {
      core_test::load_as_returning_player(runner);
    }
    runner.build([] {
      content::build_developer_tools(*eng::scene::find_objects_of_type<S>().front());
      S::PL->temp_pause_debug = true;
      S::PL->temp_hotkeys = true;
    });
    runner.step(1);
    // The first frame has loaded the stored settings, so this confirms which player the pass
    // really has. It also shows that the flags stored by the returning pass do not carry over into
    // the first run.
    EXPECT_EQ(S::PL->help.main_game, !first_run);

    autoplay_bot* bot = nullptr;
    runner.build([&] {
      bot = S::PL->game_object().add_component<autoplay_bot>();
      bot->visit_developer_panel = true;
    });
    // The bot records the name of each screen it visits, so the wait looks through that record and
    // cannot miss a panel that was open only briefly.
    ASSERT_TRUE(runner.step_until(
        [&] {
          return std::find(bot->screens().begin(), bot->screens().end(), "developer_panel") !=
                 bot->screens().end();
        },
        60 * 60))
        << "the bot pauses in the run and opens the panel from the developer button";
    // For the returning player this holds trivially; in the first run it shows that the visit came
    // before the tutorial was done.
    EXPECT_FALSE(S::PL->help.main_game && first_run) << "still in the first run";
    EXPECT_NE(std::find(bot->screens().begin(), bot->screens().end(), "pause"), bot->screens().end());
    EXPECT_TRUE(runner.step_until([] { return !under_interface("screen_debug")->active_self(); }, 60 * 5))
        << "it closes the panel";
    EXPECT_TRUE(runner.step_until([] { return !S::NUI->pause; }, 60 * 10)) << "and plays on";
    // 1800 frames, thirty seconds of play, give the bot time to open the panel again if it were
    // going to.
    runner.step(60 * 30);
    EXPECT_FALSE(under_interface("screen_debug")->active_self()) << "once only";
    for (const auto& l : logs.lines())
      EXPECT_TRUE(l.level != eng::log_level::error && l.level != eng::log_level::warning) << l.text;
  }
}

}  // namespace
}  // namespace game
