#pragma once
// The race: one on one against the rival the tavern built beside its start line, over a short fixed
// number of grounds to a finish line with the supporters' stand. A countdown holds both riders; then the
// rival is kept within 10 of the camera, pads lie on every ground and a shield box falls half-way. Past
// the finish the outcome is fixed on the first frame: won when the rival has not yet finished (its rider
// becomes the player's at the next tavern visit), else lost, with a restart offered for a rewarded
// advert when one is ready. Both end with a tap back to the tavern; the race never calls next_mission.
#include <vector>

#include "engine/scene/ref.h"
#include "game/missions/mission.h"
#include "game/missions/mt01_route.h"

namespace eng {
class object;
class prefab;
}  // namespace eng

namespace game {

class bike;

class mt04_race : public mission {
 public:
  int ground_count = 3;       // race grounds still to queue; below 0 after the finish ground
  int max_ground_count = 10;  // replaced at start by ground_count
  std::vector<const eng::prefab*>
      GR_land;  // one drawn for each ground before the finish (empty: next_ground)
  const eng::prefab* GR_land_fin = nullptr;  // the finish ground, and every ground after it
  mt01_route::_start_angle start_cam_angle = mt01_route::_start_angle::random;
  eng::ref<eng::object> opponent;  // the rival rider
  eng::ref<bike> opp_bike_S;
  float last_ground_X = 0;  // x of the finish: (ground_count + 1) * 15 - 1; a respawn never lands beyond - 4
  float start_timer = 3;    // countdown, seconds
  int old_start_timer = 0;  // the last whole second sent to the banner
  float fin_timer = 2;      // after the hero's finish: the end controls below 0.5, the tap back below 0
  float hero_finished = 0;  // grows from the hero's first frame past the finish to 0.5
  bool restart4ad = false;  // a lost race offers its restart for an advert
  bool speed_up_drop = false;

  void start() override;
  void update() override;
  // Per-piece hook: the mid-race shield box once, and the pads of every ground before the finish.
  void AfterLoad();
  // The rival and finish control: contact push, rubber band, the rival's and the hero's finish.
  void control_opponent();

  void on_piece_loaded() override { AfterLoad(); }
  // The race lays the zone's full wall level from its first piece.
  float wall_share(float) const override { return 1; }
  float road_speed(float) const override { return 5.5f; }
  // Never respawned beyond the last piece - 4.
  void respawn(respawn_stage stage, respawn_ctx& ctx) const override;
  bool restarts_without_run_end() const override { return true; }
  // Past the finish, once the end controls have stood: a tap anywhere returns to the tavern.
  bool waits_for_tap() const override { return hero_finished > 0 && fin_timer < 0; }
  // "race": the rival.
  eng::object* photo_subject(std::string_view mode) const override;

 private:
  void take_rival();
  // The start line, the stand and the rival beside the hero, for a race with no tavern before it.
  void own_start();
  void countdown(float dt);
  void feed_race();
  void hero_finish(float dt);
  void show_end_controls();
  bool own_start_ = false;
};

}  // namespace game
