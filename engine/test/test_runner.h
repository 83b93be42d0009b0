#pragma once
// Drives the engine for a test: a fresh engine, a fixed seed, an in-memory settings store, a fixed frame
// time, scripted input. Whole-scene tests build a scene by name or by a builder and step frames.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/input/input.h"

namespace eng {

class test_runner {
 public:
  explicit test_runner(std::uint64_t seed = 1);
  ~test_runner();
  test_runner(const test_runner&) = delete;
  test_runner& operator=(const test_runner&) = delete;

  // Runs the builder as a scene would be built (one build scope).
  void build(const std::function<void()>& builder);
  bool load(std::string_view scene_name);
  void step(int frames = 1);
  // Steps whole frames until at least `seconds` of frame time have gone by.
  void step_seconds(float seconds);
  // Steps until pred() is true or max_frames have run; returns whether it became true.
  bool step_until(const std::function<bool()>& pred, int max_frames);
  void set_frame_time(float dt) { dt_ = dt; }
  float frame_time() const { return dt_; }
  // A temporary folder for what the run writes; removed with the runner.
  const std::string& data_dir() const { return data_dir_; }

  input_script input;

 private:
  float dt_ = 1.0f / 60.0f;
  std::string data_dir_;
};

}  // namespace eng
