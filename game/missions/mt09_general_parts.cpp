/*
 * Poses a giant's legs and turns its feet and sword strikes into hits on the hero's vehicle,
 * crumbling walls and dirt effects. The leg solver works after the frame's updates, from a bone
 * length measured once at start. Both hit checks take the same path: find the vehicle, leave if it
 * is missing or crashed, compare distances, let player::hit_rule decide, and push the vehicle
 * aside unless the result is wrecked or ignored. The stomp and the wave do their one-off work in
 * on_enable, count time in update and then deactivate their own object, so switching them on again
 * replays them.
 */
#include "game/missions/mt09_general_parts.h"

#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/fx/particle_system.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "game/core/S.h"
#include "game/core/player.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/road/walls_crash.h"
#include "game/vehicles/bike.h"
#include "game/vehicles/my_camera.h"

namespace game {

using eng::mathf;
using eng::vec3;

namespace {

const levels::_zone_theme* zone_theme() {
  const levels* lv = S::LVLS.try_get();
  // A negative index or one past the table gives null, and callers then leave their particles'
  // colours alone.
  if (!lv || lv->cur_zone_Ground_Mat < 0 ||
      lv->cur_zone_Ground_Mat >= static_cast<int>(lv->zone_theme.size()))
    return nullptr;
  return &lv->zone_theme[static_cast<std::size_t>(lv->cur_zone_Ground_Mat)];
}

void start_color(eng::particle_system* ps, const eng::color& c) {
  if (ps) ps->start_color = eng::min_max_color(c);
}

eng::object* child(eng::object& o, int i) {
  eng::transform* t = i < o.transform.child_count() ? o.transform.child(i) : nullptr;
  return t ? &t->game_object() : nullptr;
}

}  // namespace

// ---- the legs ----

float mt09_leg_ik::bend(float d, float a) {
  // A leg that was never measured has a of 0, which would divide by zero below.
  if (a <= 0) return 0;
  // Two equal bones and the hip-to-foot line make an isosceles triangle, so half the reach over
  // one bone is the cosine. With a = 2, a reach of 2 gives acos(0.5) = 60 degrees; a reach of 4 or
  // more is clamped to 0, a straight leg.
  return std::acos(mathf::clamp01(d / (2 * a))) * mathf::rad2deg;
}

void mt09_leg_ik::start() {
  const eng::object* l = leg.try_get();
  const eng::object* f = stopa_root.try_get();
  if (l && f) a = mathf::distance(l->transform.position(), f->transform.position()) / 2;
}

void mt09_leg_ik::late_update() {
  eng::object* l = leg.try_get();
  const eng::object* f = stopa_root.try_get();
  if (!l || !f) return;
  const vec3 hip = l->transform.position(), foot = f->transform.position();
  const float theta = bend(mathf::distance(hip, foot), a);
  l->transform.look_at(foot, vec3(1, 0, 0));
  if (l->transform.child_count() > 0) l->transform.child(0)->set_local_euler_angles(vec3(-theta, 0, 0));
  // The knee undoes the thigh's tilt twice over, less a fixed 90: theta 60 gives thigh -60 and
  // knee 30, and a straight leg gives knee -90.
  if (eng::object* k = knee.try_get()) k->transform.set_local_euler_angles(vec3(2 * theta - 90, 0, 0));
}

// ---- the foot's hit boxes ----

bool mt09_stopa_collider::touches(const vec3& P, const vec3& B) {
  // The boxes are centred off P: this one 0.2 behind it in x, the long one 0.36 ahead. A vehicle 2
  // ahead, level and in line, misses the tall box (2.2 against 0.6) but meets the long one (1.64
  // against 1.8).
  const bool tall = mathf::abs(P.y + 0.5f - B.y) < 1.75f && mathf::abs(P.z - B.z) < 0.6f &&
                    mathf::abs(P.x - 0.2f - B.x) < 0.6f;
  const bool lng =
      mathf::abs(P.y - B.y) < 0.5f && mathf::abs(P.z - B.z) < 0.7f && mathf::abs(P.x + 0.36f - B.x) < 1.8f;
  return tall || lng;
}

void mt09_stopa_collider::update() {
  player* pl = S::PL.try_get();
  bike* v = pl ? pl->Hero_bike.try_get() : nullptr;
  if (!v || v->crashed()) return;
  const vec3 P = transform().position(), B = v->game_object().transform.position();
  if (!touches(P, B)) return;
  const player::hit_result r = pl->hit_rule(*v);
  if (r == player::hit_result::wrecked || r == player::hit_result::ignored) return;
  v->drift_hold = 0;
  // Steered away from the foot: -45 heads for +z, 45 for -z.
  const float t = mathf::clamp((B.z - P.z) * 10000, -1.0f, 1.0f) * -45;
  // Only a sharp change of course costs speed: from 45 to -45 is 90 and cuts it to 45 percent,
  // while from 0 to 45 does not. As movement_angle becomes t below, further frames of contact on
  // the same side don't cut it again.
  if (mathf::abs(v->movement_angle - t) > 45) {
    v->cur_movement_speed *= 0.45f;
    v->cur_movement_angle = 0;
  }
  v->movement_angle = t;
}

// ---- the stomp ----

void mt09_foot_hit::on_enable() {
  if (eng::object* s = splash.try_get()) s->set_active(true);
  if (const levels::_zone_theme* th = zone_theme()) {
    start_color(PS1.try_get(), th->dirt_color);
    start_color(PS2.try_get(), th->dirt_color);
  }
  // Restarted here so that a stomp switched off early still gets its full second next time.
  timer = 0;
  const vec3 p = transform().position();
  if (pool* po = S::POOL.try_get()) po->crash_walls_point(vec3(p.x, 0, p.z), 4);
}

void mt09_foot_hit::update() {
  timer += eng::time::delta_time();
  if (timer > 1) {
    timer = 0;
    game_object().set_active(false);
  }
}

// ---- the sword's shock wave ----

void mt09_sword_hit::on_enable() {
  // Placed by its local offset from the sword, then its world position is kept for late_update to
  // restore.
  if (eng::object* w = main_wave.try_get()) {
    w->transform.set_local_position(vec3(17.57f, -0.3f, 0));
    main_wave_wpos = w->transform.position();
  }
  eng::object& me = game_object();
  if (dirt_color) {
    if (const levels::_zone_theme* th = zone_theme())
      for (int i = 2; i <= 4; ++i)
        if (eng::object* c = child(me, i))
          start_color(c->get_component<eng::particle_system>(), th->dirt_color);
  } else if (const my_camera* cam = S::cam_root_s.try_get(); cam && cam->camera_ang == 180) {
    if (eng::object* c = child(me, 3)) c->set_active(false);
  }
  realLife = 0.01f;
  wave_t = 5;
  const vec3 at = transform().position();
  // Walls are matched by z alone, and before the hero's checks, so they crumble even when there is
  // no vehicle to hit.
  if (pool* po = S::POOL.try_get())
    for (const eng::ref<eng::object>& r : po->walls) {
      eng::object* w = r.try_get();
      if (!w || !w->active_self() || mathf::abs(w->transform.position().z - at.z) >= 2.5f) continue;
      if (eng::component* wc = w->get_component<walls_crash>()) wc->set_enabled(true);
    }
  player* pl = S::PL.try_get();
  bike* v = pl ? pl->Hero_bike.try_get() : nullptr;
  if (!pl || !pl->Hero || !v || v->god || v->crashed()) return;
  const vec3 B = v->game_object().transform.position();
  if (mathf::abs(B.z - at.z) >= 1.25f) return;
  const bool from_left = pl->Hero->transform.position().z >= at.z;
  const player::hit_result r = pl->hit_rule(*v, player::hit_variant::sword_wave(*v, from_left));
  if (r == player::hit_result::wrecked || r == player::hit_result::ignored) return;
  // The side towards z 0: a strike at z 2 gives s = -1, which puts the vehicle at z 1 with
  // movement_angle -45 and cur_movement_angle 25.
  const float s = mathf::clamp(at.z * -10000, -1.0f, 1.0f);
  v->game_object().transform.set_position(vec3(B.x, B.y, at.z + s));
  v->drift_hold = 0;
  v->cur_movement_angle = -25 * s;
  v->movement_angle = 45 * s;
  v->auto_drift = true;
}

void mt09_sword_hit::update() {
  const float dt = eng::time::delta_time();
  realLife += 5 * dt;
  // The side waves finish spreading in about 0.2 seconds, when realLife reaches 1. Their height
  // holds at 0.5 until c is 0.9, then shrinks to 0.
  const float c = mathf::clamp01(realLife);
  eng::object& me = game_object();
  if (eng::object* w = child(me, 0)) {
    w->transform.set_local_position(vec3(17.5f, 0, -4 * c));
    w->transform.set_local_scale(vec3(28.5f, mathf::clamp(5 - 5 * c, 0.0f, 0.5f), 1));
  }
  if (eng::object* w = child(me, 1)) {
    w->transform.set_local_position(vec3(17.5f, 0, 4 * c));
    w->transform.set_local_scale(vec3(28.5f, mathf::clamp(5 - 5 * c, 0.0f, 0.5f), 1));
  }
  if (!dirt_color) {
    wave_t = mathf::clamp(wave_t - dt, 0.0f, 6.0f);
    // The sine swings the size between 0.75 and 1.25 of its base; the wave starts to sink when
    // wave_t falls below 1.25.
    if (eng::object* w = child(me, 2))
      w->transform.set_local_scale(
          vec3(35, mathf::clamp01(0.8f * wave_t) * c * (std::sin(2 * eng::time::now()) * 0.25f + 1) * 10, 1));
    if (eng::object* sheet = child(me, 3))
      if (eng::renderer* r = sheet->get_component<eng::renderer>())
        r->material().set_color("_TintColor",
                                eng::color(0.098f, 0.262f, 0.301f, 0.25f * mathf::clamp01(wave_t)));
    // The scroll runs from -0.35 to -1.5 and stops there once wave_t is down to 3.85.
    if (eng::object* sheet = child(me, 4))
      if (eng::renderer* r = sheet->get_component<eng::renderer>())
        r->material().set_texture_offset("_MainTex", eng::vec2(0, mathf::clamp(wave_t - 5.35f, -1.5f, 0.0f)));
  }
  if (realLife > 30) {
    wave_t = 5;
    realLife = 0;
    game_object().set_active(false);
  }
}

void mt09_sword_hit::late_update() {
  // Runs after the updates, so whatever moved the parent this frame cannot drag the wave along.
  if (eng::object* w = main_wave.try_get()) w->transform.set_position(main_wave_wpos);
}

}  // namespace game
