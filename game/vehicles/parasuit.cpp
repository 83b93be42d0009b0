/*
 * Animates a three-part canopy from one timer that runs between 2 (folded) and 0 (open). update
 * first finds out whether the canopy was let go, then runs one of three phases: folding, opening
 * or swaying. shape turns the timer into scales and offsets for the first two. reset_p has to come
 * before a reuse, since nothing else here clears death.
 */
#include "game/vehicles/parasuit.h"

#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/scene/object.h"
#include "game/core/S.h"
#include "game/core/player.h"
#include "game/road/pool.h"
#include "game/vehicles/my_camera.h"

namespace game {

using eng::mathf;
using eng::vec3;

namespace {

bool looking_back() {
  const my_camera* cam = S::cam_root_s.try_get();
  return cam && cam->camera_ang == 180;
}

}  // namespace

void parasuit::tint(float alpha) {
  static const int id = eng::shader::property_to_id("_TintColor");
  if (eng::mesh_renderer* r = cupol.try_get())
    r->material().set_color(id, eng::color(0.5f, 0.5f, 0.5f, alpha));
}

void parasuit::start() {
  const player* pl = S::PL.try_get();
  const eng::object* hero = pl ? pl->Hero.try_get() : nullptr;
  if (looking_back() && hero && transform().position().x > hero->transform.position().x + 2) tint(0.25f);
}

void parasuit::reset_p() {
  tint(looking_back() ? 0.25f : 0.5f);
  for (const auto& r : root)
    if (eng::object* o = r.try_get()) o->transform.set_local_scale(vec3(0.0f));
  death_timer = 2;
  death = false;
}

// The scales follow half a sine wave in degrees, which gives the overshoot: a peaks at 1.25 when d
// is 0.25, b at 1.75 when d is 0.7. They reach zero at d 0.75 and 1.2, so above 1.2 nothing shows.
void parasuit::shape(float d) {
  const float a = 1.25f * mathf::sin(180 * mathf::clamp(d + 0.25f, 0.2f, 1.0f));
  const float b = 1.75f * mathf::sin(180 * mathf::clamp(d - 0.2f, 0.2f, 1.0f));
  if (eng::object* o = root[1].try_get())
    o->transform.set_local_position(vec3(0, 0, 0.85f - 0.8f * mathf::clamp(d - 0.25f, 0.0f, 1.0f)));
  if (eng::object* o = root[2].try_get())
    o->transform.set_local_position(vec3(0, 0, 1.63f - 0.8f * mathf::clamp(d - 0.5f, 0.0f, 1.0f)));
  if (eng::object* o = root[0].try_get()) o->transform.set_local_scale(vec3(a, a, b));
  if (eng::object* o = root[1].try_get()) o->transform.set_local_scale(vec3(a));
  if (eng::object* o = root[2].try_get()) o->transform.set_local_scale(vec3(b));
}

void parasuit::update() {
  const float dt = eng::time::delta_time();
  const float t = eng::time::now();
  pool* po = S::POOL.try_get();
  eng::object* holder = po ? po->parasuits_root.try_get() : nullptr;
  // A canopy without a parent goes under the holder first, so the next check already finds it
  // there and folding starts in the same frame.
  if (!game_object().parent_object() && holder) transform().set_parent(&holder->transform, true);
  if (holder && game_object().parent_object() == holder) death = true;

  if (death) {
    // Folding continues from the timer's present value, so a canopy let go while half open
    // reverses without a jump.
    death_timer = mathf::clamp(death_timer + timer_speed * dt, 0.0f, 2.0f);
    if (death_timer > 1.95f) game_object().set_active(false);
    shape(death_timer);
    return;
  }
  if (death_timer > 0) {
    death_timer = mathf::clamp(death_timer - timer_speed * dt, 0.0f, 2.0f);
    shape(death_timer);
    return;
  }
  // shape(0) leaves scales of about 0.88 and 1.03, so the open state sets them to exactly 1.
  for (const auto& r : root)
    if (eng::object* o = r.try_get()) o->transform.set_local_scale(vec3(1.0f));
  if (eng::object* o = root[1].try_get()) {
    // Two sines of unrelated speeds keep the sway from looking regular. The third part uses the
    // same waves shifted by 5 radians, so the two do not move in step.
    o->transform.set_local_position(
        vec3(0, 0, 0.85f + 0.05f * (std::sin(7.5f * t) + 0.25f * std::sin(2.75f * t))));
    o->transform.set_local_euler_angles(vec3(3 * (std::cos(7.5f * t) + std::cos(2.75f * t)), 0, 0));
  }
  if (eng::object* o = root[2].try_get()) {
    o->transform.set_local_position(
        vec3(0, 0, 1.63f + 0.035f * (std::sin(7.5f * t + 5) + 0.25f * std::sin(2.75f * t + 5))));
    o->transform.set_local_euler_angles(vec3(3 * (std::cos(7.5f * t + 5) + std::cos(2.75f * t + 5)), 0, 0));
  }
}

void parasuit::late_update() {
  const eng::object* cam = S::cam_root.try_get();
  // Set in world space and after update, so the parent's own rotation does not turn the canopy.
  transform().set_euler_angles(vec3(0, cam ? cam->transform.euler_angles().y : 0.0f, 0));
}

}  // namespace game
