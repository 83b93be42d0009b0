#pragma once
// A roadside billboard (a bush, a sign) that faces the camera and, once shaken (sw set to up to 1), rocks
// back to rest within a second; its reflection rocks the other way.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class object;
}

namespace game {

class swing : public eng::component {
 public:
  float sw = 0;  // swing strength, 0..1; whoever shakes the billboard sets it
  eng::ref<eng::object> reflect;

  void update() override;
};

}  // namespace game
