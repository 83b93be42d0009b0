#pragma once
// A marker in the world showing "+" and a count: it rises (more for a bigger count, 1 to 3 units), faces
// the camera, shrinks in its last tenth of a second and is destroyed after `life` unscaled seconds. A
// template that carries it sets `count` before its first frame.
#include "engine/core/types.h"
#include "engine/scene/component.h"

namespace game {

class NUI_score_indi : public eng::component {
 public:
  int count = 0;
  eng::vec3 start_pos{0};  // the point it rises to
  float life = 0.9f;

  void start() override;
  void update() override;
};

}  // namespace game
