#pragma once
// The enemy bomber's shells: particles of one system, read, tested against the hero's vehicle and written
// back each frame. A shell within 1 (measured from 0.5 ahead of it) hits the hero by the plain rule
// (without the god flag) and bursts; it bursts the same on a wrecked hero.
#include <vector>

#include "engine/fx/particle.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class particle_system;
}

namespace game {

class planeshot_controller : public eng::component {
 public:
  eng::ref<eng::particle_system> PS;
  std::vector<eng::particle> PRST;

  void update() override;
};

}  // namespace game
