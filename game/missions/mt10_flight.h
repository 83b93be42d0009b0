#pragma once
// The flight between zones: takeoff from the hangar, the air, the landing.
#include "game/missions/mission.h"

namespace game {

class mt10_flight : public mission {
 public:
  int change_zone_progress = 0;  // 0 before takeoff, 1 takeoff run, 2 in the air, 3 landing
  int girl_dropped = 0;          // falling women missed

  bool run_end_finishes_zone_part() const override { return change_zone_progress == 3; }

  float road_speed(float) const override { return 5.5f; }
  void road_width(levels& lv) const override;
  // The flight leaves at heading 0.
  void turns_before(float camera_ang, const turn_picks& t,
                    std::vector<const eng::prefab*>& out) const override;
  // During the takeoff run a rider starts again in the hangar.
  void respawn(respawn_stage stage, respawn_ctx& ctx) const override;
  void on_woman_dropped() override { ++girl_dropped; }
  // Leads further ahead in the air.
  float camera_lead(const bike* hero_vehicle, float lead) const override;
};

}  // namespace game
