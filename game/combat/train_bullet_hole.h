#pragma once
// One bullet-hole effect of the pool's ring: dirt and sparks as five particle systems. The pool tints the
// first with the zone's dirt colour.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class particle_system;
}

namespace game {

class train_bullet_hole : public eng::component {
 public:
  static constexpr int parts_needed = 5;
  std::vector<eng::ref<eng::particle_system>> parts;
};

}  // namespace game
