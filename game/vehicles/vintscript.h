#pragma once
// A plane's propeller: a blurred disc (the first child) while it spins fast in the air, the blades (its own
// mesh) as it slows on the hangar's ground; about 1350 degrees a second in flight and 720 landed.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace game {

class bike;

class vintscript : public eng::component {
 public:
  eng::ref<bike> BK;
  float angle = 0;

  void update() override;
  // The landing factor k of a plane_land value.
  static float land_factor(float plane_land);
};

}  // namespace game
