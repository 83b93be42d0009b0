#pragma once
// A flame that follows its owner after every update and goes with it: once the owner is gone the flame
// destroys itself.
#include "engine/core/types.h"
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

  // Sets `owner` on fire: the effects' flame template, made at the root so that it stands upright however
  // its owner turns, `size` across, following a spot made on the owner at `local_at` (the owner itself
  // at its origin) and gone with it. nullptr without the template.
  static eng::object* set_on_fire(eng::object& owner, eng::vec3 local_at = eng::vec3(0.0f), float size = 1);
};

}  // namespace game
