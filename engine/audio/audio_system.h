#pragma once
// Audio's place in the frame. At the frame's end (after the destroy flush) it hands every enabled
// source's state to the mixer under the lock the device callback also takes, and reads back which
// voices still play and where they are. With no device it moves the mixer on by the frame's unscaled
// time instead, so a clip ends in a silent run exactly when it would have ended aloud.
#include <mutex>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/mixer.h"
#include "engine/platform/runtime.h"

namespace eng {

class audio_source;

class audio_system final : public frame_system {
 public:
  static constexpr int max_voices = 64;
  static constexpr int preferred_rate = 48000;

  // Created and added to the frame on first use.
  static audio_system& instance();

  // Live sources: added from on_enable, removed from on_disable (which stops the source's voice at once).
  void add(audio_source* s);
  void remove(audio_source* s);

  float volume() const { return volume_; }
  void set_volume(float v);
  bool has_device() const { return device_.is_open(); }
  int sample_rate();
  int voices_in_use();
  void set_capture(std::vector<float>* sink) { capture_ = sink; }
  // Opens or closes the output to match the run: open when windowed, closed when headless.
  void sync_device();

  void end_frame(float unscaled_dt) override;
  void on_reset() override;

 private:
  audio_system();
  ~audio_system() override;
  void hand_over(audio_source& s);
  void read_back(audio_source& s);
  void run_silent(float seconds);

  std::mutex lock_;
  mixer mixer_{preferred_rate, max_voices};
  audio_device device_;
  std::vector<audio_source*> sources_;
  std::vector<float> scratch_;
  std::vector<float>* capture_ = nullptr;
  double owed_frames_ = 0;  // the part of a frame's time not yet rendered as whole frames
  float volume_ = 1.0f;
  bool device_tried_ = false;
  bool full_reported_ = false;
};

}  // namespace eng
