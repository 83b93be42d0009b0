#pragma once
// After every update, points its object's forward axis at `lookat` (world up).
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class object;
}

namespace game {

class look_at : public eng::component {
 public:
  eng::ref<eng::object> lookat;

  void late_update() override;
};

}  // namespace game
