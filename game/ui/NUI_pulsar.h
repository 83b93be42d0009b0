#pragma once
// A steady pulse of an object's scale around its rest scale, on the unscaled clock (it beats on in pause).
#include "engine/anim/anim_curve.h"
#include "engine/core/types.h"
#include "engine/scene/component.h"

namespace game {

class NUI_pulsar : public eng::component {
 public:
  float speed = 1;       // scene: pulses per second
  eng::anim_curve puls;  // scene: scale factor over one pulse
  eng::vec3 scale{1};    // rest scale, taken at the first frame
  float timer = 0;

  void start() override;
  void update() override;
};

}  // namespace game
