// The screen controller on the released main scene: what every opener shows, the first-screen choice
// with the promotion and the rating prompt, the first-run start, erasing all progress, game time and
// pause, the back key, the banner and multi-touch.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "content/scenes/main_game_scene.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/settings/settings.h"
#include "engine/test/test_runner.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_system.h"
#include "game/core/S.h"
#include "game/core/_save_load.h"
#include "game/core/get_string.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/missions/mt00_tavern.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/ui/NUI_elements.h"
#include "game/ui/NUI_kiwi.h"
#include "game/ui/NUI_menu.h"
#include "game/ui/zone_lable.h"
#include "game/vehicles/bike.h"
#include "game/vehicles/photo.h"
#include "game/vehicles/photocam.h"

namespace {

using game::NUI_menu;
using game::tovik;
using names = std::set<std::string>;

// The main scene of a player past the first run, with the tavern's own first screen out of the way.
struct screens {
  eng::test_runner runner{3};
  // The scene is stepped once before the flags are written, as pl() dereferences the global player
  // pointer, which must be set by then. The flags go in before the next 60 frames so that those
  // already run as for a player past the first run. The tavern is switched off after them, so its
  // updates cannot open a screen over the one under test.
  explicit screens(bool tutorial_done = true) {
    runner.build(content::build_main_game_scene);
    runner.step(1);
    pl().help.main_game = tutorial_done;
    pl().help.language = pl().help.main_start = true;
    runner.step(60);
    if (auto* t = tavern()) t->set_enabled(false);
    nui().elements_close_all();
    runner.step(30);
  }
  static NUI_menu& nui() { return *game::S::NUI; }
  static game::player& pl() { return *game::S::PL; }
  static game::levels& lv() { return *game::S::LVLS; }
  // Gives null when the current mission is of another kind. The tests use that to tell whether the
  // run has left the tavern, so a null result is an ordinary answer here.
  static game::mt00_tavern* tavern() {
    return game::levels::kind_of<game::mt00_tavern>(lv().current_mission);
  }
  // The lists with an element wanted shown on an active object.
  static names shown() {
    // A list and its name are matched by index alone, so all_lists() and list_names() must keep
    // the same order. The result is a set: the order in which screens opened does not matter, but
    // one extra open list makes a comparison fail.
    names out;
    const auto lists = nui().all_lists();
    for (std::size_t i = 0; i < lists.size(); ++i)
      if (NUI_menu::list_shown(*lists[i])) out.insert(NUI_menu::list_names()[i]);
    return out;
  }
  static bool item(const NUI_menu::element_list& l, std::size_t i) { return NUI_menu::item_showing(l, i); }
  // Back to a silent screen: a held guide line stays over any screen until someone clears her.
  void reset() {
    nui().clear_plane_girl();
    nui().elements_close_all();
    nui().close_menu();
    nui().pause = false;
    // Both the requested and the applied scale are put back. With only the request restored, the
    // applied one would climb from 0 at 2.5 per second, and a case that stopped the game would
    // reach into the next one.
    nui().time_scale = 1;
    nui().time_scaleGO = 1;
    eng::time::set_time_scale(1);
    runner.step(30);
  }
  // The key is held for one frame and let go in the next, so a second call counts as a new press.
  // One call therefore uses up two frames.
  void back_key() {
    runner.input.key_down(eng::key_code::escape);
    runner.step(1);
    runner.input.key_up(eng::key_code::escape);
    runner.step(1);
  }
};

TEST(Screens, EveryOpenerShowsItsListsAndNothingElse) {
  screens s;
  auto& E = s.nui().elements;
  // The detail check covers what the set of lists cannot tell: which items of a list are up, and
  // whether the game is paused or stopped. Two openers may share a list and differ only there, as
  // the two rating screens do.
  struct row {
    const char* name;
    std::function<void()> open;
    names lists;
    std::function<bool()> detail;
  };
  NUI_menu& n = s.nui();
  // Items are checked by their index in the scene's lists, so reordering a list in the scene
  // changes what these rows look at. The openers run on one shared scene, one after another, with
  // the screen cleared between them.
  const std::vector<row> rows{
      {"open_game",
       [&] { n.open_game(); },
       {"game"},
       [&] { return screens::item(E.game, 0) && screens::item(E.game, 1) && !screens::item(E.game, 2); }},
      {"auto_open_menu",
       [&] { n.auto_open_menu(); },
       {"main"},
       [&] { return screens::item(E.main, 7) && !E.main[4]->game_object().active_self(); }},
      {"open_rate_menu1",
       [&] { n.open_rate_menu1(); },
       {"rate_menu", "plane_girl"},
       [&] { return screens::item(E.rate_menu, 2) && !screens::item(E.rate_menu, 3); }},
      {"open_rate_menu2",
       [&] { n.open_rate_menu2(); },
       {"rate_menu"},
       [&] { return screens::item(E.rate_menu, 5) && !screens::item(E.rate_menu, 1); }},
      {"open_exit_game", [&] { n.open_exit_game(); }, {"exit_game", "plane_girl"}, [&] { return n.pause; }},
      {"open_shop",
       [&] { n.open_shop(); },
       {"shop"},
       [&] { return n.pause && eng::time::time_scale() == 0; }},
      {"open_life_screen",
       [&] { n.open_life_screen(); },
       {"life"},
       [&] { return screens::item(E.life, 0) && !screens::item(E.life, 1) && n.time_scale == 0; }},
      {"open_dead_screen", [&] { n.open_dead_screen(); }, {"dead"}, [&] { return screens::item(E.dead, 1); }},
      {"open_crown_screen",
       [&] { n.open_crown_screen(); },
       {"crown_screen"},
       [&] { return !screens::item(E.crown_screen, 3); }},
      {"open_lang", [&] { n.open_lang(); }, {"lang", "plane_girl"}, [&] { return n.pause; }},
      {"open_main_start", [&] { n.open_main_start(); }, {"main_start"}, [&] { return !n.pause; }},
      {"open_credits", [&] { n.open_credits(); }, {"credits"}, [&] { return !screens::item(E.credits, 6); }},
      {"open_airbox", [&] { n.open_airbox(); }, {"airbox"}, [] { return true; }},
      {"open_how2play", [&] { n.open_how2play(); }, {"how2play"}, [] { return true; }},
      {"open_pause_confirm",
       [&] { n.open_pause_confirm(); },
       {"pause_confirm", "plane_girl"},
       [] { return true; }},
      {"open_clear_all_saves",
       [&] { n.open_clear_all_saves(); },
       {"clear_all_saves", "plane_girl"},
       [] { return true; }},
      {"open_promo", [&] { n.open_promo(); }, {"promo"}, [] { return true; }},
      {"pause_game",
       [&] { n.pause_game(); },
       {"pause"},
       [&] {
         return n.pause && screens::item(E.pause, 2) && !screens::item(E.pause, 7) &&
                !screens::item(E.pause, 8);
       }},
      // The wheel's first opening has the guide explain it.
      {"open_elements(wheel)",
       [&] { n.open_elements(E.wheel_of_fortune); },
       {"plane_girl", "wheel_of_fortune"},
       [] { return true; }},
  };
  for (const row& r : rows) {
    r.open();
    // The frame after the opener lets the menu's own update run, so the lists are compared as they
    // stand once that update has had its say.
    s.runner.step(1);
    EXPECT_EQ(screens::shown(), r.lists) << r.name;
    EXPECT_TRUE(r.detail()) << r.name;
    s.reset();
  }
}

// A stored countdown wins over the scene's value: stored 2 over scene 0 opens the promotion and
// leaves 1, while stored 0 over scene 3 keeps it shut. Without a stored key the scene's value
// counts, so 1 opens it and stores 0.
TEST(Screens, ThePromotionCountsDownOncePerRunAndIsStored) {
  struct row {
    bool stored;
    int stored_value, scene_value;
    bool promo_opens;
    int left;
  };
  for (row r : {row{true, 2, 0, true, 1}, row{false, 0, 0, false, 0}, row{false, 0, 1, true, 0},
                row{true, 0, 3, false, 0}}) {
    // A new scene for each row is needed because the first row leaves 1 in the store. The second
    // row expects no promotion, which only holds if that value is gone.
    screens s;
    if (r.stored) eng::settings::set_int("promo_shows", r.stored_value);
    s.nui().promo_showen = false;
    s.nui().promo_shows = r.scene_value;
    s.nui().auto_open_menu();
    s.runner.step(1);
    EXPECT_EQ(screens::shown().count("promo"), r.promo_opens ? 1u : 0u)
        << r.stored_value << " " << r.scene_value;
    EXPECT_EQ(screens::shown().count("main"), r.promo_opens ? 0u : 1u);
    // The stored value is compared only where the promotion opened, since a row that goes straight
    // to the main menu makes no claim about what is written.
    if (r.promo_opens) {
      EXPECT_EQ(eng::settings::get_int("promo_shows"), r.left);
    }
    // In the first row the store still holds 1 at this point, so the countdown alone would allow
    // another showing. The main menu comes up because the promotion has already had its turn in
    // this run.
    s.nui().auto_open_menu();
    s.runner.step(1);
    EXPECT_EQ(screens::shown(), names{"main"}) << "the next call shows the main menu";
  }
}

TEST(Screens, TheRatingPromptOpensOnlyWhenEveryConditionHolds) {
  // Each row after the first starts from a state in which the prompt opens and spoils a single
  // condition. A failing row thus points at the condition named in its text.
  struct row {
    const char* why;
    std::function<void(game::player&, game::levels&)> change;
    bool opens;
  };
  const std::vector<row> rows{
      {"all hold", [](game::player&, game::levels&) {}, true},
      {"rated", [](game::player& p, game::levels&) { p.rate.rated = true; }, false},
      {"later", [](game::player& p, game::levels&) { p.rate.later = true; }, false},
      {"offered already", [](game::player& p, game::levels&) { p.rate.rate_offer = true; }, false},
      {"too few runs", [](game::player& p, game::levels&) { p.rate.rate_wait = p.rate.rate_wait_max - 1; },
       false},
      {"race start", [](game::player&, game::levels& l) { l.start_from_race = true; }, false},
      {"new rider", [](game::player&, game::levels& l) { l.start_from_new_npc = true; }, false},
      {"first run", [](game::player& p, game::levels&) { p.help.main_game = false; }, false},
      {"zone 1 part 1", [](game::player& p, game::levels&) { p.checkpoint_zone_part = tovik::cod(1); },
       false},
  };
  for (const row& r : rows) {
    screens s;
    game::player& p = screens::pl();
    // This is the state in which the prompt may open: past zone 1 part 1, with the wait at its
    // maximum. The row's change must come after it, or these lines would overwrite the spoiled
    // value. One run fewer than the maximum is already too few.
    p.checkpoint_zone = tovik::cod(1);
    p.checkpoint_zone_part = tovik::cod(2);
    p.rate.rate_wait = p.rate.rate_wait_max;
    r.change(p, screens::lv());
    // Marks the promotion as already shown, so that it cannot take the first screen and hide the
    // outcome of the rating conditions.
    s.nui().promo_showen = true;
    s.nui().auto_open_menu();
    s.runner.step(1);
    // Item 1 is checked instead of the list's name, because the second rating screen uses the same
    // list with that item hidden.
    EXPECT_EQ(screens::item(s.nui().elements.rate_menu, 1), r.opens) << r.why;
    if (r.opens) {
      // Opening the prompt records the offer and sets the wait back to 0, so two of the conditions
      // stop holding as soon as it has been shown.
      EXPECT_TRUE(p.rate.rate_offer);
      EXPECT_EQ(p.rate.rate_wait, 0);
    }
  }
}

TEST(Screens, TheFirstRunStartPlacesItsWallsAndTheGraveAndStartsTheIntro) {
  screens s;
  game::pool& po = *game::S::POOL;
  const std::size_t before = po.walls.empty() ? 0 : po.walls.size();
  // Eight places are looked for below, so the pool must hold at least eight walls. The test stops
  // here if it does not, instead of reporting eight separate misses.
  ASSERT_GE(before, 8u);
  if (!po.help_BM_grave) {  // the grave's look comes with the tavern's intro
    s.runner.build([&] { po.help_BM_grave = eng::scene::create_object("help_BM_grave"); });
    po.help_BM_grave->set_active(false);
  }
  // The game is stopped and paused first, so that the running state checked below must come from
  // open_main_start() itself.
  eng::time::set_time_scale(0);
  s.nui().pause = true;
  s.nui().open_main_start();
  EXPECT_FALSE(s.nui().pause);
  EXPECT_EQ(eng::time::time_scale(), 1);
  EXPECT_EQ(screens::lv().water_border, 4.5f);
  EXPECT_EQ(screens::lv().water_border_phase, 0.01f);
  const eng::vec3 want[8] = {{1.55f, 0, -5.15f}, {6.67f, 0, 7.31f},  {-3.6f, 0, 2.39f}, {3.21f, 0, 6.76f},
                             {5.25f, 0, -8.98f}, {11.78f, 0, -5.2f}, {8.92f, 0, 5.28f}, {-0.39f, 0, -3.54f}};
  // Any wall of the pool may stand in any of the places, so the order in which they are handed out
  // is free. It has to be active and within 0.001 of the spot, and an idle wall that happens to
  // lie there does not count. The spots are far apart, so one wall cannot satisfy two of them.
  for (const eng::vec3& w : want) {
    bool found = false;
    for (const auto& r : po.walls)
      if (const eng::object* o = r.try_get();
          o && o->active_self() && eng::mathf::distance(o->transform.position(), w) < 1e-3f)
        found = true;
    EXPECT_TRUE(found) << w.x << " " << w.z;
  }
  EXPECT_TRUE(po.help_BM_grave->active_self());
  ASSERT_NE(screens::tavern(), nullptr);
  EXPECT_EQ(screens::tavern()->help_mission_progress, 1);
}

TEST(Screens, ErasingAllProgressStoresTheFirstLaunchValuesAndTheGamePlaysOn) {
  screens s;
  game::player& p = screens::pl();
  game::levels& l = screens::lv();
  // The values are set away from a new player's and then saved, so the erase has a filled store to
  // overwrite. Without the save, the checks below could pass on keys that had never held progress.
  p.crown_count = tovik::cod(4);
  p.max_score = tovik::cod(900);
  p.score_lvl = tovik::cod(3);
  p.checkpoint_zone = tovik::cod(3);
  p.help.first_shot_place = true;
  p.help.mt01_first = true;
  p.enable_music = false;
  p.full_resolution = false;
  p.crown_UPG[2].status = true;
  p.skins_SHOP[3].status = true;
  p.current_skin = p.skins_SHOP[3].GO;
  p.rate.rated = true;
  p.rate.rate_wait_max = 3;
  l.start_from_race = true;
  eng::settings::set_int("promo_shows", 4);
  game::S::SL->save_all();

  s.nui().clear_all_saves();
  s.runner.step(1);
  struct row {
    const char* key;
    int value;
  };
  // The default of -1 tells a missing key from a stored 0, so the erase must write these keys and
  // not merely remove them. Counters are compared in their encoded form, and zone, zone part and
  // score level restart at 1 instead of 0. The values of first_shot_place and full_resolution
  // match what was set above, while enable_music goes from off back to on.
  for (row r :
       {row{"crown_count", tovik::cod(0)}, row{"max_score", tovik::cod(0)}, row{"score_lvl", tovik::cod(1)},
        row{"total_score", tovik::cod(0)}, row{"checkpoint_zone", tovik::cod(1)},
        row{"checkpoint_zone_part", tovik::cod(1)}, row{"main_game", 0}, row{"language", 0},
        row{"mt01_first", 0}, row{"first_shot_place", 1}, row{"enable_music", 1}, row{"enable_sound", 1},
        row{"full_resolution", 0}, row{"start_from_race", 0}, row{"03upd_lifeX2", 0}})
    EXPECT_EQ(eng::settings::get_int(r.key, -1), r.value) << r.key;
  EXPECT_FALSE(eng::settings::has_key("promo_shows")) << "the promotion countdown goes with the store";
  // The live player must change as well as the store, because play goes on with the same objects.
  // The worn skin returns to the first one, the bought skin is locked again and the rating wait
  // goes from 3 back to 15.
  EXPECT_EQ(p.current_skin, p.skins_SHOP[0].GO);
  EXPECT_FALSE(p.skins_SHOP[3].status);
  EXPECT_EQ(p.rate.rate_wait_max, 15);
  EXPECT_TRUE(l.missions_order.empty() || game::levels::kind_of<game::mt00_tavern>(l.current_mission));
  // Playable without a restart: the tavern runs and asks for the language again.
  s.runner.step(60);
  EXPECT_NE(screens::tavern(), nullptr);
  EXPECT_TRUE(screens::shown().count("lang"));
}

TEST(GameTime, TheAppliedScaleEasesPausesAndSlowsAsTheMenuAsks) {
  screens s;
  NUI_menu& n = s.nui();
  // The menu holds a requested scale and eases the applied one towards it. One frame takes off 2.5
  // / 60, about 0.0417, giving 0.9583, and the fixed step shrinks along with it to about 0.0192.
  n.time_scale = 0.2f;
  s.runner.step(1);
  EXPECT_NEAR(n.time_scaleGO, 1 - 2.5f / 60, 1e-5f) << "2.5 per unscaled second";
  EXPECT_NEAR(eng::time::fixed_delta_time(), 0.02f * n.time_scaleGO, 1e-6f);
  // This makes 20 frames in all. The way from 1 to 0.2 takes 0.32 s, or 19.2 frames, so the last
  // frame must stop at 0.2 and not run past it.
  s.runner.step(19);
  EXPECT_NEAR(n.time_scaleGO, 0.2f, 1e-5f) << "1 to 0.2 in 0.32 s";
  n.pause = true;
  const float fixed = eng::time::fixed_delta_time();
  s.runner.step(3);
  EXPECT_EQ(eng::time::time_scale(), 0) << "a pause applies 0";
  EXPECT_EQ(eng::time::fixed_delta_time(), fixed) << "and leaves the fixed step alone";
  n.pause = false;
  n.time_scale = 1;
  // The way back up needs 20 frames and gets 40. The exact comparison with 1 shows that the easing
  // stops at its target.
  s.runner.step(40);
  EXPECT_EQ(n.time_scaleGO, 1);
  // Slow motion: a request of 1 lasts 2 s and its end restores 1, over a 0 asked meanwhile.
  n.slomo_timer = 1;
  s.runner.step(30);
  EXPECT_EQ(n.time_scale, 0.2f);
  n.time_scale = 0;  // the life screen during slow motion
  // With the 30 frames before it this makes 118, just short of the 120 that 2 s take, so the timer
  // is still above 0. The requested 0 has been overwritten with 0.2 in the meantime. Three more
  // frames pass the end and restore 1.
  s.runner.step(88);
  EXPECT_GT(n.slomo_timer, 0);
  EXPECT_EQ(n.time_scale, 0.2f);
  s.runner.step(3);
  EXPECT_LE(n.slomo_timer, 0);
  EXPECT_EQ(n.time_scale, 1);
}

TEST(GameTime, ResumingHoldsTheGameForAThirdOfASecondThenOpensTheHeadsUp) {
  screens s;
  NUI_menu& n = s.nui();
  n.pause_game();
  s.runner.step(2);
  EXPECT_EQ(eng::time::time_scale(), 0);
  // The pause flag stays set during the hold, so anything that asks whether the game is paused
  // still gets yes until the hold is over.
  n.unpause_game();
  s.runner.step(20);  // 0.33 s: still within 0.35 s
  EXPECT_TRUE(n.pause);
  EXPECT_EQ(eng::time::time_scale(), 0);
  // The total is now 22 frames, or 0.37 s, just past the hold. The scale is already a full 1: the
  // return is not eased, which from 0 would take another 0.4 s.
  s.runner.step(2);
  EXPECT_FALSE(n.pause);
  EXPECT_EQ(eng::time::time_scale(), 1);
  EXPECT_TRUE(screens::shown().count("game"));
}

TEST(BackKey, RoutesByTheScreenThatIsUp) {
  struct row {
    const char* screen;
    std::function<void(NUI_menu&)> open;
    names after;
    bool paused_after;
  };
  // The language and crown screens are expected unchanged, which means the key does nothing on
  // them. The exit dialog comes up paused over a run or a pause but unpaused over the main menu.
  const std::vector<row> rows{
      {"run", [](NUI_menu& n) { n.open_game(); }, {"exit_game", "plane_girl"}, true},
      {"main menu", [](NUI_menu& n) { n.auto_open_menu(); }, {"exit_game", "plane_girl"}, false},
      {"pause", [](NUI_menu& n) { n.pause_game(); }, {"exit_game", "plane_girl"}, true},
      {"shop", [](NUI_menu& n) { n.open_shop(); }, {"main"}, false},
      {"journal", [](NUI_menu& n) { n.open_airbox(); }, {"main"}, false},
      {"language", [](NUI_menu& n) { n.open_lang(); }, {"lang", "plane_girl"}, true},
      {"crown screen", [](NUI_menu& n) { n.open_crown_screen(); }, {"crown_screen"}, false},
  };
  for (const row& r : rows) {
    screens s;
    // With the promotion marked as shown, opening the menu leads to the main list. Otherwise the
    // promotion could stand in its place.
    s.nui().promo_showen = true;
    r.open(s.nui());
    // The screen gets 40 frames to finish growing, because a back press on a screen that is still
    // growing can be ignored, as the exit dialog shows in the next test.
    s.runner.step(40);
    s.back_key();
    EXPECT_EQ(screens::shown(), r.after) << r.screen;
    EXPECT_EQ(s.nui().pause, r.paused_after) << r.screen;
  }
}

TEST(BackKey, ASecondPressOnTheFullyShownDialogGoesBackToTheRun) {
  screens s;
  s.nui().open_game();
  s.runner.step(30);
  s.back_key();
  s.back_key();  // the dialog is still growing: nothing
  EXPECT_TRUE(screens::shown().count("exit_game"));
  s.runner.step(40);
  s.back_key();
  // The run does not have to be back at the press itself. These 40 frames, about 0.67 s, leave
  // room for the dialog to close and for a delayed resume.
  s.runner.step(40);
  EXPECT_EQ(screens::shown(), names{"game"});
  EXPECT_FALSE(s.nui().pause);
  // Confirming quits.
  eng::application::clear_quit_request();
  s.nui().old_element = "main_menu";
  s.nui().exit_game(true);
  EXPECT_TRUE(eng::application::quit_requested());
  eng::application::clear_quit_request();
}

// Each call replaces the whole key list, so no part of the previous banner may remain. Entries
// with a leading $ carry their text directly, such as $3-2 for zone 3 part 2, while the others
// name strings.
TEST(Banner, KeyListsPerCall) {
  screens s;
  game::zone_lable& zl = *game::S::ZL;
  game::player& p = screens::pl();
  p.current_zone = tovik::cod(3);
  p.current_zone_part = tovik::cod(2);
  // With no crowns the level line reads 1, so the level shown is one more than the crown count.
  p.crown_count = tovik::cod(0);
  using keys = std::vector<std::string>;
  zl.print_zone_number();
  EXPECT_EQ(zl.keys(), (keys{"$<size=45>", "zone_lable", "$</size>", "n>", "$3-2"}));
  zl.print_check_point();
  EXPECT_EQ(zl.keys(), (keys{"$<size=45>", "checkpoint_lable", "$</size>"}));
  zl.race_start();
  EXPECT_EQ(zl.keys(), (keys{"$<size=45>", "start_race_lable1", "$</size>", "n>", "start_race_lable2"}));
  zl.race_timer(0);
  EXPECT_EQ(zl.keys(), (keys{"start_race_GO"}));
  zl.race_timer(3);
  EXPECT_EQ(zl.keys(), (keys{"$3"}));
  zl.race_final(true);
  EXPECT_EQ(zl.keys(), (keys{"win_race"}));
  // A lost race leaves the list empty, which also shows that the win_race key of the call before
  // is taken away.
  zl.race_final(false);
  EXPECT_TRUE(zl.keys().empty());
  zl.print_train_lable();
  EXPECT_EQ(zl.keys(), (keys{"$<size=45>", "train_lable", "$</size>", "n>", "lvl_lable", "$1"}));
  zl.print_general_lable();
  EXPECT_EQ(zl.keys(), (keys{"$<size=45>", "king_lable", "$</size>", "n>", "lvl_lable", "$1"}));
  // The highest crown index is one below the size of the upgrade table. At that count the level
  // line is dropped, and the general's banner changes its key from king_lable to general_lable.
  p.crown_count = tovik::cod(static_cast<int>(p.crown_UPG.size()) - 1);
  zl.print_duel_lable();
  EXPECT_EQ(zl.keys(), (keys{"$<size=45>", "duel_lable", "$</size>"})) << "no level line at the last crowns";
  zl.print_general_lable();
  EXPECT_EQ(zl.keys(), (keys{"$<size=45>", "general_lable", "$</size>"}));
}

TEST(Banner, ShowsAfterAQuarterSecondForThreeAndIsCutShortAtTheTavern) {
  screens s;
  game::zone_lable& zl = *game::S::ZL;
  ASSERT_NE(screens::tavern(), nullptr);
  zl.print_check_point();
  // This is 0.75 s after the call and the next step brings it to 1.08 s. A phase of 1 or more
  // means the banner is over.
  s.runner.step(45);
  EXPECT_GE(zl.phase, 0.9f) << "past 0.15 it jumps to 0.9";
  s.runner.step(20);
  EXPECT_GE(zl.phase, 1) << "at the tavern it ends after about 1 s";

  // On the road: the run started.
  screens::pl().leave_tavern();
  // The mission needs a few frames to change after the player leaves. The check that follows must
  // stop the test if the tavern is still current, since the banner would then be cut short and the
  // times below would not apply.
  s.runner.step(5);
  ASSERT_EQ(screens::tavern(), nullptr);
  zl.print_check_point();
  s.runner.step(16);  // 0.27 s
  EXPECT_FALSE(zl.top->active_self()) << "waiting";
  s.runner.step(3);
  EXPECT_TRUE(zl.top->active_self()) << "about 0.29 s after it was set";
  // Adds up to 179 frames, or 2.98 s since the call, when the banner must still be running. With
  // 12 more it is 3.18 s, past the end at about 3.1 s.
  s.runner.step(60 * 2 + 40);  // 3 s
  EXPECT_LT(zl.phase, 1);
  s.runner.step(12);
  EXPECT_GE(zl.phase, 1) << "about 3.1 s after it was set";
  EXPECT_FALSE(zl.top->active_self());
}

TEST(Banner, ProtectsTheHeroOnlyForItsProtectingCallsAndNeverStartsOverTheRunEnd) {
  screens s;
  screens::pl().leave_tavern();
  s.runner.step(5);
  game::zone_lable& zl = *game::S::ZL;
  game::bike& v = *screens::pl().Hero_bike;
  // Cleared so that any protection seen afterwards comes from the banner calls and not from the
  // start of the run.
  v.god_culldown = 0;
  zl.print_check_point();
  EXPECT_EQ(v.god_culldown, 0) << "a checkpoint does not protect";
  zl.print_zone_number();
  EXPECT_EQ(v.god_culldown, 1) << "a new zone part protects for 2.5 s";
  // Five seconds let the zone banner run out, so its phase is already 1 or more. The check below
  // then shows that the refused call did not start it again.
  s.runner.step(300);
  const auto& dead = s.nui().elements.dead;
  // Only the item that open_dead_screen() shows is switched on. That is enough to hold the banner
  // back, without the rest of the run-end screen.
  dead[1]->game_object().set_active(true);
  zl.print_check_point();
  EXPECT_GE(zl.phase, 1) << "no banner over the run-end screen";
}

TEST(MultiTouch, IsOnExactlyWhileTheHeroIsControllable) {
  screens s;
  // Going on, off and on again checks both directions, so a setting that only ever switches one
  // way would fail. The frame in between is when the flag is carried over to the input.
  for (bool c : {true, false, true}) {
    screens::pl().controlable = c;
    s.runner.step(1);
    EXPECT_EQ(eng::input::multi_touch_enabled(), c);
  }
}

// Mended: the shop and the crown screen's close touched the hero's vehicle without a hero on the road.
TEST(Screens, ShopAndCloseControlsWorkWithNoHeroVehicle) {
  screens s;
  game::player& p = screens::pl();
  // The vehicle goes first, and only if there is one. The three references are then emptied, so
  // the menu finds no hero at all instead of a destroyed one.
  if (eng::object* v = p.HeroBikeT.try_get()) eng::scene::destroy(v);
  eng::scene::destroy(p.Hero.try_get());
  p.Hero = nullptr;
  p.Hero_bike = nullptr;
  p.HeroBikeT = nullptr;
  s.runner.step(1);
  screens::lv().last_mission = screens::lv().current_mission;  // mid-run: close_shop resumes
  s.nui().open_shop();
  s.nui().close_shop();
  s.nui().close_btn();
  s.runner.step(2);
  EXPECT_TRUE(screens::shown().count("game"));
}

}  // namespace

namespace {

// How long (unscaled seconds at 60 frames a second) a one-line call keeps the guide speaking.
float spoken_for(screens& s, NUI_menu::_plane_girl_mode m) {
  s.nui().call_plane_girl({"kiwi_lets_rock"}, m, game::NUI_kiwi::_Atype::smile);
  int frames = 0;
  while (s.nui().plane_girl_timer > 0 && frames < 600) {
    s.runner.step(1);
    ++frames;
  }
  return static_cast<float>(frames) / 60.0f;
}

}  // namespace

TEST(Guide, EachModeKeepsALineForItsTimeLessTheLastTenth) {
  screens s;
  using M = NUI_menu::_plane_girl_mode;
  for (auto [m, want] :
       {std::pair{M::online_message, 3.9f}, {M::online_short, 1.4f}, {M::online_midle, 2.65f}}) {
    // The margin of 0.05 s is three frames at 60 a second, which is far smaller than the gaps
    // between the three modes.
    EXPECT_NEAR(spoken_for(s, m), want, 0.05f) << static_cast<int>(m);
    s.reset();
  }
  // A held line never ends by itself; the face takes the mood asked for.
  s.nui().call_plane_girl_str("kiwi_lets_rock", M::online_hold, game::NUI_kiwi::_Atype::ooy);
  // Ten seconds is more than twice the longest timed line, so a held line that had a time limit
  // like the others would have ended by now.
  s.runner.step(600);
  EXPECT_GT(s.nui().plane_girl_timer, 0);
  EXPECT_TRUE(screens::item(s.nui().elements.plane_girl, 1));
  EXPECT_EQ(s.nui().kiwi->Canim, 4);
}

TEST(Guide, TheCallersListIsCopiedAndTwoLinesFollowEachOther) {
  screens s;
  std::vector<std::string> keys{"kiwi_lets_rock", "kiwi_master"};
  s.nui().call_plane_girl(keys, NUI_menu::_plane_girl_mode::online_message, game::NUI_kiwi::_Atype::simple);
  // Still two keys after the call: the guide works through her own copy, and the caller's list is
  // not used up.
  EXPECT_EQ(keys.size(), 2u);
  // Four seconds is just past the 3.9 s of the first line, so only the second is left in the text.
  // Another four pass its end too, and the timer rests at exactly 0.
  s.runner.step(60 * 4);
  EXPECT_EQ(s.nui().plane_girl_text->ID, std::vector<std::string>{"kiwi_master"});
  EXPECT_GT(s.nui().plane_girl_timer, 0);
  s.runner.step(60 * 4);
  EXPECT_EQ(s.nui().plane_girl_timer, 0);
}

TEST(HelpAids, TheBlockerLetsGoAtTwoSecondsKeepsItsTimeWhenSwitchedOnAgainAndApologises) {
  screens s;
  eng::object* b = game::S::POOL->temp_block_screen.try_get();
  ASSERT_NE(b, nullptr);
  b->set_active(true);
  s.runner.step(60);
  b->set_active(false);
  b->set_active(true);  // still counting: the second left is kept
  // This is 115 frames of counting, or 1.92 s, and the next 10 bring it to 2.08 s. Had switching
  // it on again restarted the two seconds, the blocker would stay up until frame 180 and the check
  // after that would fail.
  s.runner.step(55);
  EXPECT_TRUE(b->active_self());
  s.runner.step(10);
  EXPECT_FALSE(b->active_self());
  EXPECT_EQ(s.nui().plane_girl_text->ID, std::vector<std::string>{"kiwi_ads_not_ready"});
}

// The race's end and the fallen giant share the tap prompt: it says what the tap does in each.
TEST(Banner, TheSharedTapPromptFollowsTheMission) {
  screens s;
  const auto& tc = s.nui().elements.take_crown;
  ASSERT_FALSE(tc.empty());
  auto* prompt = tc[0].try_get();
  ASSERT_NE(prompt, nullptr);
  // An object counts as shown in the scene only if its parents are active too, so the whole chain
  // above the prompt is switched on for its updates to run.
  for (eng::transform* t = &prompt->game_object().transform; t; t = t->parent())
    t->game_object().set_active(true);
  const auto* text = prompt->game_object().get_component_in_children<game::get_string>();
  ASSERT_NE(text, nullptr);
  // These are bare objects that differ in nothing but their names, so it is the mission's name,
  // including the (Clone) ending, that decides what the prompt says.
  eng::object* race = eng::scene::create_object("mt04_race(Clone)");
  eng::object* giant = eng::scene::create_object("mt09_general_skeleton(Clone)");
  // The race comes a second time to show that the text changes back, and is not settled by the
  // first mission that used the prompt.
  for (auto [mission, key] : {std::pair{race, "race_end_tap"}, std::pair{giant, "take_crown_tap"},
                              std::pair{race, "race_end_tap"}}) {
    s.lv().current_mission = mission;
    // Shown as the race's end and the giant show it, every frame.
    prompt->game_object().set_active(true);
    prompt->status = true;
    s.runner.step(1);
    EXPECT_EQ(text->ID, std::vector<std::string>{key}) << mission->name;
  }
}

// The pause shows the run's photo on a card in the middle, drawn over the menus: every control of the
// pause must still take a finger at its middle.
TEST(Screens, NoPauseControlLiesUnderThePhotoCard) {
  screens s;
  ASSERT_NE(game::S::PC.try_get(), nullptr);
  game::S::PC->have_photo = true;
  s.nui().pause_game();
  s.runner.step(60);
  const game::photo* card = game::S::PC->P.try_get();
  ASSERT_TRUE(card && card->photoT && card->photoT->active_in_hierarchy()) << "the pause shows the card";
  const eng::object* pause = eng::scene::find("screen_pause");
  ASSERT_NE(pause, nullptr);
  for (const char* name : {"continue", "tavern", "journal", "language", "sound", "music"}) {
    const eng::transform* t = pause->transform.find(name);
    ASSERT_NE(t, nullptr) << name;
    const auto* r = t->game_object().get_component<eng::rect_transform>();
    ASSERT_NE(r, nullptr) << name;
    eng::vec3 c[4];
    r->get_world_corners(c);
    // Corners 0 and 2 lie diagonally opposite each other, so their average is the middle of the
    // control.
    const eng::vec2 mid((c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2);
    const eng::ui_graphic* hit = eng::ui_system::get().raycast(mid);
    ASSERT_NE(hit, nullptr) << name;
    // The hit may be a picture or label inside the control, so anything under its transform is
    // accepted. The card or another control on top would come from a different branch.
    EXPECT_TRUE(hit->game_object().transform.is_child_of(t))
        << name << " is covered by " << hit->game_object().name;
  }
  s.nui().unpause_game();
}
