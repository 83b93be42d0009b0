#pragma once
// The ice road's sheen: its texture slides against the camera root's travel. The run director enables it
// in the ice zone only.
#include "engine/scene/component.h"

namespace game {

class ice_scroll : public eng::component {
 public:
  void update() override;
};

}  // namespace game
