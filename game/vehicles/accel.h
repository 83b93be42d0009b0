#pragma once
// A sway that follows the device's tilt: the low-passed change of the acceleration is added up (so a
// tilt held stays, clamped to max_offset) and eased into a yaw of the object and a roll and lift of its
// first child.
#include "engine/core/types.h"
#include "engine/scene/component.h"

namespace game {

class accel : public eng::component {
 public:
  eng::vec3 Direction{0.0f};
  eng::vec3 Direction_Go{0.0f};
  eng::vec3 max_offset{0, 5, 2};
  float ax_power = 20;
  eng::vec3 lowPassValue{0.0f};

  void start() override;
  void update() override;
};

}  // namespace game
