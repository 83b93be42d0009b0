#pragma once
// The wheel badges' wobble: on the run-end screen one swing of half a second as the badge comes in; on the
// main menu a slow sway that loops every 16 seconds. Either transform may be missing.
#include "engine/anim/anim_curve.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class object;
}

namespace game {

class NUI_wheel_ico : public eng::component {
 public:
  eng::anim_curve rot;       // scene: the swing by phase
  eng::ref<eng::object> T1;  // scene
  eng::ref<eng::object> T2;  // scene
  float phase = 0;           // 0..1 on the run-end screen, 0..2 elsewhere
  bool dead_screen = false;  // scene: the run-end screen's badge

  void on_enable() override;
  void update() override;
};

}  // namespace game
