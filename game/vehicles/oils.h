#pragma once
// An oil slick on the road: a particle system whose particles are the slick's patches (they come with
// the system; it emits nothing of its own). Every vehicle low enough (y below 1) within 1.5 of a patch,
// measured across the road, starts to skid for 1.5 s; the slick switches itself off once its last patch
// has gone. Woken on the road without patches, it lays its system's time-0 bursts at once, so it never
// switches itself off in the frame it is laid.
#include <vector>

#include "engine/fx/particle.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class particle_system;
}

namespace game {

class oils : public eng::component {
 public:
  eng::ref<eng::particle_system> PS;
  std::vector<eng::particle> PRST;  // working copy of the live patches, sized once

  void on_enable() override;
  void start() override;
  void update() override;
};

}  // namespace game
