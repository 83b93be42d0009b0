#pragma once
// A developer scene script: moves its object at a constant velocity (units a second, game time).
#include "engine/core/types.h"
#include "engine/scene/component.h"

namespace game {

class temp_transform_controller : public eng::component {
 public:
  eng::vec3 pos_move{0.0f};

  void update() override;
};

}  // namespace game
