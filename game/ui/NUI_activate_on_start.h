#pragma once
// Switches on, as the scene is created, objects that were built switched off, then removes itself.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class object;
}

namespace game {

class NUI_activate_on_start : public eng::component {
 public:
  std::vector<eng::ref<eng::object>> GOS;  // scene

  void awake() override;
};

}  // namespace game
