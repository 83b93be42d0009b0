#pragma once
// An arrow that flips with the element on the interface root's first child: it points one way (x 1)
// while that element is hidden and flips over, with an overshoot, to x -1 as it is shown.
#include "engine/scene/component.h"

namespace game {

class NUI_in_out_arrow : public eng::component {
 public:
  void update() override;
};

}  // namespace game
