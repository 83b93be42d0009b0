#pragma once
// PCM samples made by code. A clip never changes once made, so the mixer's thread may read it while the
// game thread holds it; clips are shared (std::shared_ptr) so one outlives every voice playing it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class audio_clip {
 public:
  // `samples` are interleaved by channel, nominally in [-1, 1]. Bad input is logged and repaired rather
  // than refused: channels other than 1 or 2 become mono, a rate outside 1000..384000 Hz becomes
  // 44100, a trailing partial frame is dropped, non-finite samples become 0.
  static std::shared_ptr<audio_clip> create(std::string_view name, int channels, int frequency,
                                            std::vector<float> samples);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  // Sample rate in Hz.
  int frequency() const { return frequency_; }
  // Length in frames (one sample per channel).
  int samples() const { return frames_; }
  // Length in seconds.
  float length() const { return static_cast<float>(frames_) / static_cast<float>(frequency_); }
  // Interleaved samples, samples() * channels() of them.
  const float* data() const { return data_.data(); }
  // Largest absolute sample, measured once at creation.
  float peak() const { return peak_; }

 private:
  audio_clip() = default;
  std::string name_;
  std::vector<float> data_;
  int channels_ = 1;
  int frequency_ = 44100;
  int frames_ = 0;
  float peak_ = 0;
};

}  // namespace eng
