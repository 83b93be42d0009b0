#pragma once
// The general's mission: the giant walks after the hero; beating it wins a crown.
#include "game/missions/mission.h"

namespace game {

class mt09_general_skeleton : public mission {
 public:
  bool general_beaten = false;

  // The giant is beaten: the crown screen opens and the flight bonus is earned.
  void general_killed();

  void road_width(levels& lv) const override;
  // The general is met at heading 180.
  void turns_before(float camera_ang, const turn_picks& t,
                    std::vector<const eng::prefab*>& out) const override;
  // Respawned clear of the giant, beside its sword.
  void respawn(respawn_stage stage, respawn_ctx& ctx) const override;
  bool extra_life_worth() const override { return true; }
  // A bomb against the giant's steps: not built yet, said once.
  void bomb_flying(bomb&) override;
  bool camera_backs_off_in_aim() const override { return true; }
  bool rides_on_after_crown() const override { return true; }
};

}  // namespace game
