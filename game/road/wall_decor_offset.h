#pragma once
// Roadside dressing on a wall that slides out from behind it as the camera turns, so it never hides the
// road: on the left by up to +offset, on the right by up to -offset.
#include "engine/scene/component.h"

namespace game {

class wall_decor_offset : public eng::component {
 public:
  enum class _side { left = 0, right = 1 };
  float offset = 2.5f;
  _side side = _side::left;

  void update() override;
  // Its local z for a camera heading in degrees.
  static float z_for(float yaw, float offset, _side side);
};

}  // namespace game
