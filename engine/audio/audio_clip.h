#pragma once
// PCM samples made by code. A clip never changes once made, so the mixer's thread may read it while the
// game thread holds it; clips are shared (std::shared_ptr) so one outlives every voice playing it.
//
// A clip can also be made pending: its name, channels, rate and length are known at once and its samples
// arrive later, from another thread, through fill(). Until then it plays as silence for exactly as long
// as it would have sounded (positions, ends and loops run as usual), so nothing the game does depends on
// when the samples arrive; a voice that was already playing fades in when they do.
#include <atomic>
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
  // Samples to follow: `frames` frames of `channels` at `frequency` (repaired as create() repairs them).
  static std::shared_ptr<audio_clip> create_pending(std::string_view name, int channels, int frequency,
                                                    int frames);
  // Hands a pending clip its samples, once, from any thread. A count that does not fill the promised
  // length exactly is logged and cut or padded with silence; non-finite samples become 0; a second call
  // or a call on a clip made with samples is logged and ignored.
  void fill(std::vector<float> samples) const;
  // The samples are there (always true for create()).
  bool ready() const { return ready_.load(std::memory_order_acquire); }

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  // Sample rate in Hz.
  int frequency() const { return frequency_; }
  // Length in frames (one sample per channel).
  int samples() const { return frames_; }
  // Length in seconds.
  float length() const { return static_cast<float>(frames_) / static_cast<float>(frequency_); }
  // Interleaved samples, samples() * channels() of them; nullptr while pending.
  const float* data() const { return ready() ? data_.data() : nullptr; }
  // Largest absolute sample, measured once the samples are there (0 while pending).
  float peak() const { return ready() ? peak_ : 0.0f; }

 private:
  audio_clip() = default;
  std::string name_;
  // Written once by fill() before ready_ is set; read only after ready_ is seen set.
  mutable std::vector<float> data_;
  mutable float peak_ = 0;
  mutable std::atomic<bool> ready_{false};
  mutable std::atomic<bool> filling_{false};
  int channels_ = 1;
  int frequency_ = 44100;
  int frames_ = 0;
};

}  // namespace eng
