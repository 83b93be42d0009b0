#pragma once
// The pop-in of a special mission's button: from its creation it grows to its rest scale with a bounce
// over about 25 fixed steps, on the fixed physics step (which follows the time scale), so it holds still
// while the game is paused.
#include "engine/core/types.h"
#include "engine/scene/component.h"

namespace game {

class spec_miss_btn : public eng::component {
 public:
  float phase = 0;
  eng::vec3 def_scale{1};
  bool special_size = false;   // scene: pop in to special_sizeV instead of the scale it was built with
  eng::vec3 special_sizeV{1};  // scene

  void awake() override;
  void update() override;
};

}  // namespace game
