/*
 * Uses up sw at one a second, turns what is left into a tilt for child 0 and the reflection, and
 * copies the camera root's yaw onto the object.
 */
#include "game/road/swing.h"

#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "game/core/S.h"

namespace game {

using eng::mathf;
using eng::vec3;

void swing::update() {
  sw = mathf::clamp01(sw - eng::time::delta_time());
  // At sw 0.875 the sine takes 630 degrees and z is -26.25.
  const float z = 30 * sw * std::sin(720 * sw * mathf::deg2rad);
  if (transform().child_count() > 0) transform().child(0)->set_local_euler_angles(vec3(30, 0, z));
  if (eng::object* r = reflect.try_get()) r->transform.set_local_euler_angles(vec3(30, 0, -z));
  const eng::object* root = S::cam_root.try_get();
  const float yaw = root ? root->transform.euler_angles().y : 0.0f;
  transform().set_euler_angles(vec3(0, yaw + 90, 0));
}

}  // namespace game
