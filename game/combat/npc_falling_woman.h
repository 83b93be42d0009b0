#pragma once
// The women the bomber throws in the flight's bonus: particles of one system (the pool's falling_woman).
// Each frame they are read, tested and written back: one whose point 0.5 behind her comes within 1.25 of
// the hero's vehicle in the road plane is caught, whatever the vehicle's state.
#include <vector>

#include "engine/fx/particle.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class particle_system;
}

namespace game {

class npc_falling_woman : public eng::component {
 public:
  static constexpr float catch_range = 1.25f;

  eng::ref<eng::particle_system> PS;
  std::vector<eng::particle> PRST;

  void awake() override;
  void update() override;
  // The hero caught one: the flight counts her, the score event, the carrying pose, the catch clip.
  void caught();
};

}  // namespace game
