#pragma once
// The engine's own mixer: voices playing clips, resampled for pitch, summed to interleaved stereo floats
// with a soft clip so that many loud voices never wrap or exceed full scale.
//
// A plain object with no thread of its own and no locking: the audio device's callback calls render()
// under the lock its owner (audio_system) also holds while it changes voices on the game thread. Tests
// drive it directly; the same calls give the same samples, run after run.
//
// Index: voice handles and parameters / the mixer.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace eng {

// Names one voice for as long as it plays. A handle to a voice that ended or was stopped is stale: every
// call with it is harmless and reports "not playing".
struct voice_id {
  std::int32_t slot = -1;
  std::uint32_t serial = 0;
  bool valid() const { return slot >= 0; }
};

struct voice_params {
  float volume = 1.0f;  // linear gain, [0, 1]
  float pitch = 1.0f;   // playback speed; 0 holds the position and is silent
  bool loop = false;
  bool mute = false;  // silent, but the position goes on
};

class mixer {
 public:
  static constexpr int channels = 2;
  // Gain changes (volume, mute, pitch to or from 0, a master change) glide over this long, and a stop
  // fades out over it, so no change of level can click.
  static constexpr float ramp_seconds = 0.008f;
  // The sum passes unchanged up to this level; above it a tanh knee bends it toward full scale.
  static constexpr float soft_clip_knee = 0.75f;
  static constexpr float max_pitch = 16.0f;

  explicit mixer(int sample_rate = 48000, int max_voices = 64);

  int sample_rate() const { return rate_; }
  // For a device that runs at another rate than asked; voices keep their positions.
  void set_sample_rate(int hz);
  int max_voices() const { return static_cast<int>(voices_.size()); }
  // Voices playing, fading out, or ended but not yet collected.
  int voices_in_use() const;

  // Starts a voice at `start_seconds` into the clip. Returns an invalid id when every voice is busy (a
  // voice still fading out after a stop is taken first) or there is nothing to play.
  voice_id start(std::shared_ptr<const audio_clip> clip, const voice_params& p, float start_seconds = 0);
  void set_params(voice_id v, const voice_params& p);
  void seek(voice_id v, float seconds);
  // Fades the voice out; its handle is stale from now on.
  void stop(voice_id v);
  bool is_playing(voice_id v) const;
  // Position in the clip in seconds; 0 for a stale handle.
  float time(voice_id v) const;

  // Global gain over the sum, [0, 1].
  void set_master_volume(float v);
  float master_volume() const { return master_target_; }

  // Writes `frames` interleaved stereo frames (overwriting `out`) and moves every voice on by them.
  void render(float* out, int frames);
  // Moves every voice on by `frames` exactly as render() would, writing nothing: the silent run when
  // there is no device.
  void advance(int frames);
  // Frees the voices that ended, dropping their clips. Game thread, under the owner's lock: the device
  // callback never releases a clip.
  void collect();
  // Every voice freed at once (no fade); the master volume back to 1.
  void reset();

 private:
  enum class voice_state : std::uint8_t { free, playing, releasing, finished };
  struct voice {
    std::shared_ptr<const audio_clip> clip;
    const float* data = nullptr;
    std::uint64_t length_fp = 0;  // clip frames in 32.32 fixed point
    std::uint64_t pos = 0;        // position in clip frames, 32.32 fixed point
    std::uint64_t step = 0;       // per output frame
    std::int64_t frames = 0;
    int clip_channels = 1;
    int clip_rate = 44100;
    voice_params params;
    float target = 0;    // gain the ramp goes to
    float ramp_inc = 0;  // per output frame
    int ramp_left = 0;   // output frames until the gain reaches target
    std::uint32_t serial = 0;
    voice_state state = voice_state::free;
  };

  voice* live(voice_id v);
  const voice* live(voice_id v) const;
  void apply(voice& v, const voice_params& p, bool fresh);
  void set_target(voice& v, float target, bool jump);
  std::uint64_t step_for(const voice& v) const;
  void mix_voice(voice& v, float* out, int frames);
  void skip_voice(voice& v, int frames);

  std::vector<voice> voices_;
  int rate_ = 48000;
  int ramp_frames_ = 384;
  std::uint32_t next_serial_ = 1;
  float master_target_ = 1.0f;
  float master_inc_ = 0;
  int master_left_ = 0;
};

}  // namespace eng
