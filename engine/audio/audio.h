#pragma once
// The global side of audio: the master volume over every source, and the output itself.
#include <vector>

namespace eng {

class audio {
 public:
  // Scales everything that plays; clamped to [0, 1]. Reaches the mixer at the frame's end.
  static float volume();
  static void set_volume(float v);

  // Hooks audio into the frame. Done by the first audio_source to awake; the game may call it at
  // start-up so the output opens before the first sound. Windowed runs open SDL's output; headless runs,
  // and runs where no output can be opened, play silently by the frame's unscaled time.
  static void install();
  static bool has_device();
  static int sample_rate();
  static int voices_in_use();

  // Tests: with no device, what the mixer makes each frame is appended here (interleaved stereo at
  // sample_rate()); nullptr stops it. Without a sink the silent run only moves voices on.
  static void capture_output(std::vector<float>* sink);
};

}  // namespace eng
