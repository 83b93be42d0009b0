#pragma once
// The tavern: every run begins here. It clears the world, lays the two start grounds that suit the kind
// of start, places the camera, chooses the first screen (the language on the first launch, the first-run
// start screen, the shop after a won rider, else the crown screen or the main menu 0.5 s after the first
// frame), drops the start heart, prepares a race start with its rival, and on the very first run plays the
// scripted intro whose last tap starts the run. It feeds no road after its start grounds and has no goal:
// the run leaves through leave_tavern of player.
#include <array>

#include "engine/core/types.h"
#include "engine/scene/ref.h"
#include "game/missions/mission.h"

namespace eng {
class object;
class prefab;
}  // namespace eng

namespace game {

class mt00_tavern : public mission {
 public:
  // The kinds of start and the first screen, named for the tables that choose them.
  enum class _start { ordinary, race, flight, middle_or_first };
  enum class _screen { none, language, main_start, shop, crown, menu };

  const eng::prefab* GR_start = nullptr;        // the ordinary start ground
  const eng::prefab* GR_race_start = nullptr;   // the race start ground
  const eng::prefab* GR_start_angar = nullptr;  // first piece of an ordinary start, with the hangar
  const eng::prefab* GR_take_off = nullptr;     // the takeoff ground of a flight start
  float x_offset = 4;                           // camera rig x at the tavern: 3 for a race start
  float nui_timer = 0;             // the first screen is chosen when this reaches 1 (2 a scaled second)
  bool menu_start = true;          // the tavern does its set-up and chooses the first screen
  float new_color = 0;             // the grave screen's tint during the intro
  eng::ref<eng::object> opponent;  // the race rival built here; the race takes it over
  bool add_life = false;           // the start heart has been dropped
  // The first-run intro: clock in unscaled seconds, and 0 idle, 1 running, 2 and 3 after its counted taps.
  float help_mission_time = 0;
  float old_help_mission_time = 0;
  int help_mission_progress = 0;
  float bang_timer = 0;

  // Where the race rival stands at the start (its y drops to -0.5 on the river).
  static constexpr eng::vec3 rival_at{4, 0, 2};
  static constexpr eng::vec3 race_start_line_at{6.5f, 0, 0};
  static constexpr eng::vec3 tribune_at{3, 0, 0};

  // The kind of start from the start flags and main_game (false until the first-run tutorial is done).
  static _start start_kind(bool race, bool flight, bool middle, bool main_game);
  // The two start grounds for a kind of start, in the order they are laid.
  std::array<const eng::prefab*, 2> start_grounds(_start kind) const;
  // The crown screen is due: never shown yet, or the crowns owned reach the next upgrade.
  static bool crown_due(bool crown_screen_seen, int last_owned_upgrade, int upgrades, int crowns);
  // The screen opened at the moment the tavern's wait ends (nui_timer reaching 1), or the one opened
  // at its first frame for a first launch (language) and a first run (main_start).
  static _screen first_screen_for(bool language, bool main_start, bool won_rider, bool crown_is_due,
                                  bool timer_done);

  void start() override;
  void update() override;
  // Builds the race rival at rival_at (build_rival), once.
  void add_opponent();
  // The shop rider at start_from_race_npc on its own or the zone's shared vehicle for the zone's ground
  // at `at` (lowered to -0.5 on the river), added to the riders on the road, steered automatically;
  // nullptr when there is no rider to build.
  static eng::object* build_rival(eng::vec3 at);

  bool opens_run() const override { return true; }
  bool keeps_fast_load() const override { return true; }
  bool waits_for_tap() const override { return help_mission_progress >= 1; }
  void on_first_run_start() override { help_mission_progress = 1; }
  void road_width(levels& lv) const override;
  bool hearts_on() const override { return false; }
  float camera_lead(const bike* hero_vehicle, float lead) const override;

 private:
  void help_mission();
  void bombardment(float udt);
  void first_screen();
  void start_heart();
  void won_rider();
};

}  // namespace game
