#pragma once
// Drives the global shader float "global_x" from `value`, which an animation (its float property "value")
// or the scene sets.
#include "engine/scene/component.h"

namespace game {

class cor_value : public eng::component {
 public:
  float value = 0;

  void awake() override;
  void update() override;
};

}  // namespace game
