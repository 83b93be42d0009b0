#pragma once
// Gives the reflection camera the screen's aspect (width over height) before the first frame.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class camera;
}

namespace game {

class water_reflect_settings : public eng::component {
 public:
  eng::ref<eng::camera> cam;
  float aspect = 0.5f;

  void start() override;
};

}  // namespace game
