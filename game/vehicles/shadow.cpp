/*
 * Places a blob under its source in late_update, after the source has moved, and destroys itself
 * once the source is gone. The placing is done by the static lay(), which keeps no state and so
 * serves other blobs too; the colour is set once at start.
 */
#include "game/vehicles/shadow.h"

#include "engine/core/mathf.h"
#include "engine/physics/raycast_hit.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/core/S.h"
#include "game/road/levels.h"
#include "game/road/shadow_color.h"
#include "game/vehicles/ride_physics.h"

namespace game {

using eng::vec3;

bool shadow::lay(eng::transform& t, vec3 s) {
  if (s.y >= 10) {
    t.set_position(vec3(-50, 0, 0));
    return false;
  }
  eng::raycast_hit hit;
  // The ray starts 0.25 above the source, so one resting on the surface or slightly sunk still
  // finds it; it reaches down to 9.75 below the source.
  if (ride_physics::raycast(s + vec3(0, 0.25f, 0), vec3(0, -1, 0), hit, 10, ray_mask)) {
    // Lifted 0.05 along the normal so that the blob does not flicker against the surface it lies
    // on.
    t.set_position(hit.point + hit.normal * 0.05f);
    t.set_up(hit.normal);
  } else {
    t.set_position(vec3(s.x, -0.35f, s.z));
    // Clears the tilt left by an earlier hit.
    t.set_euler_angles(vec3(0, 90, 0));
  }
  return true;
}

void shadow::start() { set_color(); }

void shadow::set_color() {
  const levels* lv = S::LVLS.try_get();
  if (water || !lv || ignore_set_color || lv->zone_theme.empty() || transform().child_count() == 0) return;
  eng::color c = shadow_color::zone_shadow(lv);
  c.a *= alpha_overlay;
  if (auto* r = transform().child(0)->game_object().get_component<eng::renderer>())
    r->material().set_color("_TintColor", c);
}

void shadow::late_update() {
  const eng::object* src = source.try_get();
  if (!src) {
    eng::destroy(&game_object());
    return;
  }
  eng::transform& t = transform();
  const vec3 s = src->transform.position();
  if (!lay(t, s)) return;
  // Overrides the place lay() has just chosen, so it has to come after it.
  if (!src->active_in_hierarchy()) t.set_position(vec3(-100, 0, 0));
  if (!water) t.set_local_scale(vec3(eng::mathf::clamp(5 * s.y + 1 - t.position().y, 0.0f, 1.0f)));
}

}  // namespace game
