#pragma once
// The route mission: the plain stretch of a run. It lays ground_count pieces drawn from its list and puts
// five skull coins on the racing line of each. On the player's first route (help flag mt01_first unset)
// it first runs the riding lesson: turning while the game slows to a halt near the road's edge, holding
// the finger to drift, then walls, then a shield supply box, and at last it points out the first coin
// with a help arrow and a slow-motion moment; that moment sets mt01_first, so a run lost before it repeats
// the lesson and a later launch skips it.
#include <vector>

#include "engine/core/types.h"
#include "game/missions/mission.h"

namespace eng {
class prefab;
}

namespace game {

class mt01_route : public mission {
 public:
  int ground_count = 3;                     // ordinary grounds still to lay
  std::vector<const eng::prefab*> GR_land;  // each ordinary ground is drawn from these (empty: next_ground)
  const eng::prefab* education_land = nullptr;  // the lesson ground (no walls)
  _start_angle start_cam_angle = _start_angle::deg0;
  eng::vec3 first_skull{0.0f};  // the first coin laid after the lesson; x below 1: not yet set
  int education = 0;            // lesson state 0..9, 0 none
  int education_progress = 0;   // turns counted in state 1
  float education_helper = 0;   // state 1: heading at the last counted turn; 2 and 3: a clock
  float education_timeSC = 1;   // the lesson's time scale in state 1

  // The loader's per-piece hook: five coins on the way line at build end - 7 to - 3; none during a lesson.
  void add_coins();

  void start() override;
  void update() override;
  void on_disable() override;

  void on_piece_loaded() override { add_coins(); }
  bool bonus_may_replace() const override { return true; }
  float road_speed(float) const override { return 7; }
  // The drift lesson asks for more than 2 s of drift, on every turn.
  float drift_hold_wanted(float plain) const override { return education == 3 ? 2.6f : plain; }
  bool drift_every_turn() const override { return education == 3; }

 private:
  void education_step();
  void feed_route();
  const eng::prefab* land() const;
  // Hands the game's clock to the screen controller: the lesson's scale while state 1 runs, else none.
  void hold_time(bool on) const;
};

}  // namespace game
