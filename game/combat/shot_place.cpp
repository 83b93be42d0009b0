/*
 * Runs one slow-motion shot as a small state machine on effect_time and active. reset_bdp arms the
 * place, update grows it near the hero and starts the aim, and late_update advances the clock,
 * swings the sight and takes the tap. An aim that fires, runs out, loses its target or is closed
 * goes through end_aim, which releases what the aim set on the shared bike, menu and rider. After
 * a start or a close effect_time stays above 0, so the place works once per reset_bdp.
 */
#include "game/combat/shot_place.h"

// Index: re-arm / closing and growth / the aim's start / the sight and the tap / the end

#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "game/core/S.h"
#include "game/core/_audio.h"
#include "game/core/_save_load.h"
#include "game/core/play_area_tap.h"
#include "game/core/player.h"
#include "game/missions/mission.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/ui/NUI_menu.h"
#include "game/vehicles/bike.h"
#include "game/vehicles/biker.h"
#include "game/vehicles/my_camera.h"
#include "game/vehicles/photocam.h"

namespace game {
namespace {

using eng::mathf;
using eng::vec3;
using mode = NUI_menu::_plane_girl_mode;
using mood = NUI_kiwi::_Atype;

float random_yaw() { return static_cast<float>(eng::random::range(0, 360)); }

}  // namespace

// ---- re-arm ----

void shot_place::reset_bdp(eng::object* target_) {
  // Scale 0 is part of arming: begin_aim wants a scale of exactly 1, so a re-armed place has to
  // grow in before the hero can pick it up.
  active = true;
  transform().set_local_scale(vec3(0.0f));
  transform().set_euler_angles(vec3(0, random_yaw(), 0));
  effect_time = 0;
  target = target_;
}

void shot_place::start() {
  transform().set_local_scale(vec3(0.0f));
  transform().set_euler_angles(vec3(0, random_yaw(), 0));
}

float shot_place::sight_bearing(float to_target, float t) {
  // The sine takes degrees. At t = 0 it is sin(-60), so the sight starts about 0.39 rad to one
  // side. It is dead on the rival when 900t - 60 is a multiple of 180: after fire_after that is t
  // = 0.267, 0.467, 0.667 and 0.867, or about 1.07, 1.87, 2.67 and 3.47 unscaled seconds into the
  // aim.
  return to_target + swing * mathf::sin(t * 360 * swings_per_aim - 60);
}

// ---- closing and growth ----

void shot_place::update() {
  const eng::object* rig = S::cam_root.try_get();
  if (rig && transform().position().x < rig->transform.position().x - 15) game_object().set_active(false);
  if (active) {
    const levels* lv = S::LVLS.try_get();
    const mission* m = lv ? levels::mission_of(lv->current_mission) : nullptr;
    const player* pl = S::PL.try_get();
    const eng::object* arrow = pl ? pl->boom_arrow.try_get() : nullptr;
    const bool bomb_aim = arrow && arrow->active_self();
    // Closing comes before grow and begin_aim, so a closed place already shrinks in this frame and
    // cannot start an aim in it.
    if (bomb_aim || (m && m->rival_beaten())) close(bomb_aim);
  }
  grow();
  begin_aim();
}

void shot_place::close(bool keep_slow_motion) {
  // Has to run before the two assignments below: aiming() reads active and effect_time, and with
  // active already false the aim would keep its slow motion and its sight.
  if (aiming()) end_aim(keep_slow_motion);
  active = false;
  effect_time = 0.001f;
}

void shot_place::grow() {
  const float udt = eng::time::unscaled_delta_time();
  player* pl = S::PL.try_get();
  bike* v = pl ? pl->Hero_bike.try_get() : nullptr;
  const bool has_hero = pl && pl->Hero && v;
  const float x = transform().position().x;
  const float old = transform().local_scale().x;
  const float hx = has_hero ? v->game_object().transform.position().x : 0;
  // A started aim has effect_time above 0, so the place shrinks away as soon as it is used. On
  // unscaled time a full shrink takes 0.2 s even in the slow motion.
  if ((has_hero && x < hx - 1) || effect_time > 0) {
    transform().set_local_scale(vec3(mathf::max(old - 5 * udt, 0.0f)));
    return;
  }
  if (!has_hero || x >= hx + 10) return;
  // The clamp ends the growth on exactly 1, the value begin_aim compares with.
  const float now = mathf::min(old + 5 * udt, 1.0f);
  transform().set_local_scale(vec3(now));
  // The first place ever explains itself, whatever the tutorial's state.
  if (!(now >= 0.5f && old <= 0.5f) || pl->help.first_shot_place) return;
  if (NUI_menu* nui = S::NUI.try_get()) {
    nui->call_plane_girl_str("kiwi_mt08_shot_p", mode::online_message, mood::simple);
    nui->slomo_timer = 1.5f;
  }
  if (pool* po = S::POOL.try_get()) po->get_help_arrow(transform().position(), vec3(0), nullptr);
  v->god_culldown = 1;
  v->culldown_color = eng::color::white();
  pl->help.first_shot_place = true;
  if (_save_load* sl = S::SL.try_get()) sl->save_help();
}

// ---- the aim's start ----

void shot_place::begin_aim() {
  player* pl = S::PL.try_get();
  bike* v = pl ? pl->Hero_bike.try_get() : nullptr;
  biker* b = pl ? pl->Hero_biker.try_get() : nullptr;
  eng::object* tgt = target.try_get();
  // Without a target the slowed aim would never end: the place waits.
  if (!pl || !pl->Hero || !v || !b || !tgt || !active || effect_time != 0) return;
  const vec3 vp = v->game_object().transform.position(), p = transform().position();
  if (vp.y >= max_height || v->cur_movement_speed <= 1 || transform().local_scale().x != 1 ||
      b->biker_do != biker::_biker_do::ride_bike)
    return;
  if (mathf::distance(vec3(vp.x, 0, vp.z), vec3(p.x, 0, p.z)) >= pick_up_range) return;

  if (_audio* au = S::AU.try_get()) au->play(au->SPECIAL.gun_load);
  if (photocam* pc = S::PC.try_get()) pc->prepare_shot("duel_gunshot");
  // Any value above 0 starts the clock: it lets late_update in, turns grow to shrinking and keeps
  // begin_aim from starting a second time.
  effect_time = 0.001f;
  NUI_menu* nui = S::NUI.try_get();
  if (nui) nui->time_scale = set_time_scale;
  b->gun_target = tgt;
  if (!pl->help.first_shot_attack && nui) {
    nui->call_plane_girl_str("kiwi_mt08_bomb_dp_atack", mode::online_message, mood::passion);
    if (pool* po = S::POOL.try_get()) po->show_finger(false);
  }
}

// ---- the sight and the tap ----

void shot_place::late_update() {
  eng::object* tgt = target.try_get();
  // A closed place has effect_time 0.001 too; active is what tells a running aim from a place that
  // is only shrinking.
  if (!(effect_time > 0 && active)) return;
  // A pause holds the aim where it is; the tap that opened the pause menu never reaches the gun.
  if (const NUI_menu* nui = S::NUI.try_get(); nui && nui->pause) return;
  player* pl = S::PL.try_get();
  bike* v = pl ? pl->Hero_bike.try_get() : nullptr;
  if (!pl || !v || !tgt) {
    // The rival or the hero went away mid-aim: the slow motion must not stay on.
    end_aim(false);
    return;
  }
  const float udt = eng::time::unscaled_delta_time();
  effect_time += aim_speed * udt;

  const vec3 vp = v->game_object().transform.position();
  const vec3 to = tgt->transform.position() - vp;
  if (eng::object* sight = pl->shot_target.try_get()) {
    sight->set_active(true);
    sight->transform.set_local_scale(vec3(shot_line.evaluate(effect_time)));
    const eng::object* rig = S::cam_root.try_get();
    sight->transform.set_euler_angles(vec3(0, rig ? rig->transform.euler_angles().y : 0.0f, 0));
    const float b = sight_bearing(std::atan2(to.x, to.z), effect_time);
    const my_camera* cam = S::cam_root_s.try_get();
    const vec3 back = cam ? cam->wiev_vec : vec3(0.0f);
    sight->transform.set_position(vp + vec3(std::sin(b), 0, std::cos(b)) * 0.8f * mathf::magnitude(to) +
                                  back * 10.0f);
  }

  // Set again on each unpaused frame of the aim, so the protection cannot run down while the
  // player is lining up the shot.
  v->god_culldown = 0.6f;
  v->culldown_color = eng::color::white();
  v->auto_drift = true;
  v->movement_angle = vp.z > 0 ? 45.0f : -45.0f;
  v->cur_movement_angle = 0;

  // On the aim clock the window is 0.15 to 1, that is 0.6 to 4 unscaled seconds. A tap in the
  // frame that carries the clock past 1 comes too late.
  if (effect_time > fire_after && effect_time <= 1 && play_area_tap::tapped()) {
    // The value 10 does two jobs: it is above 1, so the check at the bottom ends the aim in this
    // same call, and it is not below 5, so end_aim leaves the rider's gun_target in place after
    // the shot.
    effect_time = shot_done;
    if (biker* b = pl->Hero_biker.try_get()) b->fire(tgt);
    if (pool* po = S::POOL.try_get()) po->hide_finger();
    if (!pl->help.first_shot_attack) {
      pl->help.first_shot_attack = true;
      if (_save_load* sl = S::SL.try_get()) sl->save_help();
      if (NUI_menu* nui = S::NUI.try_get()) nui->clear_plane_girl();
    }
  }
  if (effect_time > 1) end_aim(false);
}

// ---- the end ----

void shot_place::end_aim(bool keep_slow_motion) {
  player* pl = S::PL.try_get();
  bike* v = pl ? pl->Hero_bike.try_get() : nullptr;
  if (!keep_slow_motion) {
    if (v) {
      v->auto_drift = false;
      // Half the drift angle with its sign turned: a movement_angle of 45 leaves -22.5 here.
      v->cur_movement_angle = -0.5f * v->movement_angle;
    }
    if (NUI_menu* nui = S::NUI.try_get()) nui->time_scale = 1;
    if (pool* po = S::POOL.try_get()) po->hide_finger();
  }
  if (pl)
    if (eng::object* sight = pl->shot_target.try_get()) sight->set_active(false);
  // Only an aim that ended without a shot drops the target.
  if (effect_time < 5)
    if (biker* b = pl ? pl->Hero_biker.try_get() : nullptr) b->gun_target = nullptr;
  active = false;
}

}  // namespace game
