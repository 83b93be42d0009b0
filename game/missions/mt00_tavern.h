#pragma once
// The tavern: every run begins here. It clears the world, lays its start pieces, holds the hero until
// the run starts, chooses the first screen (the main menu with its start control, or on the first run the
// intro whose last tap starts the run), builds the race rival and hands out the run's bonus heart. The
// intro's show (guide lines, bombardment, grave) is completed with the missions.
#include "engine/scene/ref.h"

namespace eng {
class object;
}
#include "game/missions/mission.h"

namespace game {

class mt00_tavern : public mission {
 public:
  // Pieces queued at once when the tavern starts.
  int start_pieces = 2;
  eng::ref<eng::object> opponent;  // the race rival built here; the race takes it over

  // The first screen is chosen this long after the first frame (scaled time, 0..1 at 2 a second).
  float nui_timer = 0;
  // The tavern does its set-up and chooses the first screen; false when it is not the first mission.
  bool menu_start = true;
  // The first-run intro: clock in unscaled seconds, and 0 idle, 1 running, 2 and 3 after its counted taps.
  float help_mission_time = 0;
  float old_help_mission_time = 0;
  int help_mission_progress = 0;

  void start() override;
  void update() override;
  // Builds the race rival (the shop rider at start_from_race_npc) on its own vehicle and adds it to the
  // riders on the road, steered automatically.
  void add_opponent();

  bool opens_run() const override { return true; }
  bool keeps_fast_load() const override { return true; }
  bool waits_for_tap() const override { return help_mission_progress >= 1; }
  void on_first_run_start() override { help_mission_progress = 1; }
  void road_width(levels& lv) const override;
  bool hearts_on() const override { return false; }
  float camera_lead(const bike* hero_vehicle, float lead) const override;

 private:
  void help_mission();
  void first_screen();
};

}  // namespace game
