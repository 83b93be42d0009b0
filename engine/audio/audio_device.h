#pragma once
// SDL2's audio output. Its callback runs on SDL's audio thread and does one thing: takes the lock and
// renders the mixer into SDL's buffer. Everything that changes the mixer happens on the game thread
// under the same lock, so the callback only ever sees state that was handed over whole.
#include <atomic>
#include <cstdint>
#include <mutex>

namespace eng {

class mixer;

class audio_device {
 public:
  audio_device() = default;
  ~audio_device();
  audio_device(const audio_device&) = delete;
  audio_device& operator=(const audio_device&) = delete;

  // Opens the default output (stereo floats, `buffer_frames` per callback) and starts rendering `m`
  // from the callback. The device may run at another rate than asked; the mixer is set to it before the
  // first callback. Returns false with an info line when there is no audio: that is not an error, the
  // game then runs silent.
  bool open(mixer& m, std::mutex& lock, int preferred_rate = 48000, int buffer_frames = 1024);
  // Stops the callback (waiting for one in progress) and closes the device.
  void close();
  bool is_open() const { return id_ != 0; }
  int sample_rate() const { return rate_; }
  // Frames the callback has rendered since open; any thread.
  std::uint64_t frames_rendered() const { return rendered_.load(std::memory_order_relaxed); }

 private:
  static void callback(void* self, std::uint8_t* stream, int bytes);

  std::uint32_t id_ = 0;
  mixer* mixer_ = nullptr;
  std::mutex* lock_ = nullptr;
  int rate_ = 0;
  bool subsystem_ = false;
  std::atomic<std::uint64_t> rendered_{0};
};

}  // namespace eng
