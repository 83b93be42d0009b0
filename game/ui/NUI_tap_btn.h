#pragma once
// A tap marker: a dot and a ring that ripple out on the unscaled clock, a 1.2 s loop after a 0.2 s wait
// from each switch-on. The ring's material tint carries its fading alpha.
#include "engine/anim/anim_curve.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class object;
class renderer;
}  // namespace eng

namespace game {

class NUI_tap_btn : public eng::component {
 public:
  eng::ref<eng::object> circle;    // scene
  eng::ref<eng::object> ring;      // scene
  eng::ref<eng::renderer> ringMR;  // scene: the ring's renderer
  eng::anim_curve circleAC;        // scene: the dot's scale over the loop
  eng::anim_curve ringAC;          // scene: the ring's scale
  eng::anim_curve ringMRAC;        // scene: the ring's alpha
  float phase = 0;

  void on_enable() override;
  void update() override;
};

}  // namespace game
