#pragma once
// A piece of debris that faces the camera and, once thrown (life set below 1 with a velocity), flies
// under gravity 25, bounces off the road with its spin damped, blinks out over its last half second and
// is destroyed.
#include "engine/core/types.h"
#include "engine/scene/component.h"

namespace game {

class garbage : public eng::component {
 public:
  float life = 1;
  float ang = 0;  // spin of child 0, degrees a second
  eng::vec3 veloc{0.0f};

  void update() override;
};

}  // namespace game
