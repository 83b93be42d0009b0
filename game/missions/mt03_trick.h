#pragma once
// The trick mission: one to three trick grounds with ramps, rocks, the bridge or a wall of crates set out
// for jumps and a pickup at the landing. The loader's trick step calls pool_build_trick_GR on each ground;
// a layout that spans grounds carries its running point, side and variant from one to the next.
#include "engine/core/types.h"
#include "game/missions/mission.h"

namespace game {

class mt03_trick : public mission {
 public:
  enum class _trick_type {
    test = 0,
    top_drift = 1,
    tramplins_01 = 2,
    tramplins_02 = 3,
    tramplins_03 = 4,
    bridge_01 = 5,
    beat_wall = 6
  };

  const eng::prefab* GR_land = nullptr;  // the trick ground; its descriptor's kind is trick
  _trick_type trick_type = _trick_type::tramplins_03;
  int grounds_count = 1;
  float save_x = 0;  // the hero's respawn x inside the mission; above 1 once a builder or the end set it
  eng::vec3 last_pos{0.0f};
  int side = 1;
  int mode = 0;

  // The kind drawn for a zone number; the scene's kind stays below zone 1.
  static _trick_type kind_for_zone(int zone, _trick_type scene_kind);
  // The trick grounds a kind needs.
  static int grounds_for(_trick_type t);

  void start() override;
  void update() override;
  // Called at step 4 of a trick piece: lays the current layout and counts the piece.
  void pool_build_trick_GR();

  void build_piece() override { pool_build_trick_GR(); }
  bool bonus_may_replace() const override { return true; }
  float road_speed(float) const override { return 5.5f; }
  // Running: back at save_x. Left behind: never respawned before its save_x.
  void respawn(respawn_stage stage, respawn_ctx& ctx) const override;

 private:
  void build_top_drift(float B);
  void build_bridge_01(float B);
  void build_tramplins_01(float B);
  void build_tramplins_02(float B);
  void build_tramplins_03(float B);
  void build_beat_wall(float B);
  void build_test() {}
  void open_ramps(float B, float dx);
  void closing_run(float B);
  void bonus_to_pos(eng::vec3 pos);
  void clamp_lastpos(float border);
};

}  // namespace game
