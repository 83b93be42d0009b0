#pragma once
// The run director. What stands here is what the game core already reads and writes (the stored
// run-start flags, the race rival, the bonus queue, the mission slots) and the first-frame checkpoint
// reload; the mission queue, the road and the tavern return are completed with the run director.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class object;
class prefab;
}  // namespace eng

namespace game {

class levels : public eng::component {
 public:
  // Run-start flags, stored as the start_from group.
  bool start_from_race = false;
  bool start_from_new_npc = false;
  bool start_from_wheel_of_fortune = false;
  bool start_from_flight = false;
  bool start_from_middle = false;
  bool start_with_life = false;
  // Index of the next race rival in the player's shop list (the opponent group).
  int start_from_race_npc = 0;
  // Stored with the score_lvl group.
  int bonus_miss_queue = 0;

  // Mission templates still to run; empty means the first frame goes to the tavern.
  std::vector<const eng::prefab*> missions_order;
  eng::ref<eng::object> current_mission;
  eng::ref<eng::object> last_mission;
  // Full-screen fog image that closing the interface switches on.
  eng::ref<eng::object> fog_line;

  void start() override;
  // Back to the tavern: resets the run state from the stored checkpoint. The road, pool and mission
  // steps of the return arrive with the run director.
  void goto_tavern();
};

}  // namespace game
