#pragma once
// Switches its object off after `life_timer` seconds of game time. For objects shown once: the timer is
// never restored, so after a later switch-on the object goes off again on the next frame. Nothing is
// destroyed.
#include "engine/scene/component.h"

namespace game {

class autodestruct : public eng::component {
 public:
  float life_timer = 1;  // scene

  void update() override;
};

}  // namespace game
