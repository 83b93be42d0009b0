/*
 * Moves a piece of litter that is thrown up, bounces on the ground, flickers out and destroys
 * itself. It faces the camera's heading at all times, but flight starts only once life is below 1,
 * and life then counts down in seconds.
 */
#include "game/road/garbage.h"

#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/core/S.h"

namespace game {

using eng::mathf;
using eng::vec3;

void garbage::update() {
  eng::transform& t = transform();
  const eng::object* root = S::cam_root.try_get();
  t.set_euler_angles(vec3(0, (root ? root->transform.euler_angles().y : 0.0f) + 90, 0));
  // At 1 or more the piece rests: it turns with the camera but neither ages nor moves.
  if (life >= 1) return;
  const float dt = eng::time::delta_time();
  life -= dt;
  t.set_position(t.position() + veloc * dt);
  veloc -= vec3(0, 25, 0) * dt;
  eng::transform* c0 = t.child_count() > 0 ? t.child(0) : nullptr;
  if (c0) {
    const vec3 e = c0->local_euler_angles();
    c0->set_local_euler_angles(vec3(30, 0, mathf::repeat(e.z + ang * dt, 360)));
  }
  vec3 p = t.position();
  if (p.y < 0) {
    p.y = 0;
    t.set_position(p);
    // Landing at a speed of 10 sends it up at 8, with 40% of its sideways speed left.
    veloc = vec3(0.4f * veloc.x, -0.8f * veloc.y, 0.4f * veloc.z);
    ang *= 0.6f;
    if (eng::random::range(0, 2) == 0) ang = -ang;
  }
  if (life < 0) eng::destroy(&game_object());
  if (life < 0.5f && c0)
    if (auto* r = c0->game_object().get_component<eng::renderer>()) {
      static const int tint = eng::shader::property_to_id("_TintColor");
      // The flicker swings between 0.25 and 1, and the first factor fades it over the last 0.2
      // seconds: at life 0.1 it is 0.5.
      const float a = mathf::clamp01(5 * life) * mathf::clamp(std::sin(25 * life) + 1, 0.25f, 1.0f);
      r->material().set_color(tint, eng::color(0.5f, 0.5f, 0.5f, a));
    }
}

}  // namespace game
