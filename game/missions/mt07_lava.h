#pragma once
// The lava mission: a run ahead of the lava.
#include "engine/scene/ref.h"

namespace eng {
class audio_source;
}
#include "game/missions/mission.h"

namespace game {

class mt07_lava : public mission {
 public:
  bool lava_end = false;
  eng::ref<eng::audio_source> ASLavaLoop;
  float to_hero_depth = 0;
  float lava_timer = 30;
  float lava_timer_cur = 30;
  float X_start = 0;  // below 1 until the first land piece is queued
  float delta = 0;
  bool bomb_mod = false;

  void reset_delta() { delta = 3.5f; }
  // Per-piece hook: a speed-up pad (in bomb mode a bomb drop place) at build end - 7.5.
  void AfterLoad();

  void on_piece_loaded() override { AfterLoad(); }
  float road_speed(float) const override { return 5.5f; }
  // A bomb falling into the lava: not built yet, said once.
  void bomb_flying(bomb&) override;
  // The lava run starts over from P (or ends, once the lava is behind).
  void on_respawned(const eng::vec3& P) override;
  bool camera_pull(float hero_x) const override { return X_start > 1 && hero_x > X_start; }
};

}  // namespace game
