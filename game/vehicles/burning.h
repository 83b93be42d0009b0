#pragma once
// A flame that follows its owner after every update and goes with it: once the owner is gone the flame
// destroys itself.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class object;
}

namespace game {

class burning : public eng::component {
 public:
  eng::ref<eng::object> parent;

  void late_update() override;
};

}  // namespace game
