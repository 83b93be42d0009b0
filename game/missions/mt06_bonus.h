#pragma once
// The bonus mission: the fireball boost and walls to break.
#include "game/missions/mission.h"

namespace game {

class mt06_bonus : public mission {
 public:
  float start_x = 0;   // below 1 until its first piece is built
  float cur_wall = 0;  // walls broken during the fire boost
  float need_wall = 15;
};

}  // namespace game
