/*
 * Sets up the start of a run and leads the player through its opening screens. start() picks one
 * of four start kinds from the level's flags, places the camera, queues two ground pieces and, for
 * a race, brings in the rival. update() then polls for the heart, a newly won rider and the first
 * screen, and plays the first-run intro while help_mission_progress is 1 or more. The intro is a
 * timeline on unscaled time, whose steps fire as the clock crosses their marks. Disabling the
 * component ends the polling once a screen has been chosen.
 */
#include "game/missions/mt00_tavern.h"

#include <string>

#include "engine/anim/animation.h"
#include "engine/anim/animation_state.h"
#include "engine/audio/audio_source.h"
#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/prefab.h"
#include "game/core/S.h"
#include "game/core/_audio.h"
#include "game/core/instance_content.h"
#include "game/core/localization.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/ui/NUI_elements.h"
#include "game/ui/NUI_menu.h"
#include "game/vehicles/bike.h"
#include "game/vehicles/biker.h"
#include "game/vehicles/my_camera.h"

namespace game {
namespace {

using mode = NUI_menu::_plane_girl_mode;
using mood = NUI_kiwi::_Atype;

void say(const char* key, mode m, mood md) {
  if (NUI_menu* nui = S::NUI.try_get()) nui->call_plane_girl_str(key, m, md);
}

void set_on(const eng::ref<eng::object>& r, bool on) {
  if (eng::object* o = r.try_get()) o->set_active(on);
}

NUI_elements* first_main_start() {
  NUI_menu* nui = S::NUI.try_get();
  return nui && !nui->elements.main_start.empty() ? nui->elements.main_start[0].try_get() : nullptr;
}

}  // namespace

// The order of the tests is the priority: with both race and flight set, the race wins.
mt00_tavern::_start mt00_tavern::start_kind(bool race, bool flight, bool middle, bool main_game) {
  // Until the first-run tutorial is done every start is the first run's.
  if (!main_game) return _start::middle_or_first;
  if (race) return _start::race;
  if (flight) return _start::flight;
  if (middle) return _start::middle_or_first;
  return _start::ordinary;
}

// An entry may be null when its template is not set; start() then takes next_ground() in its
// place.
std::array<const eng::prefab*, 2> mt00_tavern::start_grounds(_start kind) const {
  switch (kind) {
    case _start::flight:
      return {GR_start, GR_take_off};
    case _start::race:
      return {GR_race_start, GR_race_start};
    case _start::middle_or_first:
      return {GR_start, GR_start};
    case _start::ordinary:
      break;
  }
  return {GR_start_angar, GR_start};
}

// With 5 upgrades and the last owned one at 2, 3 crowns make the screen due and 1 does not. Once
// the last owned is 5, only a crown screen not yet seen makes it due.
bool mt00_tavern::crown_due(bool crown_screen_seen, int last_owned_upgrade, int upgrades, int crowns) {
  return !crown_screen_seen || (crowns >= last_owned_upgrade && last_owned_upgrade < upgrades);
}

// The first three answers ignore the timer; only the crown and menu screens wait for it.
mt00_tavern::_screen mt00_tavern::first_screen_for(bool language, bool main_start, bool won_rider,
                                                   bool crown_is_due, bool timer_done) {
  if (!language) return _screen::language;
  if (!main_start) return _screen::main_start;
  if (won_rider) return _screen::shop;
  if (!timer_done) return _screen::none;
  return crown_is_due ? _screen::crown : _screen::menu;
}

void mt00_tavern::start() {
  // The tavern lays its start grounds and nothing after them: the road grows once the run has started.
  feed_road = false;
  levels* lv = S::LVLS.try_get();
  player* pl = S::PL.try_get();
  if (!lv || !pl) return;
  // A mission before this one means the run is already going, so the level, camera and screens
  // must not be reset.
  if (lv->last_mission) menu_start = false;
  const bool main_game = pl->help.main_game;
  const _start kind =
      start_kind(lv->start_from_race, lv->start_from_flight, lv->start_from_middle, main_game);
  pool* po = S::POOL.try_get();
  if (menu_start) {
    lv->clear_levels();
    x_offset = kind == _start::race ? 3.0f : 4.0f;
    if (my_camera* cam = S::cam_root_s.try_get()) {
      // The look target, the transform and CamPos all get the same point, so the camera holds no
      // trace of where it was before.
      const eng::vec3 at(x_offset, 0, 0);
      cam->look_at_pos = at;
      cam->transform().set_position(at);
      cam->CamPos = at;
      cam->pos_lerp = 0;
      cam->look_at = my_camera::_look_at::none;
      cam->hero_inert = 0;
      if (kind == _start::flight) {
        cam->cam_2_angle(0);
      } else if (main_game) {
        cam->cam_2_angle(90.0f * static_cast<float>(eng::random::range_inclusive(0, 3)));
      } else {
        cam->cam_2_angle(180);
      }
    }
    if (!main_game) {
      // The first run is laid in hell, silent: the intro brings the music in.
      lv->switch_zone_type(levels::zones_types::hell);
      if (po) po->border_type = pool::_border_type::help_start;
      if (_audio* au = S::AU.try_get()) au->MUSIC.play = false;
    }
    // Both pieces go on the list at once, without the distance check in feed(), because the tavern
    // has turned feeding off.
    for (const eng::prefab* g : start_grounds(kind)) {
      const eng::prefab* piece = g ? g : next_ground();
      if (piece) lv->Load_List.push_back(piece);
    }
    // The hero waits in the tavern until the run starts: taps before that neither start nor steer it.
    pl->controlable = false;
    if (NUI_menu* nui = S::NUI.try_get()) nui->elements_close_all();
  }
  if (kind == _start::race) {
    add_opponent();
    if (_audio* au = S::AU.try_get()) {
      au->play(au->RACE.crowd_start);
      // The play flag is cleared after the track change, so the music is left off whatever that
      // call sets.
      au->next_cur_music();
      au->MUSIC.play = false;
    }
    if (po) {
      if (eng::object* line = po->race_start_line.try_get()) {
        line->set_active(true);
        line->transform.set_position(race_start_line_at);
      }
      if (eng::object* stand = po->tribune.try_get()) {
        stand->set_active(true);
        stand->transform.set_position(tribune_at);
      }
    }
  } else if (po) {
    po->hide_maincontrol();
  }
}

void mt00_tavern::update() {
  if (help_mission_progress >= 1) help_mission();
  start_heart();
  won_rider();
  if (menu_start && nui_timer < 1) first_screen();
}

void mt00_tavern::start_heart() {
  const levels* lv = S::LVLS.try_get();
  const player* pl = S::PL.try_get();
  // add_life limits the heart to one for this tavern; race starts and the first run get none.
  if (!lv || !pl || add_life || !lv->start_with_life || lv->start_from_race || !pl->help.main_game) return;
  const eng::object* v = pl->HeroBikeT.try_get();
  pool* po = S::POOL.try_get();
  if (!v || !po) return;  // waits for a frame in which the hero's vehicle exists
  po->add_life(v->transform.position());
  add_life = true;
}

void mt00_tavern::won_rider() {
  const levels* lv = S::LVLS.try_get();
  const player* pl = S::PL.try_get();
  if (!menu_start || !lv || !pl || !lv->start_from_new_npc || !pl->help.language) return;
  // The pool's sources are stopped before the new sound starts, so the stop cannot cut it off.
  if (pool* po = S::POOL.try_get())
    for (const auto& s : po->audio_src)
      if (eng::audio_source* a = s.try_get()) a->stop();
  if (_audio* au = S::AU.try_get()) au->play(au->GUI.open_new_crown);
  say("kiwi_new_skin_available", mode::online_message, mood::smile);
  if (NUI_menu* nui = S::NUI.try_get()) nui->open_shop();
  // Without this the sound, the message and the shop would be started again every frame.
  set_enabled(false);
}

// Runs each frame until nui_timer reaches 1. The language or start screen opens while the timer is
// still 0; the crown screen or the menu opens at the end, after half a second of scaled time.
void mt00_tavern::first_screen() {
  player* pl = S::PL.try_get();
  NUI_menu* nui = S::NUI.try_get();
  if (!pl || !nui) return;
  const player::_help& h = pl->help;
  if (!h.language && nui_timer == 0) {
    // On the first launch the list opens on the device's language.
    if (localization* loc = S::LOC.try_get()) loc->set_systemLanguage();
    nui->open_lang();
  }
  if (h.language && !h.main_start && nui_timer == 0) nui->open_main_start();  // it starts the intro
  nui_timer = eng::mathf::clamp01(nui_timer + 2 * eng::time::delta_time());
  if (nui_timer >= 1 && h.language && h.main_start) {
    const levels* lv = S::LVLS.try_get();
    // Holds one more than the highest owned index, so owning entries 0 and 2 gives 3; gaps below
    // it do not count.
    int owned = 0;
    for (std::size_t i = 0; i < pl->crown_UPG.size(); ++i)
      if (pl->crown_UPG[i].status) owned = static_cast<int>(i) + 1;
    const bool due = crown_due(h.crown_screen, owned, static_cast<int>(pl->crown_UPG.size()),
                               tovik::decod(pl->crown_count));
    // The shop answer falls to the default case, since won_rider() opens the shop itself.
    switch (first_screen_for(true, true, lv && lv->start_from_new_npc, due, true)) {
      case _screen::crown:
        nui->open_crown_screen();
        break;
      case _screen::menu:
        nui->auto_open_menu();
        break;
      default:
        break;
    }
    set_enabled(false);
    return;
  }
  // The language screen and the first-run start screen lead on by themselves.
  if (!h.language || !h.main_start) nui_timer = 1;
}

// Plays the first-run intro: two taps release the clock, the bombing follows, and a last tap after
// 13.5 s starts the run. It counts unscaled time, so a slowed or stopped game clock does not hold
// it.
void mt00_tavern::help_mission() {
  const float udt = eng::time::unscaled_delta_time();
  old_help_mission_time = help_mission_time;
  help_mission_time += udt;
  // Until progress reaches 3 the clock is pinned at 4.2, which keeps the intro waiting for taps.
  if (help_mission_progress < 3 && help_mission_time > 4.2f) help_mission_time = 4.2f;
  const bool tap = eng::input::get_mouse_button_down(0);
  // An early tap skips the wait: at about 0.8 s the clock jumps to 2, and the step at 2 still
  // fires because the old time lies before it.
  if (help_mission_progress < 3 && tap && help_mission_time < 2) help_mission_time = 2;
  // True when this frame's span covers T, so a long frame skips no step. Both ends are inclusive,
  // which keeps at(4.2f) true on every frame the clock is pinned there.
  auto at = [this](float T) { return old_help_mission_time <= T && help_mission_time >= T; };

  player* pl = S::PL.try_get();
  NUI_menu* nui = S::NUI.try_get();
  pool* po = S::POOL.try_get();
  _audio* au = S::AU.try_get();
  const eng::object* root = S::cam_root.try_get();
  const eng::vec3 root_at = root ? root->transform.position() : eng::vec3(0.0f);
  eng::object* hero = pl ? pl->HeroBikeT.try_get() : nullptr;
  my_camera* cam = S::cam_root_s.try_get();

  if (at(2) && po) po->add_plane_shadow(root_at, 245);
  if (at(3.5f)) say("kiwi_mt00_help_start1", mode::online_hold, mood::smile);
  if (at(4))
    if (NUI_elements* e = first_main_start()) {
      e->game_object().set_active(true);
      e->status = true;
    }
  // From progress 1, the first tap gives 2 and the second gives 3, which frees the clock. The
  // progress test also keeps a tap on the next frame, which still touches 4.2, from counting.
  if (at(4.2f) && tap && help_mission_progress < 3) {
    ++help_mission_progress;
    if (NUI_elements* e = first_main_start()) e->press_this();
    if (au) au->play(au->GUI.GUI_btn);
    if (help_mission_progress == 2) say("kiwi_mt00_help_start2", mode::online_hold, mood::passion);
    if (help_mission_progress == 3) {
      if (NUI_elements* e = first_main_start()) e->status = false;
      if (nui) nui->clear_plane_girl();
    }
  }
  if (at(5) && po) po->add_plane_shadow(root_at, 45);
  // Sixteen rockets leave 0.1 s apart from 4.5 to 6 s, moving from x 8, z 4 to x 0.5, z -3.5. A
  // long frame launches all those whose marks it covers.
  for (int i = 0; i <= 15; ++i) {
    const float k = static_cast<float>(i);
    if (at(4.5f + 0.1f * k) && po) po->add_kiwi_rockets(eng::vec3(8 - 0.5f * k, 0, 4 - 0.5f * k));
  }
  if (at(6.75f) && cam) cam->shake.phase = 1;
  if (help_mission_time > 7 && help_mission_time < 9.5f) bombardment(udt);
  if (at(7) && po)
    if (eng::animation* a = po->help_BM_grave_anim.try_get()) {
      a->play("Take 001");
      if (eng::animation_state* s = a->state("Take 001")) s->set_speed(1);
    }
  if (at(9.5f)) {
    if (po) set_on(po->help_BM_grave_dead, true);
    if (hero) hero->transform.set_position(eng::vec3(1, 0, -2));
    if (po) po->crash_walls_point(eng::vec3(0.0f), 210);
    // Far above the cap on purpose of the clamp below, which cuts it to 0.85; the glow then fades
    // at 0.3 a second, in about 2.8 s.
    new_color = 20;
  }
  // Track 3 is the fourth in the list, hence the size check.
  if (at(10) && au && au->MUSIC.all_music.size() > 3) au->play_music(au->MUSIC.all_music[3], true);
  if (help_mission_time > 9.5f) new_color = eng::mathf::clamp(new_color - 0.3f * udt, 0.0f, 0.85f);
  if (po)
    if (eng::renderer* r = po->help_BM_grave_screen.try_get())
      r->material().set_color("_TintColor", eng::color(1.2f * new_color, new_color, 0, 1));
  if (at(12)) say("kiwi_mt00_help_start3", mode::online_hold, mood::simple);
  if (at(13)) {
    if (po) set_on(po->help_maincontrol, true);
    if (po && hero) po->add_miss_point(hero->transform.position() + eng::vec3(0, 0, -0.5f));
    if (po) po->show_finger(false);
  }
  if (help_mission_time > 13.5f && tap && pl) {
    // Zero stops update() from running the intro again, so the hand-over to the game happens once.
    help_mission_progress = 0;
    pl->leave_tavern();
    if (nui) {
      nui->clear_plane_girl();
      nui->open_game();
    }
    if (po) po->hide_finger();
  }
}

// Sets off one blast each time bang_timer runs out, then draws a new gap of 0.05 to 0.2 s. Over
// the 2.5 s window that makes roughly 20 blasts, each adding 0.025 to the glow.
void mt00_tavern::bombardment(float udt) {
  bang_timer -= udt;
  if (bang_timer >= 0) return;
  new_color += 0.025f;
  bang_timer = eng::random::range(0.05f, 0.2f);
  pool* po = S::POOL.try_get();
  auto decor = [po](float x0, float x1, float y0, float y1, float z0, float z1) {
    const eng::vec3 p(eng::random::range(x0, x1), eng::random::range(y0, y1), eng::random::range(z0, z1));
    if (po) po->add_bang_decor(p);
  };
  decor(5, 9, 0, 4, -3, 3);
  if (my_camera* cam = S::cam_root_s.try_get()) cam->shake.phase = eng::random::range(0.5f, 1.0f);
  // One blast in three gets a second one close by, and half of those also raise bang_count, so
  // about one in six does.
  if (eng::random::range_inclusive(0, 2) == 0) {
    if (eng::random::range_inclusive(0, 1) == 0)
      if (_audio* au = S::AU.try_get()) au->bang_count += 3;
    decor(6, 8, 1, 4, -1.5f, 1.5f);
  }
}

void mt00_tavern::add_opponent() {
  // A failed build leaves this null, so a later call may try again.
  if (!opponent) opponent = build_rival(rival_at);
}

eng::object* mt00_tavern::build_rival(eng::vec3 at) {
  levels* lv = S::LVLS.try_get();
  player* pl = S::PL.try_get();
  if (!lv || !pl) return nullptr;
  if (lv->start_from_race_npc == 0) pl->get_race_opponent();
  // Read after get_race_opponent(), so that a pick stored there counts; the range check covers an
  // index outside the shop list.
  const int i = lv->start_from_race_npc;
  if (i < 0 || i >= static_cast<int>(pl->skins_SHOP.size())) return nullptr;
  const eng::prefab* skin = pl->skins_SHOP[static_cast<std::size_t>(i)].GO;
  if (!skin) return nullptr;
  return pl->add_rival(*skin, at);
}

// The old and the new width are both 4.5, so there is no step between them whatever the phase.
void mt00_tavern::road_width(levels& lv) const {
  lv.last_wb_set = 2;
  lv.set_water_border = 4.5f;
  lv.water_border_phase = 0.01f;
  lv.water_border_old = 4.5f;
}

float mt00_tavern::camera_lead(const bike* hero_vehicle, float lead) const {
  // The hero held at the start shows more of the road ahead.
  return hero_vehicle && !hero_vehicle->movement_enable ? 4.0f : lead;
}

}  // namespace game
