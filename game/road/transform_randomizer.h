#pragma once
// Scatters a decoration once, before its first frame: a random shift, turn and growth within the ranges
// set on it, so copies of one template do not look alike. Draws in the order x, y, z of position, then of
// the angles, then the scale (one draw for all three axes with proportional_scale).
#include "engine/core/types.h"
#include "engine/scene/component.h"

namespace game {

class transform_randomizer : public eng::component {
 public:
  bool On = true;
  eng::vec3 pos_from{0.0f}, pos_to{0.0f};
  float ang_overlay = 1;
  eng::vec3 ang_from{0.0f}, ang_to{0.0f};
  bool proportional_scale = true;
  eng::vec3 scale_from{0.0f}, scale_to{0.0f};

  void start() override;
};

}  // namespace game
