#pragma once
// A mission pip: it pops when `press` is set and shrinks away (and is destroyed) once `off` is set. Scene
// animation or templates set both. The pip row slides back to its place after something shifts it. Both
// run on the scaled clock.
#include "engine/anim/anim_curve.h"
#include "engine/scene/component.h"

namespace game {

class NUI_miss_point : public eng::component {
 public:
  float press = 0;
  eng::anim_curve pressing;  // scale over the pop, 0..1
  float off = 0;

  void update() override;
};

class NUI_miss_point_root : public eng::component {
 public:
  float timer = 0;
  float startX = 0;
  eng::anim_curve progress;  // over the timer: 0 at 1 (the slide starts) .. 1 at 0 (back at x 0)

  void update() override;
};

}  // namespace game
