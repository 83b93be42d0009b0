#pragma once
// A shore wave: it runs up the shore along the run's wave curve, fades in as it comes and flattens out at
// the top of its run, in the zone's water colour. `offset` staggers the waves of one shore.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class mesh_renderer;
}

namespace game {

class border_wave : public eng::component {
 public:
  float offset = 0;
  eng::ref<eng::mesh_renderer> MR;

  void start() override;
  void update() override;

  // The wave's phase at a game time: in [-2, 1).
  static float phase(float game_time, float wave_speed, float offset);
  // Its alpha and height scale at a phase.
  static float alpha_at(float t);
  static float height_at(float t);
};

}  // namespace game
