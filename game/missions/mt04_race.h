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

  void on_piece_loaded() override { AfterLoad(); }
  // The race lays the zone's full wall level from its first piece.
  float wall_share(float) const override { return 1; }
  float road_speed(float) const override { return 5.5f; }
  // Never respawned beyond the last piece - 4.
  void respawn(respawn_stage stage, respawn_ctx& ctx) const override;
  bool restarts_without_run_end() const override { return true; }
  // "race": the rival.
  eng::object* photo_subject(std::string_view mode) const override;
};

}  // namespace game
