#pragma once
// The gun-shot attack place of the duel: the bomb-drop place's twin for the gun. The duel puts the pool's
// one place on the road ahead of an armed hero with the rival as its target (pool::add_S_place, reset_bdp).
// The riding hero who crosses it drops the game into deep slow motion (time_scale 0.025), held
// invulnerable and drifting on a fixed diagonal, while the sight (player::shot_target) swings +-0.45 rad
// across the rival on unscaled time; a tap after 0.6 unscaled seconds fires the rider's gun at the rival
// along the sight (biker::fire), and the shot hits when the sight is on it. Without a tap the aim runs out
// after 4 unscaled seconds with no shot.
//
// The place closes itself once the rival is beaten or a bomb aim starts (the bomb's arrow shown). An aim
// closed that way still runs its end (time scale, drift, sight, gun target), so the sight never stays up
// over the next taps; a bomb aim keeps the slow motion and the drift it has just set.
// The aim stands still while the game is paused, and only a tap on the play area fires: the tap on the
// pause control never shoots.
#include "engine/anim/anim_curve.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class object;
}

namespace game {

class shot_place : public eng::component {
 public:
  static constexpr float aim_speed = 0.25f;      // aim clock per unscaled second (about 4 s an aim)
  static constexpr float fire_after = 0.15f;     // taps before this on the aim clock are ignored
  static constexpr float swing = 0.45f;          // the sight's swing each way around the rival, radians
  static constexpr float swings_per_aim = 2.5f;  // full swings per unit of the aim clock
  static constexpr float shot_done = 10;         // the aim clock once the gun has fired
  static constexpr float pick_up_range = 1.0f;   // in the road plane
  static constexpr float max_height = 10;        // a hero flying higher passes over it

  // 0: waiting; above 0: the aim clock (unscaled); shot_done after a shot; 0.001 on a place that must only
  // shrink away.
  float effect_time = 0;
  bool active = true;
  eng::ref<eng::object> target;  // the duel rival
  eng::anim_curve shot_line;     // the sight's size over the aim clock
  float set_time_scale = 0.025f;

  void reset_bdp(eng::object* target_);
  // Whether the sight swings now (the aim started and has not ended).
  bool aiming() const { return effect_time > 0 && effect_time <= 1 && active; }
  // The sight's bearing from the hero's vehicle toward the rival at the aim clock t (atan2(dx, dz) radians).
  static float sight_bearing(float to_target, float t);

  void start() override;
  void update() override;
  // The sight, the tap and the end, after every update of the frame.
  void late_update() override;

 private:
  void grow();
  void begin_aim();
  // The end of the aim. keep_slow_motion: a bomb aim took over the slow motion and the drift.
  void end_aim(bool keep_slow_motion);
  // Closed unused (the rival beaten, a bomb aim begun); an aim in course is ended.
  void close(bool keep_slow_motion);
};

}  // namespace game
