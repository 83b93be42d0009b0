/*
 * Turns the camera root's yaw into the object's local z each frame, taking yaw 0 without a camera.
 */
#include "game/road/wall_decor_offset.h"

#include <cmath>

#include "engine/core/mathf.h"
#include "engine/scene/object.h"
#include "game/core/S.h"

namespace game {

using eng::mathf;

float wall_decor_offset::z_for(float yaw, float offset, _side side) {
  const float z = offset * std::sin(yaw * mathf::deg2rad);
  // Yaw 30 with offset 2.5 gives 1.25 on the left, 0 on the right.
  return side == _side::left ? mathf::clamp(z, 0.0f, offset) : mathf::clamp(z, -offset, 0.0f);
}

void wall_decor_offset::update() {
  const eng::object* root = S::cam_root.try_get();
  const float a = root ? root->transform.euler_angles().y : 0.0f;
  transform().set_local_position(eng::vec3(0, 0, z_for(a, offset, side)));
}

}  // namespace game
