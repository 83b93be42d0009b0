#pragma once
// One animated menu or heads-up element. What stands here is its state as the screens set it (wanted
// shown, how far shown, bounce); the scale and offset animation and switching itself off once hidden are
// completed with the menu elements.
#include "engine/scene/component.h"

namespace game {

class NUI_elements : public eng::component {
 public:
  bool status = false;  // wanted shown
  float phase = 0;      // 0..1, how far shown (unscaled time)
  float press = 0;      // bounce, eased back to 0

  void press_this() { press = 1; }
};

}  // namespace game
