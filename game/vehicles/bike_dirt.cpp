/*
 * Turns the hero vehicle's drift or boost into one strength value, then poses the plume from it.
 * Each late step settles the request, moves the strength toward it, and eases yaw and position
 * after the vehicle while the request lasts. The yaw still to be made up also bends the tails.
 * Without a hero vehicle just the texture scrolls, at the strength last reached.
 */
#include "game/vehicles/bike_dirt.h"

#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/core/S.h"
#include "game/core/player.h"
#include "game/vehicles/bike.h"

namespace game {

using eng::mathf;
using eng::vec3;

void bike_dirt::late_update() {
  const float dt = eng::time::delta_time();
  const player* pl = S::PL.try_get();
  const eng::object* hv = pl ? pl->HeroBikeT.try_get() : nullptr;
  const bike* b = hv ? hv->get_component<bike>() : nullptr;
  if (b) {
    const float old = new_pow;
    new_pow = 0;
    if (clear > 0.5f) {
      clear = pow;
    } else if (b->drift_hold > 0.75f || b->cur_speed_UP > 0.1f) {
      new_pow = 1;
      transform().set_local_scale(vec3(1.5f * pow, 2.5f, 2));
    }
    // A plume that ends at strength 1 leaves clear at 1; fading to 0.5 takes about 0.2 s, and
    // until then a new request is refused.
    if (new_pow < 0.5f) clear = pow;
    float k = 1;
    if (old < 0.5f && new_pow > 0.5f) {
      pow *= 0.5f;
      k = 100;
    }
    pow = mathf::clamp01(pow + dt * (new_pow > pow ? 3.0f : -2.5f));
    if (new_pow > 0) {
      const float d = cur_y - b->cur_movement_angle;
      cur_y = mathf::lerp(cur_y, b->cur_movement_angle, 30 * k * dt);
      transform().set_euler_angles(vec3(0, cur_y, 0));
      if (eng::object* t = tail1.try_get()) t->transform.set_local_euler_angles(vec3(270, -0.5f * d, 0));
      if (eng::object* t = tail2.try_get()) t->transform.set_local_euler_angles(vec3(270, d, 0));
      if (eng::object* t = tail2_root.try_get()) t->transform.set_local_euler_angles(vec3(0, d, 0));
      const eng::object* wheel = b->wheels.empty() ? nullptr : b->wheels.front().GO.try_get();
      const vec3 w = wheel ? wheel->transform.position() : hv->transform.position();
      const vec3 p = transform().position();
      transform().set_position(
          vec3(w.x, 0.6f, mathf::lerp(p.z, w.z, (1 - 0.1f * std::fabs(d)) * 100 * k * dt)));
    }
  }
  if (eng::mesh_renderer* r = SMR.try_get()) {
    // Subtracting the floor keeps the horizontal offset in [0, 1): -0.3 becomes 0.7.
    const float s = -1.5f * eng::time::now();
    r->material().set_main_texture_offset(eng::vec2(s - std::floor(s), 0.11f - 0.11f * pow));
  }
}

}  // namespace game
