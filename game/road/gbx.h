#pragma once
// Keeps its object at the road's build end (x of ground_build_x, on the road's axis).
#include "engine/scene/component.h"

namespace game {

class gbx : public eng::component {
 public:
  void update() override;
};

}  // namespace game
