/*
 * Opens an SDL output whose callback pulls sound from the mixer, and tears it down again. open()
 * sets the pointers and the mixer's rate while the device is still paused, then unpauses it, so
 * the callback finds both ready. close() undoes this and also cleans up after a device that fails
 * to open.
 */
#include "engine/audio/audio_device.h"

#include <SDL.h>

#include <string>

#include "engine/audio/mixer.h"
#include "engine/core/log.h"

namespace eng {

audio_device::~audio_device() { close(); }

bool audio_device::open(mixer& m, std::mutex& lock, int preferred_rate, int buffer_frames) {
  close();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::info(std::string("audio: no audio output (") + SDL_GetError() + "); running silent");
    return false;
  }
  // Remembered apart from id_, since the subsystem needs quitting even when no device could be
  // opened.
  subsystem_ = true;
  SDL_AudioSpec want{}, got{};
  want.freq = preferred_rate;
  want.format = AUDIO_F32SYS;
  want.channels = mixer::channels;
  want.samples = static_cast<Uint16>(buffer_frames > 0 && buffer_frames <= 8192 ? buffer_frames : 1024);
  want.callback = [](void* self, Uint8* stream, int bytes) { callback(self, stream, bytes); };
  want.userdata = this;
  mixer_ = &m;
  lock_ = &lock;
  // Only the rate may differ: SDL converts format and channels, the mixer resamples to any rate itself.
  id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (id_ == 0) {
    log::info(std::string("audio: cannot open an output (") + SDL_GetError() + "); running silent");
    close();
    return false;
  }
  rate_ = got.freq;
  {
    std::lock_guard<std::mutex> hold(lock);
    m.set_sample_rate(rate_);
  }
  rendered_.store(0, std::memory_order_relaxed);
  SDL_PauseAudioDevice(id_, 0);
  const char* driver = SDL_GetCurrentAudioDriver();
  log::info("audio: output open (" + std::string(driver ? driver : "?") + ", " + std::to_string(rate_) +
            " Hz, " + std::to_string(got.samples) + " frames a buffer)");
  return true;
}

// The caller must not hold the mixer's lock: a callback in progress may be waiting for it, and
// SDL_CloseAudioDevice() waits for that callback.
void audio_device::close() {
  if (id_ != 0) {
    SDL_CloseAudioDevice(id_);  // waits for a callback in progress
    id_ = 0;
  }
  if (subsystem_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
  }
  mixer_ = nullptr;
  lock_ = nullptr;
  rate_ = 0;
}

void audio_device::callback(void* self, std::uint8_t* stream, int bytes) {
  auto* d = static_cast<audio_device*>(self);
  // At two channels of 4-byte floats a frame is 8 bytes, so 8192 bytes ask for 1024 frames.
  const int frames = bytes / static_cast<int>(sizeof(float) * mixer::channels);
  {
    std::lock_guard<std::mutex> hold(*d->lock_);
    d->mixer_->render(reinterpret_cast<float*>(stream), frames);
  }
  d->rendered_.fetch_add(static_cast<std::uint64_t>(frames), std::memory_order_relaxed);
}

}  // namespace eng
