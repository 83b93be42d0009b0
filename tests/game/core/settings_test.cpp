// The player's settings (sound, music, auto-rotation, full resolution): applied before the first frame,
// flipped by the switches, shown on the switches, stored; muted around adverts; and the rate prompt's
// answers.
//
// Index: fixture / before the first frame / switches / resolution / adverts / rate prompt
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core_fixture.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/services/fake_services.h"
#include "engine/settings/settings.h"
#include "game/core/_audio.h"
#include "game/core/tovik.h"
#include "game/road/gr_pointers_turn_ground.h"
#include "game/road/pool.h"
#include "game/ui/NUI_elements.h"
#include "game/ui/NUI_kiwi.h"
#include "game/ui/NUI_menu.h"

namespace {

using eng::screen;
using eng::settings;
using eng::vec3;
using game::player;
using game::tovik;

// ---- fixture ----

// The main scene with the interface pieces these settings touch: the credits (14 switches) and pause
// (2) lists with a face child each, the run-end list, the rate prompt, the guide character, the main
// menu, a wall on each pooled turn piece, the bomb arrow and the input blocker.
class settings_scene : public core_test::main_scene {
 public:
  void build() {
    main_scene::build();
    game::NUI_menu& m = nui();
    auto& el = m.elements;
    fill(el.credits, "credits", 14);
    fill(el.pause, "pause", 2);
    fill(el.dead, "dead", 7);
    fill(el.rate_menu, "rate", 10);
    fill(el.plane_girl, "girl", 2);
    fill(el.main, "main", 1);
    eng::object* k = eng::scene::create_object("kiwi");
    m.kiwi = k->add_component<game::NUI_kiwi>();
    for (const auto& t : game::S::POOL->gr_turn)
      t->wall = eng::scene::create_object("wall", &t->game_object());
    arrow = eng::scene::create_object("boom_arrow");
    pl().boom_arrow = arrow;
    blocker = eng::scene::create_object("block_screen");
    blocker->set_active(false);
    game::S::POOL->temp_block_screen = blocker;
  }
  void start() {
    build();
    runner.step(1);
  }

  game::NUI_menu& nui() const { return *game::S::NUI; }
  eng::audio_source& music() const { return *game::S::AU->MUSIC.musicSource; }

  // The turn of a switch's face: 180 on, 0 off.
  static float face(const game::NUI_menu::element_list& list, std::size_t i) {
    return list[i]->game_object().child(0)->local_euler_angles().y;
  }
  std::vector<std::string> turn_wall_tags() const {
    std::vector<std::string> tags;
    for (const auto& t : game::S::POOL->gr_turn) tags.push_back(t->wall->tag);
    return tags;
  }
  static bool shown(const game::NUI_menu::element_list& list, std::size_t i) { return list[i]->status; }

  eng::object* arrow = nullptr;
  eng::object* blocker = nullptr;

 private:
  static void fill(game::NUI_menu::element_list& list, const std::string& name, int n) {
    list.clear();  // the scene's own pieces give way to plain ones with a face each
    for (int i = 0; i < n; ++i) {
      eng::object* o = eng::scene::create_object(name + std::to_string(i));
      eng::scene::create_object("face", o);
      list.push_back(o->add_component<game::NUI_elements>());
    }
  }
};

// What an earlier session stored, so that the first frame loads instead of writing the scene's values.
void store_played(bool sound, bool music, bool full) {
  settings::set_int("first_start_ignor_load", 1);
  settings::set_int("enable_sound", sound);
  settings::set_int("enable_music", music);
  settings::set_int("full_resolution", full);
}

// ---- before the first frame ----

TEST(Settings, FirstFrameAppliesTheStoredSettingsAndStoresThem) {
  settings_scene m;
  store_played(true, false, false);
  settings::set_int("checkpoint_zone", tovik::cod(3));
  settings::set_int("checkpoint_zone_part", tovik::cod(2));
  m.build();
  screen::set_size(1920, 1080);
  m.runner.step(1);

  const player& pl = m.pl();
  EXPECT_EQ(pl.default_resolution.x, 1920);
  EXPECT_EQ(pl.default_resolution.y, 1080);
  EXPECT_EQ(screen::width(), 960) << "full resolution was off";
  EXPECT_EQ(screen::height(), 540);
  EXPECT_TRUE(screen::full_screen());

  const auto& el = m.nui().elements;
  EXPECT_EQ(settings_scene::face(el.credits, 0), 180) << "sound on";
  EXPECT_EQ(settings_scene::face(el.credits, 1), 0) << "music off";
  EXPECT_EQ(settings_scene::face(el.pause, 0), 180);
  EXPECT_EQ(settings_scene::face(el.pause, 1), 0);
  EXPECT_EQ(settings_scene::face(el.credits, 11), 180) << "auto-rotation on";
  EXPECT_EQ(settings_scene::face(el.credits, 13), 0) << "full resolution off";
  EXPECT_EQ(settings_scene::face(el.credits, 12), 0) << "not a switch";
  EXPECT_TRUE(m.music().mute);
  EXPECT_EQ(m.turn_wall_tags(), (std::vector<std::string>{"crash", "crash"}));

  EXPECT_EQ(tovik::decod(pl.current_zone), 3) << "an unset zone starts at the checkpoint";
  EXPECT_EQ(tovik::decod(pl.current_zone_part), 2);
  EXPECT_FALSE(m.arrow->active_self());
  EXPECT_EQ(settings::get_int("enable_sound"), 1);
  EXPECT_EQ(settings::get_int("enable_music"), 0);
}

TEST(Settings, OnlyAnUnsetZoneTakesTheCheckpoint) {
  // The before-first-frame step itself, run again once the scene is up (the run start also places the
  // run, so the first frame alone cannot tell who did it).
  for (int zone : {1, tovik::cod(4)}) {
    settings_scene m;
    m.start();
    player& pl = m.pl();
    pl.checkpoint_zone = tovik::cod(3);
    pl.checkpoint_zone_part = tovik::cod(2);
    pl.current_zone = zone;
    pl.current_zone_part = tovik::cod(1);
    m.arrow->set_active(true);
    pl.start();
    if (zone == 1) {
      EXPECT_EQ(tovik::decod(pl.current_zone), 3);
      EXPECT_EQ(tovik::decod(pl.current_zone_part), 2);
    } else {
      EXPECT_EQ(pl.current_zone, zone);
      EXPECT_EQ(tovik::decod(pl.current_zone_part), 1);
    }
    EXPECT_FALSE(m.arrow->active_self());
  }
}

// ---- switches ----

TEST(Settings, EachSwitchFlipsStoresAndShows) {
  struct row {
    const char* what;
    void (player::*flip)();
    bool player::*field;
    const char* key;  // nullptr: not a stored setting
    std::vector<std::pair<game::NUI_menu::element_list game::NUI_menu::_elements::*, std::size_t>> looks;
  };
  using E = game::NUI_menu::_elements;
  const row rows[] = {
      {"sound",
       &player::change_sound,
       &player::enable_sound,
       "enable_sound",
       {{&E::credits, 0}, {&E::pause, 0}}},
      {"music",
       &player::change_music,
       &player::enable_music,
       "enable_music",
       {{&E::credits, 1}, {&E::pause, 1}}},
      {"auto-rotation", &player::change_autorotation, &player::auto_rotation, nullptr, {{&E::credits, 11}}},
      {"full resolution",
       &player::change_full_resolution,
       &player::full_resolution,
       "full_resolution",
       {{&E::credits, 13}}},
  };
  for (const row& r : rows) {
    settings_scene m;
    m.start();
    player& pl = m.pl();
    const auto& el = m.nui().elements;
    for (bool want : {!(pl.*r.field), pl.*r.field}) {
      (pl.*r.flip)();
      EXPECT_EQ(pl.*r.field, want) << r.what;
      if (r.key) {
        EXPECT_EQ(settings::get_int(r.key), want ? 1 : 0) << r.what;
      }
      for (const auto& [list, i] : r.looks)
        EXPECT_EQ(settings_scene::face(el.*list, i), want ? 180 : 0) << r.what << " switch " << i;
      EXPECT_EQ(m.music().mute, !pl.enable_music) << r.what;
    }
  }
}

TEST(Settings, AutoRotationRetagsEveryTurnWallAtOnce) {
  settings_scene m;
  m.start();
  m.pl().change_autorotation();
  EXPECT_EQ(m.turn_wall_tags(), (std::vector<std::string>{"crash_fall", "crash_fall"}));
  m.pl().change_autorotation();
  EXPECT_EQ(m.turn_wall_tags(), (std::vector<std::string>{"crash", "crash"}));
}

// ---- resolution ----

TEST(Settings, HalfResolutionAndBackToTheStartSize) {
  settings_scene m;
  m.build();
  screen::set_size(1920, 1080);
  m.runner.step(1);
  m.pl().change_full_resolution();
  EXPECT_EQ(screen::width(), 960);
  EXPECT_EQ(screen::height(), 540);
  EXPECT_TRUE(screen::full_screen());
  m.pl().change_full_resolution();
  EXPECT_EQ(screen::width(), 1920);
  EXPECT_EQ(screen::height(), 1080);
}

TEST(Settings, AWidthAlreadyRightSetsNoResolution) {
  // An odd start size: the half is taken in whole pixels, and the height is not compared.
  settings_scene m;
  m.build();
  screen::set_size(1281, 721);
  m.runner.step(1);
  m.pl().change_full_resolution();
  EXPECT_EQ(screen::width(), 640);
  EXPECT_EQ(screen::height(), 360);
  for (bool full : {false, true}) {
    m.pl().full_resolution = full;
    // Windowed at a height no rule would ask for: any request shows in one of the two.
    screen::set_resolution(full ? 1281 : 640, 100, false);
    m.pl().set_sets();
    EXPECT_FALSE(screen::full_screen()) << full;
    EXPECT_EQ(screen::height(), 100) << full;
  }
}

// ---- adverts ----

TEST(Settings, MuteAroundAnAdvertRestoresTheStoredValuesWithoutStoring) {
  for (bool music : {true, false}) {
    settings_scene m;
    store_played(true, music, true);
    m.start();
    player& pl = m.pl();
    EXPECT_EQ(m.music().mute, !music);

    pl.mute_game();
    EXPECT_FALSE(pl.enable_sound);
    EXPECT_FALSE(pl.enable_music);
    EXPECT_TRUE(m.music().mute);
    EXPECT_EQ(settings::get_int("enable_sound"), 1) << "nothing stored";
    EXPECT_EQ(settings::get_int("enable_music"), music ? 1 : 0);

    pl.unmute_game();
    EXPECT_TRUE(pl.enable_sound);
    EXPECT_EQ(pl.enable_music, music);
    EXPECT_EQ(m.music().mute, !music);
    EXPECT_EQ(settings::get_int("enable_sound"), 1);
    EXPECT_EQ(settings::get_int("enable_music"), music ? 1 : 0);
  }
}

// ---- rate prompt ----

// A player who finished the tutorial and passed the first checkpoint, with the prompt due.
struct rate_scene : settings_scene {
  void start() {
    settings_scene::start();
    pl().help.main_game = true;
    pl().checkpoint_zone = tovik::cod(2);
    pl().rate.rate_wait = pl().rate.rate_wait_max;
  }
  bool prompt_open() const {
    return shown(nui().elements.rate_menu, 0) && shown(nui().elements.rate_menu, 1);
  }
};

TEST(Settings, FirstAnswersOpenTheSecondQuestion) {
  for (auto [cmd, mood] :
       {std::pair{"yes1", game::NUI_kiwi::_Atype::smile}, std::pair{"no1", game::NUI_kiwi::_Atype::ooy}}) {
    rate_scene m;
    m.start();
    m.nui().open_rate_menu1();
    m.pl().Rate_btn(cmd);
    const auto& rm = m.nui().elements.rate_menu;
    for (std::size_t i : {0u, 3u, 4u, 5u}) EXPECT_TRUE(settings_scene::shown(rm, i)) << cmd << " " << i;
    for (std::size_t i : {1u, 2u}) EXPECT_FALSE(settings_scene::shown(rm, i)) << cmd << " " << i;
    EXPECT_EQ(m.nui().plane_girl_mode, game::NUI_menu::_plane_girl_mode::online_hold) << cmd;
    EXPECT_EQ(m.nui().kiwi->Atype, mood) << cmd;
    EXPECT_FALSE(m.pl().rate.rated) << cmd;
    EXPECT_FALSE(m.pl().rate.later) << cmd;
  }
}

TEST(Settings, SecondAnswersEndThePrompt) {
  struct row {
    const char* cmd;
    bool rated, later, store_opened;
  };
  for (const row r :
       {row{"later", false, true, false}, row{"no2", true, false, false}, row{"yes2", true, false, true}}) {
    rate_scene m;
    m.start();
    player& pl = m.pl();
    game::NUI_menu& nui = m.nui();
    // An erased store still opens the page: its address is not a stored setting.
    settings::delete_all();
    nui.auto_open_menu();
    ASSERT_TRUE(m.prompt_open()) << r.cmd;
    EXPECT_EQ(pl.rate.rate_wait, 0) << "the count starts again";
    pl.Rate_btn("yes1");
    pl.help.mt01_drift = true;  // reaches the store only with the help group

    pl.Rate_btn(r.cmd);
    EXPECT_EQ(pl.rate.rated, r.rated) << r.cmd;
    EXPECT_EQ(pl.rate.later, r.later) << r.cmd;
    EXPECT_EQ(settings::has_key(game::_save_load::rate_key()), r.rated) << r.cmd;
    EXPECT_EQ(settings::get_int("rate_later"), r.later ? 1 : 0) << r.cmd;
    EXPECT_FALSE(settings_scene::shown(nui.elements.plane_girl, 0)) << r.cmd << ": guide cleared";
    EXPECT_TRUE(settings_scene::shown(nui.elements.main, 0)) << r.cmd << ": main menu";
    EXPECT_FALSE(m.prompt_open()) << r.cmd;

    const auto& opened = eng::fake_services::links().opened();
    EXPECT_EQ(opened, r.store_opened ? std::vector<std::string>{BRAK_STORE_PAGE} : std::vector<std::string>{})
        << r.cmd;
    EXPECT_EQ(m.blocker->active_self(), r.store_opened) << r.cmd;
    EXPECT_EQ(settings::get_int("mt01_drift"), r.store_opened ? 1 : 0) << r.cmd;

    // The answer holds on the next visits to the menu, however many run-end screens were counted.
    pl.rate.rate_offer = false;
    pl.rate.rate_wait = pl.rate.rate_wait_max + 3;
    nui.auto_open_menu();
    EXPECT_FALSE(m.prompt_open()) << r.cmd;

    // And on the next launch: the count is capped below the threshold and the answer read back.
    pl.rate = {};
    pl.rate.rate_wait_max = 5;
    m.sl().load_rate();
    EXPECT_EQ(pl.rate.rated, r.rated) << r.cmd;
    EXPECT_EQ(pl.rate.later, r.later) << r.cmd;
    EXPECT_LE(pl.rate.rate_wait, pl.rate.rate_wait_max - 2) << r.cmd;
  }
}

TEST(Settings, UnknownRateCommandChangesNothing) {
  rate_scene m;
  m.start();
  m.nui().open_rate_menu1();
  eng::log::set_echo(false);
  eng::log_capture cap;
  m.pl().Rate_btn("Yes2");
  eng::log::set_echo(true);
  EXPECT_EQ(cap.count(eng::log_level::warning), 1);
  EXPECT_TRUE(m.prompt_open());
  EXPECT_FALSE(m.pl().rate.rated);
  EXPECT_FALSE(m.pl().rate.later);
  EXPECT_TRUE(eng::fake_services::links().opened().empty());
}

}  // namespace
