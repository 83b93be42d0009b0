#pragma once
// The plane between takeoff and landing: the landing progress toward the flight's hangar with its height
// curve, the soft side limits, the wing trails, the drift and heading, and the bank. The plane casts no
// rays and never jumps: its height is the player's landing curve at the progress. Acts on an air vehicle
// only and keeps no state outside the `bike` record.

namespace game {

class bike;

class air_movement {
 public:
  static constexpr float side_limit = 5;         // |z| beyond this is pushed back
  static constexpr float off_line_wreck = 1.5f;  // |z| off the hangar's line that wrecks a landing

  // One frame of the plane's flight (the vehicle's frame step runs it after the water step).
  static void step(bike& b);

  // 1 within 2.5 of the hangar in x, 0 from 12.5.
  static float landing_progress(float dx);
};

}  // namespace game
