#pragma once
// The air bombs of the flight: particles of one system that the pool's add_airbomb emits one at a time.
// Each frame they are read, tested and written back: a bomb swallows the hero plane's bullets that fly into
// it (from 0.45 behind its centre to its centre in x, within 1 in z) without harm to itself, and bursts on
// the hero's vehicle within 1.1 of a point 0.25 behind it (the plain hit rule, without the god flag).
#include <vector>

#include "engine/fx/particle.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class particle_system;
}

namespace game {

class airbomb_controller : public eng::component {
 public:
  eng::ref<eng::particle_system> PS;
  std::vector<eng::particle> PRST;

  void awake() override;
  void update() override;
};

}  // namespace game
