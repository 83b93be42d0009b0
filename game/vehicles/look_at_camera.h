#pragma once
// Turns its object toward the main camera object after every update; with `once`, a single time at
// creation, after which it removes itself.
#include "engine/scene/component.h"

namespace game {

class look_at_camera : public eng::component {
 public:
  bool once = false;

  void start() override;
  void late_update() override;

 private:
  void face();
};

}  // namespace game
