#pragma once
// The turn connector: queues one turn piece and waits; the turn piece ends it when the hero takes
// the corner.
#include "game/missions/mission.h"

namespace game {

class mt_turn : public mission {
 public:
  // +90 or -90: how the corner turns the camera heading.
  float turn_angle = 90;
  bool queued = false;

  void update() override;
};

}  // namespace game
