#pragma once
// Particles that cling together like a thick liquid: every pair of live particles nearer than twice
// stickiness_range pulls together and settles about hit_range apart. Quadratic in the live count; the
// buffer is made once (grown when the system's pool grows) and reused.
#include <vector>

#include "engine/fx/particle.h"
#include "engine/scene/component.h"

namespace eng {
class particle_system;
}

namespace game {

class my_prts : public eng::component {
 public:
  float stickiness = 0.25f;
  float stickiness_range = 0.25f;
  float hit_range = 0.25f;
  float repos_vel = 0.0025f;

  void update() override;
  // One step over a set of particles (public for tests).
  void stick(eng::particle* p, int n) const;

 private:
  eng::particle_system* ps_ = nullptr;
  std::vector<eng::particle> buffer_;
};

}  // namespace game
