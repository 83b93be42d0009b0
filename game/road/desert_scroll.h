#pragma once
// The desert's drifting sand: after every update its material's "_offset" moves with the camera root's
// travel since the last frame, turned by the camera's heading and corrected for the screen's aspect.
#include "engine/core/types.h"
#include "engine/scene/component.h"

namespace eng {
class material;
}

namespace game {

class desert_scroll : public eng::component {
 public:
  void start() override;
  void late_update() override;

 private:
  eng::material* M = nullptr;
  float OldCamPos = 0;
  float cof = 1.7777f;     // screen aspect
  eng::vec4 offset{0.0f};  // the material's "_offset", kept here so a frame reads nothing back
};

}  // namespace game
