// The settings switches and the rate prompt.
#include "game/core/player.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "engine/services/services.h"
#include "engine/ui/rect_transform.h"
#include "game/core/S.h"
#include "game/core/_audio.h"
#include "game/core/_save_load.h"
#include "game/core/player_parts.h"
#include "game/core/press_release.h"
#include "game/core/tovik.h"
#include "game/missions/mission.h"
#include "game/road/gr_pointers_turn_ground.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/ui/NUI_elements.h"
#include "game/ui/NUI_menu.h"
#include "game/ui/ads_conrtoller.h"
#include "game/ui/analytic.h"
#include "game/ui/zone_lable.h"
#include "game/ui/zone_progressor.h"
#include "game/vehicles/bike.h"
#include "game/vehicles/biker.h"
#include "game/vehicles/my_camera.h"
#include "game/vehicles/photocam.h"
#include "game/vehicles/ride_physics.h"

namespace game {

using eng::mathf;
using eng::vec3;
using namespace player_parts;

// ---- settings and rate prompt ----
namespace {

// A switch shows its state by the turn of its first child: face up when on, turned over when off.
void show_switch(const NUI_menu::element_list& list, std::size_t i, bool on) {
  // A list that is too short, an empty reference or an element with no child is skipped silently,
  // so one missing switch does not stop the others.
  if (i >= list.size()) return;
  const NUI_elements* e = list[i].try_get();
  if (!e || e->game_object().child_count() == 0) return;
  // The angles are absolute, 180 about y or zero, so showing the same state twice does not turn
  // the piece further.
  e->game_object().child(0)->set_local_euler_angles(on ? vec3(0, 180, 0) : vec3(0));
}

// Touches the music source only and leaves enable_music alone, so callers can silence the music
// for a while or bring it into line with the setting.
void mute_music(bool mute) {
  _audio* au = S::AU.try_get();
  if (eng::audio_source* src = au ? au->MUSIC.musicSource.try_get() : nullptr) src->mute = mute;
}

}  // namespace

// The screen size is read before set_sets(), which may halve the resolution. Read afterwards, a
// 1080 wide screen already cut to 540 would count as full size and be cut again to 270.
void player::start() {
  default_resolution = eng::vec2(eng::screen::width(), eng::screen::height());
  set_sets();
  // Zone 1 is replaced by the stored checkpoint; a start in another zone keeps its own zone and
  // part.
  if (current_zone == 1) {
    current_zone = checkpoint_zone;
    current_zone_part = checkpoint_zone_part;
  }
  if (eng::object* a = boom_arrow.try_get()) a->set_active(false);
}

// Brings the switches, wall tags, resolution and music in line with the flags, then saves them. It
// works from the flags alone, so the change methods only flip one and call it, and calling it
// twice gives the same result.
void player::set_sets() {
  if (const NUI_menu* nui = S::NUI.try_get()) {
    const auto& el = nui->elements;
    // Sound and music have switches on both the credits and the pause screen, so both are
    // refreshed; auto-rotation and resolution are shown on the credits screen only.
    show_switch(el.credits, 0, enable_sound);
    show_switch(el.credits, 1, enable_music);
    show_switch(el.pause, 0, enable_sound);
    show_switch(el.pause, 1, enable_music);
    show_switch(el.credits, 11, auto_rotation);
    show_switch(el.credits, 13, full_resolution);
  }

  // With auto-rotation the piece steers the hero round the corner and a wall hit is an ordinary one;
  // without it the corner must be met on the right diagonal, and its wall wrecks.
  if (const pool* po = S::POOL.try_get())
    for (const auto& t : po->gr_turn)
      if (eng::object* w = t ? t->wall.try_get() : nullptr) w->tag = auto_rotation ? "crash" : "crash_fall";

  // The low resolution is half the start size, kept in whole pixels.
  const int full_w = static_cast<int>(default_resolution.x);
  const int full_h = static_cast<int>(default_resolution.y);
  // Only the width is compared, and the resolution is set only when it differs, so changing the
  // sound does not trigger a screen mode change. Both uses of the half width divide whole numbers:
  // 1081 gives 540 each time, so the test settles after one switch.
  const int w = eng::screen::width();
  if (full_resolution) {
    if (w != full_w) eng::screen::set_resolution(full_w, full_h, true);
  } else if (w != full_w / 2) {
    eng::screen::set_resolution(full_w / 2, full_h / 2, true);
  }

  mute_music(!enable_music);

  // Every call saves, including the one from start(), so the flags must hold the player's real
  // choice whenever this method runs.
  if (_save_load* sl = S::SL.try_get()) sl->save_sets();
}

void player::change_sound() {
  enable_sound = !enable_sound;
  set_sets();
}

void player::change_music() {
  enable_music = !enable_music;
  set_sets();
}

void player::change_autorotation() {
  auto_rotation = !auto_rotation;
  set_sets();
}

void player::change_full_resolution() {
  full_resolution = !full_resolution;
  set_sets();
}

// Turns both flags off without going through set_sets(), which would call save_sets() while they
// are false. The stored choice is left for unmute_game() to read back.
void player::mute_game() {
  player* pl = S::PL.try_get();
  if (!pl) pl = this;
  pl->enable_sound = false;
  pl->enable_music = false;
  mute_music(true);
}

// Takes both flags from the store, not from memory, since mute_game() has overwritten them. With
// no store they keep their present values, and the music follows enable_music either way.
void player::unmute_game() {
  _save_load* sl = S::SL.try_get();
  if (!sl) {
    eng::log::warning("player: no store to take the sound settings from; they stay as they are");
  } else {
    enable_sound = sl->load_bool("enable_sound");
    enable_music = sl->load_bool("enable_music");
  }
  mute_music(!enable_music);
}

// Handles a two-step dialogue: "yes1" and "no1" lead to the second question, while "later", "no2"
// and "yes2" end it and return to the menu. Any other command only logs a warning.
void player::Rate_btn(std::string_view btn_command) {
  NUI_menu* nui = S::NUI.try_get();
  _save_load* sl = S::SL.try_get();
  // Both first answers open the same menu with the same text; only the guide's mood tells them
  // apart.
  auto open_second = [&](NUI_kiwi::_Atype mood) {
    if (!nui) return;
    nui->open_rate_menu2();
    nui->call_plane_girl_str("kiwi_rate_ask_second", NUI_menu::_plane_girl_mode::online_hold, mood);
  };
  auto clear_guide = [&] {
    if (nui) nui->clear_plane_girl();
  };
  auto main_menu = [&] {
    if (nui) nui->auto_open_menu();
  };
  // Shared by "no2" and "yes2": a refusal at the second question is stored as rated too, whereas
  // "later" sets its own flag and leaves rated untouched.
  auto store_rated = [&] {
    rate.rated = true;
    if (sl) sl->save_rate();
  };

  if (btn_command == "yes1") {
    open_second(NUI_kiwi::_Atype::smile);
  } else if (btn_command == "no1") {
    open_second(NUI_kiwi::_Atype::ooy);
  } else if (btn_command == "later") {
    // Saved before the menu opens, so the menu already finds the postponed state in the store.
    rate.later = true;
    if (sl) sl->save_rate();
    clear_guide();
    main_menu();
  } else if (btn_command == "no2") {
    clear_guide();
    main_menu();
    store_rated();
  } else if (btn_command == "yes2") {
    clear_guide();
    // The address is opened only if its scheme passes the check. A refused one is logged, and the
    // steps below still run, so the dialogue closes and the answer is stored either way.
    if (eng::services::is_openable_scheme(store_page))
      eng::services::links().open(store_page);
    else
      eng::log::warning("player: the store page is not an http or https address; nothing opens");
    // The run-end screen's rate button goes away once the player has rated.
    if (nui && nui->elements.dead.size() > 6)
      if (NUI_elements* e = nui->elements.dead[6].try_get()) e->status = false;
    // The blocking object is optional, as are the pool and the menu: each missing piece skips its
    // own step and the rest goes on.
    if (pool* po = S::POOL.try_get())
      if (eng::object* block = po->temp_block_screen.try_get()) block->set_active(true);
    if (sl) sl->save_help();
    main_menu();
    store_rated();
  } else {
    eng::log::warning("player: unknown rate button command \"" + std::string(btn_command) + "\"");
  }
}

}  // namespace game
