#pragma once
// Gives its object's mesh renderer the run's reflection material (tinted per zone) before the first frame,
// then removes itself.
#include "engine/scene/component.h"

namespace game {

class reflect_color : public eng::component {
 public:
  void start() override;
};

}  // namespace game
