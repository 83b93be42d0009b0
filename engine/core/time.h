#pragma once
// Frame time and clocks. Written by the frame loop; settings read back exactly what was written.
#include <cstdint>

namespace eng {

class time {
 public:
  static float delta_time() { return delta_; }
  static float unscaled_delta_time() { return unscaled_delta_; }
  // The scaled clock: seconds of play, advanced by delta_time(). (`time` itself names the class.)
  static float now() { return static_cast<float>(time_); }
  static float unscaled_time() { return static_cast<float>(unscaled_time_); }
  static std::int64_t frame_count() { return frame_; }
  static float fixed_delta_time() { return fixed_delta_; }
  static float time_scale() { return scale_; }
  static float maximum_delta_time() { return max_delta_; }
  static int target_frame_rate() { return target_fps_; }
  static bool in_fixed_step() { return in_fixed_; }

  // Negative scales are stored as 0.
  static void set_time_scale(float s) { scale_ = s > 0 ? s : 0.0f; }
  static void set_fixed_delta_time(float dt) { fixed_delta_ = dt; }
  static void set_maximum_delta_time(float dt) { max_delta_ = dt; }
  static void set_target_frame_rate(int fps) { target_fps_ = fps; }

  // Frame loop only.
  static void advance(float real_dt);
  static void set_in_fixed_step(bool v) { in_fixed_ = v; }
  // Clocks and settings back to their start values (tests, a fresh engine).
  static void reset();

 private:
  static inline float delta_ = 0, unscaled_delta_ = 0;
  static inline double time_ = 0, unscaled_time_ = 0;
  static inline std::int64_t frame_ = 0;
  static inline float fixed_delta_ = 0.02f, scale_ = 1.0f, max_delta_ = 1.0f / 3.0f;
  static inline int target_fps_ = -1;
  static inline bool in_fixed_ = false;
};

}  // namespace eng
