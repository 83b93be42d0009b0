#include "game/missions/mt09_general_skeleton.h"

#include "game/core/S.h"
#include "game/road/levels.h"

namespace game {

void mt09_general_skeleton::general_killed() {
  if (general_beaten) return;
  general_beaten = true;
  if (levels* lv = S::LVLS.try_get()) {
    lv->flight_bonus_mission = true;
    lv->new_crown_action();
  }
}

}  // namespace game
