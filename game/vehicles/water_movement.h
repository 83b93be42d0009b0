#pragma once
// The boat on the river: its frame step (drift, heading, speed, the two downward rays over banks, ramps
// and walls, flight after a ramp, the splash-down, the float on open water and the river's walls) and its
// late step (the rudder and the wake of nine rings that follows the boat on the water). Both act on a
// water vehicle only and keep no state outside the `bike` record.
#include "engine/core/types.h"

namespace game {

class bike;

class water_movement {
 public:
  static constexpr float sink_depth = -0.5f;    // a wrecked boat below this vanishes with a splash
  static constexpr float water_level = -0.2f;   // at or below it, with no ground under it, a boat floats
  static constexpr float wake_height = -0.25f;  // where the wake rings lie
  static constexpr int wake_rings = 9;

  // One frame of the boat's movement (the vehicle's frame step runs it after the ground step).
  static void step(bike& b);
  // After every update: the rudder swing and the wake.
  static void late_step(bike& b);

  // Puts every wake ring at the boat, turned with its heading (after a splash-down or a teleport).
  static void relay_wake(bike& b);
  // The river wall's sideways push for one frame (subtracted from z): toward the middle while the boat
  // sits above -0.1, the other way below it.
  static float wall_push(float movement_angle, float k, float dt, float y, float speed_UP);
  // Where a floating boat's height heads at game time t: a bob of 0.1 around -0.3.
  static float float_height(float t);
};

}  // namespace game
