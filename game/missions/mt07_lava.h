#pragma once
// The lava mission: a flow of lava chases the hero for a limited time. How near it is, is one number, the
// depth (0 far behind, above 1 it burns the hero), moved by a rate that the hero's riding changes: pads
// drive it back, a wreck lets it come on. When the time is up, or the hero has gained a lead of 30 past the
// start, the lava recedes; once it has fallen back completely the mission is passed. In the bomb variant
// the road offers backward-facing bomb-drop places instead of pads, and a bomb falling into the lava holds
// it back (hold_affect, written by the bombs).
#include <vector>

#include "engine/anim/anim_curve.h"
#include "engine/scene/ref.h"
#include "game/missions/mission.h"
#include "game/missions/mt01_route.h"

namespace eng {
class audio_source;
class prefab;
}  // namespace eng

namespace game {

class mt07_lava : public mission {
 public:
  std::vector<const eng::prefab*> GR_land;  // one drawn for each queued ground (empty: next_ground)
  mt01_route::_start_angle start_cam_angle = mt01_route::_start_angle::deg0;
  float lava_timer = 20;          // seconds of chase, set at start by the checkpoint zone
  float lava_timer_cur = 20;      // seconds left
  eng::anim_curve lava_progress;  // depth 0..1.5 to the lava front's x offset from the hero
  float to_hero_depth = 0;        // 0..1.5; above 1 it burns
  float delta = 0;                // depth per second
  float hold_affect = 0;          // bomb push-back left, seconds; a bomb in the lava sets it to 1
  float X_start = 0;              // below 1 until the first lava ground is queued
  bool AU_start_lava = false;
  bool lava_end = false;  // the lava recedes
  bool bomb_mod = false;  // bomb-drop places instead of speed-up pads
  eng::ref<eng::audio_source> ASLavaLoop;

  // The chase's length for a checkpoint zone: 10 s and 5 s more per zone, at most 30.
  static float timer_for_zone(int zone);
  // The variant draw's outcome: it needs more than 2 finished missions, a draw of 0 and a camera heading
  // of exactly 0 or 180 (the bomb-drop places face back along the road only then).
  static bool bomb_variant(float finished_missions, int draw, float camera_ang);

  void reset_delta() { delta = 3.5f; }
  // Per-piece hook: on every ground after the first lava ground, a speed-up pad (in the bomb variant a
  // backward-facing bomb-drop place) at its middle, 7.5 before its far end.
  void AfterLoad();
  // The time left, "m:ss", into the lava's indicator.
  void ind_set_time();

  void start() override;
  void update() override;

  void on_piece_loaded() override { AfterLoad(); }
  float road_speed(float) const override { return 5.5f; }
  // A bomb more than 2 behind the lava's front falls into it: it holds the lava back, most in its lane.
  void bomb_flying(bomb& b) override;
  // The lava run starts over from P (or ends, once the lava is behind).
  void on_respawned(const eng::vec3& P) override;
  bool camera_pull(float hero_x) const override { return X_start > 1 && hero_x > X_start; }

 private:
  // One frame of the chase; returns false once the mission is passed (this object is then switched off).
  bool chase(float dt);
  void feed_lava();
  // The lava, its indicator and the bomb-drop places put away as the mission ends.
  void leave();
  void pass();
};

}  // namespace game
