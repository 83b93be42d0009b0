#pragma once
// The spinning arrow that points at a spot on the road (a supply box, an attack place, a coin) until the
// hero has passed it. The pool owns the one arrow and places it with `get_help_arrow`. It runs on the
// unscaled clock, after every update of the frame, so it follows the camera's final heading.
#include "engine/core/types.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class object;
}

namespace game {

class NUI_help_arrow : public eng::component {
 public:
  eng::ref<eng::object> root;    // scene: scales and bobs
  eng::ref<eng::object> arrow;   // scene: spins about the vertical
  eng::ref<eng::object> glow;    // scene: turned to the camera's heading
  eng::ref<eng::object> parent;  // optional: the arrow follows it
  eng::vec3 offset{0};           // added to the marked point
  eng::vec3 pos{0};              // the marked point
  bool _on = true;               // false: shrinks away and switches off

  // Current grown size, 0..1.
  float size() const { return s_; }

  int execution_order() const override;
  void on_enable() override;
  void late_update() override;

 private:
  float s_ = 0;
};

}  // namespace game
