#pragma once
// The race against a new rider; it returns to the tavern at its end.
#include "engine/scene/ref.h"

namespace eng {
class object;
}
#include "game/missions/mission.h"

namespace game {

class mt04_race : public mission {
 public:
  float last_ground_X = 0;  // x of the last piece; a respawn never lands beyond it - 4
  eng::ref<eng::object> opponent;
  int ground_count = 0;
  int max_ground_count = 12;
  bool shield_dropped = false;

  void start() override;
  const eng::prefab* next_ground() override;
  // Per-piece hook: the shield-with-speed-up box once, at the half-way piece.
  void AfterLoad();
};

}  // namespace game
