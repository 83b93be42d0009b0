#pragma once
// A thrown-away gun. Disabled on the gun template so that a carried gun stays put; enabled on a dropped
// copy it flies off along its curves for one second and destroys the copy.
#include "engine/anim/anim_curve.h"
#include "engine/core/types.h"
#include "engine/scene/component.h"

namespace game {

class droped_gun : public eng::component {
 public:
  eng::anim_curve Yspeed;  // height over age
  eng::anim_curve scale;   // uniform scale over age
  eng::anim_curve rotate;  // spin over age
  float life = 0;          // age in seconds
  eng::vec3 start_pos{0.0f};

  void start() override;
  void update() override;
};

}  // namespace game
