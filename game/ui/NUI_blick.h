#pragma once
// The shine that sweeps across a button once every 4 s of game time. It waits at the button's left edge
// while the button (the element on this object's grandparent, the parent being the mask that clips the
// shine to the face) is still appearing.
#include "engine/scene/component.h"

namespace game {

class NUI_blick : public eng::component {
 public:
  float timer = 0;

  void update() override;
};

}  // namespace game
