#pragma once
// The test mission, for trying road pieces: first of its scene it clears the world and lays a start
// ground itself, then lays the grounds of its list one after another for ever, fed by the hero's position
// (not the camera root's). With an empty list it hands over at the first feeding moment.
#include <vector>

#include "game/missions/mission.h"

namespace eng {
class prefab;
}

namespace game {

class _mt_test_ground : public mission {
 public:
  const eng::prefab* GR_land_start = nullptr;
  const eng::prefab* GR_water_start = nullptr;  // the start ground in the river zone
  std::vector<const eng::prefab*> Grounds;
  int cur_gr = 0;  // index of the next ground of Grounds
  _start_angle start_cam_angle = _start_angle::deg0;
  // Ride as a returning player (tutorial done) whose run has reached this zone, so the zone's own hazards
  // such as the meteors from zone 3 on come; 0 leaves the player as it is.
  int run_zone = 0;

  void start() override;
  void update() override;
};

}  // namespace game
