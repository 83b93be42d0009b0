#pragma once
// A stand-alone loading scene: five untouched frames, then a one-second fade of a white cover while the
// game clock slows to a stop, then the main scene. Nothing in the game opens it; a build may start with it.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class ui_image;
}

namespace game {

class load_screen : public eng::component {
 public:
  float timer = 0;  // unscaled seconds since the waiting frames
  eng::ref<eng::ui_image> white;
  int start = 5;  // frames still to wait

  void awake() override;
  void update() override;
};

}  // namespace game
