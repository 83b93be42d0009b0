#pragma once
// Spins its object about the vertical axis at rot_speed degrees a second (game time), keeping its pitch
// and roll.
#include "engine/scene/component.h"

namespace game {

class rotater : public eng::component {
 public:
  float y = 0;
  float rot_speed = 100;

  void update() override;
};

}  // namespace game
