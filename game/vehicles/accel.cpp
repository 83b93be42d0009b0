/*
 * Turns changes in device acceleration into a smoothed, limited sway. start() seeds the filter, so
 * the pose the device is held in at first does not count as a tilt.
 */
#include "game/vehicles/accel.h"

#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/object.h"

namespace game {

using eng::mathf;
using eng::vec3;

void accel::start() { lowPassValue = eng::input::acceleration(); }

void accel::update() {
  const vec3 a = eng::input::acceleration();
  const vec3 n = lowPassValue + (a - lowPassValue) * 0.032f;
  const vec3 d = n - lowPassValue;
  lowPassValue = n;
  // Adds only the filter's change, so a steady reading stops moving the target.
  Direction += vec3(0, d.x, -d.z) * ax_power;
  Direction = vec3(0, mathf::clamp(Direction.y, -max_offset.y, max_offset.y),
                   mathf::clamp(Direction.z, -max_offset.z, max_offset.z));
  const float f = mathf::clamp01(eng::time::delta_time() * 10);
  Direction_Go += (Direction - Direction_Go) * f;
  transform().set_local_euler_angles(vec3(0, Direction_Go.y, 0));
  if (transform().child_count() > 0) {
    eng::transform* c = transform().child(0);
    c->set_local_euler_angles(vec3(0, 0, Direction_Go.z));
    // Overwrites the child's whole local position, x and z included.
    c->set_local_position(vec3(0, Direction_Go.z * 0.05f, 0));
  }
}

}  // namespace game
