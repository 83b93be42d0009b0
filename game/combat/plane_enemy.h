#pragma once
// The enemy bomber of the flight, one pooled actor that the flight's scenarios move. It carries six engine
// slots (two, four or all shown by level) whose propellers are the targets of the hero plane's bullets, and
// a turret that, while the mission allows it, rises and fires bursts of shells (planeshot_controller).
// Switching it on re-arms it by level; with no engine left it asks for a photo and starts the mission's
// crash.
//
// Each propeller is tagged "ene_target" only while the bomber is engaged (level with the hero and at most
// 10 ahead), so the hero's guns open fire and its contact rule looks for it only then; the engine object
// above it holds the npc_life record that rule writes.
#include <array>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class object;
class audio_source;
class particle_system;
class renderer;
}  // namespace eng

namespace game {

class plane_enemy : public eng::component {
 public:
  struct _engine {
    eng::ref<eng::object> en_GO;        // shown when the level includes it
    eng::ref<eng::object> vint;         // the propeller: the target, hidden once the engine is destroyed
    int life = 20;                      // hits left
    float hit = 1;                      // flash level: 10 on a hit, 3 on the destruction, back to 1
    eng::ref<eng::renderer> MR;         // tinted ("_TintColor" = hit, 1, 1, 1)
    eng::ref<eng::particle_system> PS;  // smoke: 0 while intact, 25 once destroyed
  };

  // One row of the level table.
  struct level_row {
    std::array<bool, 6> engines;
    int bullets;
    float pause;
  };
  static level_row level_table(int lvl);

  float dead_timer = 1;
  eng::ref<eng::audio_source> ASplaneLoop;  // the drone
  float turrel_timer = -1;                  // -1..4: the raise is clamp(turrel_timer - 3, 0, 1)
  float turrel_ang = 0;
  float turrel_ang_go = -90;
  eng::ref<eng::object> turrel;
  eng::ref<eng::object> canon;  // scaled in local y by the raise
  bool shot_enable = false;     // set by the flight
  float canon_culldown = 0;
  float canon_max_culldown = 1;
  int canon_bullets_max = 3;
  int canon_bullets_cur = 3;
  eng::ref<eng::particle_system> canonPS;  // one shell per shot
  std::array<_engine, 6> engines;
  int lvl = 0;  // the level it was armed with

  void on_enable() override;
  void update() override;

  // The hero less than 10 behind it in x and the bomber between heights -0.5 and 1.05.
  bool engaged() const;

 private:
  float drone_volume_ = 0;
};

}  // namespace game
