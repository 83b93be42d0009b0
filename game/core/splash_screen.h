#pragma once
// The "logo" scene's splash: grows the logo by its curve, stops its particles early on, and loads the
// main scene two seconds after the first frame.
#include "engine/anim/anim_curve.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class object;
class particle_system;
}  // namespace eng

namespace game {

class splash_screen : public eng::component {
 public:
  eng::ref<eng::particle_system> PS1;
  eng::ref<eng::particle_system> PS2;
  eng::anim_curve AC_scale;  // logo scale over timer
  eng::ref<eng::object> quad;
  float timer = 0;
  bool _start = false;

  void update() override;
};

}  // namespace game
