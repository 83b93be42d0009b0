#pragma once
// A shot of the hero's plane (plane mode: flies straight along its own x, switched off when its time runs
// out) or a gun tracer (its streak's texture slides as its time runs out). The pool's plane-shot ring
// switches one off and on at a gun with the gun's rotation.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class renderer;
}

namespace game {

class bullet : public eng::component {
 public:
  static constexpr float plane_speed = 25;  // units a second

  float life_speed = 10;  // how fast life_timer runs down
  float life_timer = 0.75f;
  eng::ref<eng::renderer> trail1;  // the tracer's streak
  bool plane = false;

  void start() override;
  void on_enable() override;
  void update() override;
};

}  // namespace game
