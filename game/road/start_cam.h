#pragma once
// A camera start marker placed in scenes: data only, nothing reads it.
#include "engine/core/types.h"
#include "engine/scene/component.h"
#include "game/vehicles/my_camera.h"

namespace game {

class start_cam : public eng::component {
 public:
  enum class _start_angle { deg0 = 0, deg90 = 1, deg180 = 2, deg270 = 3, random = 4 };
  my_camera::_look_at look_at = my_camera::_look_at::Hero;
  eng::vec3 start_pos{0.0f};
  eng::vec3 look_at_pos{0.0f};
  float lerp_speed = 5;
  _start_angle start_angle = _start_angle::deg0;
};

}  // namespace game
