#pragma once
// The flight between zones: takeoff from the hangar, the in-air grounds in the air zone with one of three
// scenarios around the enemy bomber (a trick flight, a boss fight, a bonus flight of falling women), the
// landing at the hangar and the next zone. In the first-run tutorial the flight ends once in the air: the
// screen fades, the tutorial is finished and the game goes back to the tavern.
//
// Every frame: sky panels, takeoff checkpoint, zone switch, the ground feeder. After every update: the
// scenario (mt10_flight_scenarios.cpp) or the tutorial's ending.
#include <string>
#include <vector>

#include "engine/anim/anim_curve.h"
#include "engine/scene/ref.h"
#include "game/missions/mission.h"
#include "game/road/levels.h"

namespace game {

class plane_enemy;

class mt10_flight : public mission {
 public:
  enum class _mis_type { bonus = 0, trick = 1, boss = 2 };

  _mis_type mis_type = _mis_type::boss;
  const eng::prefab* GR_takeoff = nullptr;
  const eng::prefab* GR_in_air = nullptr;
  const eng::prefab* GR_landing = nullptr;
  const eng::prefab* GR_after_landing = nullptr;
  int ground_count = 5;  // grounds still to come after takeoff
  bool start_takeoff = true;
  int change_zone_progress = 0;  // 0 before takeoff, 1 first in-air ground queued, 2 in the air, 3 landing
  float switch_x = 0;            // where the zone turns to air
  levels::zones_types zone_to = levels::zones_types::forest;
  float take_off_x = 0;
  bool take_off_check_point = false;
  bool level_fin = false;  // the scenario is over: the in-air grounds may end
  // The plane level, drawn once for the mission: the trick's hardness, the boss stages and the bomber all
  // read it (past the last crown upgrade every draw is random, so separate draws would disagree).
  int crown_lvl = 1;
  float trick_hard = 1;
  eng::anim_curve sky_curve;
  float sky_phase = 0;
  int girl_dropped = 0;  // falling women thrown
  int girl_saved = 0;    // and caught
  // ---- scenario state ----
  int boss_attak_phase_stage = 0;
  float boss_attak_phase = 0;
  float boss_crash = 0;  // seconds since the bomber was downed
  float Z_boss_veloc = 0;
  float Z_boss_veloc_to = 0;
  float Z_boss_timer = 0;
  float airbomb_timer = 1;
  float airbomb_X = 0;
  eng::anim_curve fall_phase;  // height of the downed bomber over boss_crash
  // The spots on the downed bomber's engines that its flames follow; put out as it falls out of view.
  std::vector<eng::ref<eng::object>> crash_fires;
  void set_crash_fires(plane_enemy& pe);
  void put_out_crash_fires();

  void start() override;
  void update() override;
  void late_update() override;
  void on_destroy() override;

  // The scenarios, one step each (after every update, in the air, once the main tutorial is done).
  void update_boss();
  void update_trick();
  void update_bonus();

  // What the guide says at a bonus flight's landing: the caught/thrown line, or the all-caught key; a
  // close count (fewer than 10 missed) gets the milder mood.
  struct bonus_line {
    std::string key;
    bool all = false;
    bool close = false;
  };
  static bonus_line bonus_summary(int saved, int dropped);
  // The scenario a flight set up in a decoded zone part flies.
  static _mis_type scenario_for(int zone_part, bool general_beaten);
  static float trick_hard_for(int lvl);

  bool run_end_finishes_zone_part() const override { return change_zone_progress == 3; }
  float road_speed(float) const override { return 5.5f; }
  void road_width(levels& lv) const override;
  // The flight leaves at heading 0.
  void turns_before(float camera_ang, const turn_picks& t,
                    std::vector<const eng::prefab*>& out) const override;
  // During the takeoff run a rider starts again in the hangar.
  void respawn(respawn_stage stage, respawn_ctx& ctx) const override;
  void on_woman_dropped() override { ++girl_dropped; }
  void on_woman_saved() override { ++girl_saved; }
  int bomber_level() const override { return crown_lvl; }
  void on_bomber_downed() override {
    if (boss_crash <= 0) boss_crash = 0.01f;
  }
  // Leads further ahead in the air.
  float camera_lead(const bike* hero_vehicle, float lead) const override;

 private:
  void sky_panels();
  void feed_grounds();
  void end_flight();
  void tutorial_ending();
  // The common rule: a phase of exactly 1 starts the next stage (after `last`, stage 0).
  void next_stage_on_full(int last);
  plane_enemy* bomber_on();
  // The trick and bonus flights' shared ends: stage 0 waits out of view behind, stage 3 is the scenario's
  // end. Returns the bomber for the stages between, or nullptr when this step is done.
  eng::object* unarmed_pass(float c, float dt);
  void trick_air_bombs(float c);
  void boss_air_bomb(float c);
  void boss_steer(eng::object& plane, float c, float dt);
};

}  // namespace game
