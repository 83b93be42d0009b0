#pragma once
// The flight between zones: takeoff from the hangar, the air, the landing.
#include "game/missions/mission.h"

namespace game {

class mt10_flight : public mission {
 public:
  int change_zone_progress = 0;  // 0 before takeoff, 1 takeoff run, 2 in the air, 3 landing
  int girl_dropped = 0;          // falling women missed
};

}  // namespace game
