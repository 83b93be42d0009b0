#pragma once
// The general's mission: the giant walks after the hero; beating it wins a crown.
#include "game/missions/mission.h"

namespace game {

class mt09_general_skeleton : public mission {
 public:
  bool general_beaten = false;

  // The giant is beaten: the crown screen opens and the flight bonus is earned.
  void general_killed();
};

}  // namespace game
