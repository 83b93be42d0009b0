#pragma once
// The tavern: every run begins here. It queues its start pieces at once, builds the race rival and
// hands out the run's bonus heart; its screens and intro are completed with the missions.
#include "engine/scene/ref.h"

namespace eng {
class object;
}
#include "game/missions/mission.h"

namespace game {

class mt00_tavern : public mission {
 public:
  // Pieces queued at once when the tavern starts.
  int start_pieces = 3;
  eng::ref<eng::object> opponent;  // the race rival built here; the race takes it over

  void start() override;
  // Builds the race rival (the shop rider at start_from_race_npc) on its own vehicle and adds it to the
  // riders on the road, steered automatically.
  void add_opponent();
};

}  // namespace game
