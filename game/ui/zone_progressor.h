#pragma once
// The zone map strip of the run-end screen. What stands here is fixing it at a run's start; its slide
// and drawing are completed with the run-end screen.
#include "engine/scene/component.h"

namespace game {

class zone_progressor : public eng::component {
 public:
  int old_part = 0;
  int new_part = 0;
  float phase = 0;
  float phase2 = 0;

  // Fixes the strip at the zone part the run starts from (the stored checkpoint).
  void set_zp();
};

}  // namespace game
