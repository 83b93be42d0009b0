#pragma once
// The trick mission: bridges, ramp sets, a beat wall or a top drift, laid by the loader's trick step.
#include "game/missions/mission.h"

namespace game {

class mt03_trick : public mission {
 public:
  enum class _trick_type { bridge = 0, ramps = 1, beat_wall = 2, top_drift = 3 };

  float save_x = 0;  // x of the respawn point; above 1 while one is known
  _trick_type trick_type = _trick_type::ramps;
  int grounds_count = 4;

  // Called at step 4 of a trick piece: lays the current layout and counts the piece.
  void pool_build_trick_GR();

  void build_piece() override { pool_build_trick_GR(); }
  bool bonus_may_replace() const override { return true; }
  float road_speed(float) const override { return 5.5f; }
  // Running: back at save_x. Left behind: never respawned before its save_x.
  void respawn(respawn_stage stage, respawn_ctx& ctx) const override;
};

}  // namespace game
