#pragma once
// The meteors of an attack: particles of one system, fed by the pool's add_meteor. Each lands once, in the
// frame its remaining lifetime passes into (0.5, 1): the hero within 1.5 in the road plane is hit, the walls
// within 3 break and an explosion shows; the spent meteor is then moved far behind.
#include <vector>

#include "engine/fx/particle.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class particle_system;
}

namespace game {

class meteor : public eng::component {
 public:
  eng::ref<eng::particle_system> PS;
  std::vector<eng::particle> PRST;
  bool bang_decor = false;  // the light burst instead of a pooled explosion

  void awake() override;
  void update() override;
};

}  // namespace game
