#pragma once
// A hostage in a prison car, drawn as a camera-facing sprite (child 0; a 5 x 4 sheet, five cells for each
// of three looks). She hops in her cage as the hero nears; when her prison is the current car and the hero
// comes alongside, she leaps toward the hero, who saves her by catching her in the air, or she falls to the
// road. Runs after every update of the frame, so it reads this frame's positions.
#include "engine/core/types.h"
#include "engine/scene/component.h"

namespace game {

class mt05_hostage : public eng::component {
 public:
  int uvAnimationTileX = 5, uvAnimationTileY = 4;
  float frame = 1;
  int women_type = 0;
  float jump = 0;  // 0 waiting, 0.1 ready, 1..2 leaping, 2..3 falling
  eng::vec3 jump_from{0.0f}, jump_to{0.0f};
  float off = 0;
  float Rangle = 0;

  void set_frame();
  void start() override;
  void late_update() override;
};

}  // namespace game
