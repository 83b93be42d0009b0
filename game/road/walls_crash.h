#pragma once
// A crash wall's collapse: a sound, a puff of debris in the wall's colour, a quick sink into the road and
// the wall's return to the pool. A standing wall keeps this component disabled (crash 1); enabling it
// starts the collapse, crash_this starts one part-way (a fireball breaks the wall half-sunk already).
//
// Stages: standing (disabled, crash 1) -> sinking (crash 1 down to 0, 3 a second) -> debris (scale
// 0.01, crash 0 down to -2) -> parked (object off, crash 1, still enabled: the next placement disables it).
// Child 0 of the wall holds the debris system, child 1 the reflection, which stays put while the wall sinks.
#include "engine/core/types.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class particle_system;
class collider;
class object;
}  // namespace eng

namespace game {

class walls_crash : public eng::component {
 public:
  float crash = 1;
  eng::ref<eng::particle_system> PS;
  eng::ref<eng::collider> MC;
  eng::vec3 refl_pos{0.0f};

  // Colour of the debris when glowing walls break in fire.
  static constexpr eng::color fire_debris{1, 0.3f, 0, 1};

  void start() override;
  void on_enable() override;
  void update() override;
  // Starts a collapse at stage CR; the caller has enabled the component first.
  void crash_this(float CR);

 private:
  void find_parts();
  eng::object* child(int i) const;
  void start_debris(eng::color c);
};

}  // namespace game
