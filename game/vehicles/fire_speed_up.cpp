/*
 * Reads the vehicle's boost values every frame, writes tint and protection back to it, and places
 * the flame body and trail around it. HB has to be set before the object is enabled, because
 * on_enable then snaps the trail's end into place. The eased `offset` carries the boost's strength
 * from frame to frame.
 */
#include "game/vehicles/fire_speed_up.h"

#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/fx/particle_system.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/core/S.h"
#include "game/core/player.h"
#include "game/vehicles/bike.h"

namespace game {

using eng::mathf;
using eng::vec3;

// The vehicle's position shifted sideways with its roll.
vec3 fire_speed_up::target() const {
  // HB must be live here; both callers test it first. A body angle of 40 shifts z by -0.2.
  const bike* b = HB.try_get();
  const vec3 p = b->game_object().transform.position();
  return vec3(p.x, p.y, p.z - 0.005f * b->body_angles.x);
}

void fire_speed_up::place(vec3 at, float yaw) {
  transform().set_position(at);
  transform().set_euler_angles(vec3(0, yaw, 0));
  eng::object* t = trail.try_get();
  if (!t) return;
  t->transform.set_position(pos);
  // look_at replaces the whole rotation, so the 90-degree correction has to follow it.
  t->transform.look_at(HB->game_object().transform.position());
  t->transform.set_euler_angles(t->transform.euler_angles() - vec3(90, 90, 0));
}

void fire_speed_up::on_enable() {
  if (!trail && transform().child_count() > 1) trail = &transform().child(1)->game_object();
  if (!HB) return;
  pos = target();
  place(pos, 0);
}

void fire_speed_up::late_update() {
  bike* b = HB.try_get();
  if (!b) return;
  const float dt = eng::time::delta_time();
  const float t = eng::time::now();
  // No sparks up to offset 0.9; full offset gives 0.1 * 400 = 40.
  if (eng::particle_system* ps = PS.try_get()) ps->emission_rate = mathf::clamp01(offset - 0.9f) * 400;

  const vec3 aim = target();
  b->culldown_color = eng::color(3.01f, 3.01f, 3.01f, 3.01f);
  b->god_culldown = mathf::clamp01(b->cur_speed_UP);
  offset = mathf::lerp(offset, mathf::clamp01(3 * b->speed_UP), 5 * dt);

  // Only the fraction is kept: t = 10.5 gives 15.75, so u is 0.75.
  for (const eng::ref<eng::mesh_renderer>& r : SMR)
    if (eng::mesh_renderer* m = r.try_get())
      m->material().set_main_texture_offset(eng::vec2(1.5f * t - std::floor(1.5f * t), 0.32f * (1 - offset)));

  const float vx = b->game_object().transform.position().x;
  pos = mathf::lerp(pos, aim, 5 * dt);
  // Keeps the trail's end 0.1 to 2 units behind the vehicle.
  pos.x = mathf::clamp(pos.x, vx - 2, vx - 0.1f);
  YZ = mathf::lerp(YZ, b->movement_angle, 15 * dt);
  place(aim, YZ);

  if (b->speed_UP > 0 || b->cur_speed_UP > 0.02f) return;
  // The end clears the flag on the vehicle that carried the fireball as well as on the hero's current
  // one: after a change of vehicle the old one would otherwise keep its trails and dirt off for good.
  player* pl = S::PL.try_get();
  if (bike* hv = pl ? pl->Hero_bike.try_get() : nullptr) {
    hv->culldown_color = eng::color::white();
    hv->god_culldown = 1;
    if (hv->cur_speed_up_fire == &game_object()) hv->cur_speed_up_fire = nullptr;
  }
  if (b->cur_speed_up_fire == &game_object()) b->cur_speed_up_fire = nullptr;
  offset = 0;
  game_object().set_active(false);
}

}  // namespace game
