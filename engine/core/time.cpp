/*
 * Moves the scaled and unscaled clocks on by one frame.
 */
#include "engine/core/time.h"

#include <algorithm>

namespace eng {

void time::advance(float real_dt) {
  if (real_dt < 0) real_dt = 0;
  unscaled_delta_ = real_dt;
  // Capped before scaling: with a 1/3 s cap, a 1 s frame at scale 2 adds 2/3 s.
  delta_ = std::min(real_dt, max_delta_) * scale_;
  time_ += delta_;
  unscaled_time_ += unscaled_delta_;
  ++frame_;
}

void time::reset() {
  delta_ = unscaled_delta_ = 0;
  time_ = unscaled_time_ = 0;
  frame_ = 0;
  fixed_delta_ = 0.02f;
  scale_ = 1.0f;
  max_delta_ = 1.0f / 3.0f;
  target_fps_ = -1;
  in_fixed_ = false;
}

}  // namespace eng
