#pragma once
// A developer scene script: hides its object 5 s of game time after it is shown.
#include "engine/scene/component.h"

namespace game {

class ttt : public eng::component {
 public:
  float timer = 0;

  void on_enable() override;
  void update() override;
};

}  // namespace game
