/*
 * Sums voices into interleaved stereo, resampling each clip to the output rate on the way. start()
 * claims a slot and returns an id made of slot and serial; a voice then plays, perhaps fades out
 * as releasing, and stays finished until collect() frees its slot or start() reuses it. Gains move
 * by ramps stored as a target, an increment and the frames left, the present value being target -
 * increment * left. render() and advance() both move voices on, but only render() makes samples.
 * Nothing here locks, so callers on several threads must.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

constexpr double fixed_one = 4294967296.0;  // 2^32: positions are 32.32 fixed point

// Catmull-Rom through four neighbours; t in [0, 1) between x0 and x1.
inline float cubic(float xm1, float x0, float x1, float x2, float t) {
  // The curve passes through x0 at t = 0 and x1 at t = 1; for 0, 0, 1, 1 at t = 0.5 it gives 0.5.
  const float c1 = 0.5f * (x1 - xm1);
  const float c2 = xm1 - 2.5f * x0 + 2.0f * x1 - 0.5f * x2;
  const float c3 = 0.5f * (x2 - xm1) + 1.5f * (x0 - x1);
  return ((c3 * t + c2) * t + c1) * t + x0;
}

inline float soft_clip(float x) {
  constexpr float k = mixer::soft_clip_knee;
  if (x > k) return k + (1.0f - k) * std::tanh((x - k) / (1.0f - k));
  if (x < -k) return -k - (1.0f - k) * std::tanh((-x - k) / (1.0f - k));
  return x;
}

inline float sane(float v, float lo, float hi) {
  if (!(v >= lo)) return lo;  // NaN too
  return v > hi ? hi : v;
}

}  // namespace

mixer::mixer(int sample_rate, int max_voices) {
  voices_.resize(static_cast<std::size_t>(std::max(1, max_voices)));
  set_sample_rate(sample_rate);
}

void mixer::set_sample_rate(int hz) {
  rate_ = std::clamp(hz, 1000, 384000);
  // At least 1, because the ramps divide by it.
  ramp_frames_ = std::max(1, static_cast<int>(std::lround(ramp_seconds * static_cast<float>(rate_))));
  // Positions count clip frames and stay valid at a new rate; only the step per output frame
  // changes.
  for (auto& v : voices_)
    if (v.state != voice_state::free) v.step = step_for(v);
}

int mixer::voices_in_use() const {
  int n = 0;
  for (auto& v : voices_) n += v.state != voice_state::free ? 1 : 0;
  return n;
}

mixer::voice* mixer::live(voice_id id) {
  if (id.slot < 0 || id.slot >= static_cast<int>(voices_.size())) return nullptr;
  voice& v = voices_[static_cast<std::size_t>(id.slot)];
  // The serial tells a reused slot from the voice an old id meant, and a voice that is fading out
  // no longer answers to its id.
  return v.serial == id.serial && v.state == voice_state::playing ? &v : nullptr;
}

const mixer::voice* mixer::live(voice_id id) const { return const_cast<mixer*>(this)->live(id); }

std::uint64_t mixer::step_for(const voice& v) const {
  // A 44100 Hz clip at pitch 1 on a 48000 Hz output moves 0.91875 clip frames per output frame,
  // stored as 3946001203.
  const double s = static_cast<double>(v.params.pitch) * v.clip_rate / rate_ * fixed_one;
  return static_cast<std::uint64_t>(std::llround(s));
}

void mixer::set_target(voice& v, float target, bool jump) {
  if (jump) {
    v.target = target;
    v.ramp_left = 0;
    v.ramp_inc = 0;
    return;
  }
  // hand_over() sends the parameters every frame, so restarting the ramp for an unchanged target
  // would keep it from arriving.
  if (target == v.target) return;
  // Starts from the present gain to avoid a jump: a 240-frame fade from 1 to 0, reversed after 120
  // frames, climbs from 0.5.
  const float now = v.target - v.ramp_inc * static_cast<float>(v.ramp_left);
  v.target = target;
  v.ramp_left = ramp_frames_;
  v.ramp_inc = (target - now) / static_cast<float>(ramp_frames_);
}

void mixer::apply(voice& v, const voice_params& p, bool fresh) {
  v.params.volume = sane(p.volume, 0.0f, 1.0f);
  v.params.pitch = sane(p.pitch, 0.0f, max_pitch);
  v.params.loop = p.loop;
  v.params.mute = p.mute;
  v.step = step_for(v);
  const bool silent = v.params.mute || v.params.pitch == 0.0f;
  set_target(v, silent ? 0.0f : v.params.volume, fresh);
}

voice_id mixer::start(std::shared_ptr<const audio_clip> clip, const voice_params& p, float start_seconds) {
  if (!clip || clip->samples() <= 0) return {};
  voice* slot = nullptr;
  for (auto& v : voices_)
    if (v.state == voice_state::free) {
      slot = &v;
      break;
    }
  // Finished voices wait for collect(); fading ones are cut short before anything is refused.
  for (auto& v : voices_) {
    if (slot) break;
    if (v.state == voice_state::finished) slot = &v;
  }
  for (auto& v : voices_) {
    if (slot) break;
    if (v.state == voice_state::releasing) slot = &v;
  }
  if (!slot) return {};
  voice& v = *slot;
  // Null for a pending clip; mix_voice() fetches the pointer later. These reads must precede the
  // move of clip below.
  v.data = clip->data();
  v.frames = clip->samples();
  v.clip_channels = clip->channels();
  v.clip_rate = clip->frequency();
  v.length_fp = static_cast<std::uint64_t>(v.frames) << 32;
  v.clip = std::move(clip);
  v.pos = 0;
  v.state = voice_state::playing;
  v.serial = next_serial_++;
  if (next_serial_ == 0) next_serial_ = 1;
  apply(v, p, true);
  voice_id id{static_cast<std::int32_t>(slot - voices_.data()), v.serial};
  // seek() looks the voice up by id, so state and serial have to be set already.
  if (start_seconds > 0) seek(id, start_seconds);
  return id;
}

void mixer::set_params(voice_id id, const voice_params& p) {
  if (voice* v = live(id)) apply(*v, p, false);
}

void mixer::seek(voice_id id, float seconds) {
  voice* v = live(id);
  if (!v) return;
  const double f = static_cast<double>(sane(seconds, 0.0f, 1e7f)) * v->clip_rate * fixed_one;
  const double cap = static_cast<double>(v->length_fp);
  // Seeking to or past the end of a one-shot ends it at the next render; a loop wraps.
  std::uint64_t pos = f >= cap ? v->length_fp : static_cast<std::uint64_t>(f);
  // Three seconds into a two-second loop lands at one second.
  if (v->params.loop && pos >= v->length_fp) pos = static_cast<std::uint64_t>(std::fmod(f, cap));
  v->pos = pos;
}

void mixer::stop(voice_id id) {
  voice* v = live(id);
  if (!v) return;
  v->state = voice_state::releasing;
  // A gain already heading for 0, as after a mute, keeps its running ramp, and the voice finishes
  // when that ends.
  if (v->target != 0.0f)
    set_target(*v, 0.0f, false);
  else if (v->ramp_left == 0)
    v->state = voice_state::finished;  // already silent: nothing to fade
}

bool mixer::is_playing(voice_id id) const { return live(id) != nullptr; }

float mixer::time(voice_id id) const {
  const voice* v = live(id);
  if (!v) return 0.0f;
  const float t = static_cast<float>(static_cast<double>(v->pos) / fixed_one / v->clip_rate);
  // A loop's position is always inside the clip, even where rounding to float would reach its end.
  if (v->params.loop) {
    const float len = static_cast<float>(static_cast<double>(v->length_fp) / fixed_one / v->clip_rate);
    if (t >= len) return std::nextafter(len, 0.0f);
  }
  return t;
}

void mixer::set_master_volume(float vol) {
  vol = sane(vol, 0.0f, 1.0f);
  if (vol == master_target_) return;
  const float now = master_target_ - master_inc_ * static_cast<float>(master_left_);
  master_target_ = vol;
  master_left_ = ramp_frames_;
  master_inc_ = (vol - now) / static_cast<float>(ramp_frames_);
}

void mixer::mix_voice(voice& v, float* out, int frames) {
  if (!v.data) {
    // A pending clip: silent, but on the move as if it sounded.
    if (!v.clip->ready()) {
      skip_voice(v, frames);
      return;
    }
    v.data = v.clip->data();
    // Samples arriving under a voice already under way fade in rather than start with a jump.
    if (v.pos > 0 && v.ramp_left == 0 && v.state == voice_state::playing && v.target != 0.0f) {
      v.ramp_left = ramp_frames_;
      // With all ramp frames left the gain works out at 0, and it rises to the target from there.
      v.ramp_inc = v.target / static_cast<float>(ramp_frames_);
    }
  }
  const bool loop = v.params.loop;
  const std::int64_t len = v.frames;
  const int ch = v.clip_channels;
  const float* d = v.data;
  // A neighbour outside the clip: the other end for a loop, silence for a one-shot.
  auto at = [&](std::int64_t j, int c) -> float {
    if (j < 0 || j >= len) {
      if (!loop) return 0.0f;
      // In a loop of 4 frames, -1 becomes 3 and 5 becomes 1.
      j %= len;
      if (j < 0) j += len;
    }
    return d[j * ch + c];
  };
  for (int i = 0; i < frames; ++i) {
    if (!loop && v.pos >= v.length_fp) {
      v.state = voice_state::finished;
      return;
    }
    const float g = v.target - v.ramp_inc * static_cast<float>(v.ramp_left);
    if (g != 0.0f) {
      // The high 32 bits are the frame and the low 32 the fraction: position 2.25 gives j = 2 and
      // t = 0.25.
      const std::int64_t j = static_cast<std::int64_t>(v.pos >> 32);
      const float t = static_cast<float>(static_cast<double>(v.pos & 0xffffffffu) / fixed_one);
      float* o = out + 2 * i;
      // All four neighbours lie inside the clip, so the bounds checks of at() can be skipped; with
      // 10 frames that holds for j from 1 to 7.
      if (j >= 1 && j + 2 < len) {
        const float* p = d + (j - 1) * ch;
        if (ch == 1) {
          const float s = g * cubic(p[0], p[1], p[2], p[3], t);
          o[0] += s;
          o[1] += s;
        } else {
          o[0] += g * cubic(p[0], p[2], p[4], p[6], t);
          o[1] += g * cubic(p[1], p[3], p[5], p[7], t);
        }
      } else {
        const float l = g * cubic(at(j - 1, 0), at(j, 0), at(j + 1, 0), at(j + 2, 0), t);
        if (ch == 1) {
          o[0] += l;
          o[1] += l;
        } else {
          o[0] += l;
          o[1] += g * cubic(at(j - 1, 1), at(j, 1), at(j + 1, 1), at(j + 2, 1), t);
        }
      }
    }
    v.pos += v.step;
    // A modulo rather than one subtraction, since a step can be longer than a short clip.
    if (loop && v.pos >= v.length_fp) v.pos %= v.length_fp;
    if (v.ramp_left > 0 && --v.ramp_left == 0 && v.state == voice_state::releasing) {
      v.state = voice_state::finished;
      return;
    }
  }
  if (!loop && v.pos >= v.length_fp) v.state = voice_state::finished;
}

// The same moves as mix_voice over `frames`, in one jump.
void mixer::skip_voice(voice& v, int frames) {
  const auto n = static_cast<std::uint64_t>(frames);
  if (v.state == voice_state::releasing && v.ramp_left <= frames) {
    v.state = voice_state::finished;
    return;
  }
  v.ramp_left -= std::min(v.ramp_left, frames);
  if (v.params.loop) {
    // length_fp is not zero, as start() refuses empty clips. The product has to fit 64 bits;
    // run_silent() passes at most 1 << 20 frames at a time.
    v.pos = (v.pos + v.step * n) % v.length_fp;
  } else {
    v.pos += v.step * n;
    if (v.pos >= v.length_fp) v.state = voice_state::finished;
  }
}

void mixer::render(float* out, int frames) {
  if (!out || frames <= 0) return;
  // Voices add to the buffer, so it has to start at zero.
  std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * channels, 0.0f);
  for (auto& v : voices_)
    if (v.state == voice_state::playing || v.state == voice_state::releasing) mix_voice(v, out, frames);
  for (int i = 0; i < frames; ++i) {
    const float m = master_target_ - master_inc_ * static_cast<float>(master_left_);
    if (master_left_ > 0) --master_left_;
    out[2 * i] = soft_clip(out[2 * i] * m);
    out[2 * i + 1] = soft_clip(out[2 * i + 1] * m);
  }
}

void mixer::advance(int frames) {
  if (frames <= 0) return;
  for (auto& v : voices_)
    if (v.state == voice_state::playing || v.state == voice_state::releasing) skip_voice(v, frames);
  master_left_ -= std::min(master_left_, frames);
}

void mixer::collect() {
  for (auto& v : voices_)
    if (v.state == voice_state::finished) {
      // Finished voices keep their clip until here, so render() never drops a reference that could
      // free samples on the audio thread.
      v.clip.reset();
      v.data = nullptr;
      v.state = voice_state::free;
    }
}

// Cuts voices off without a fade. next_serial_ runs on, so ids from before the reset do not match
// voices started soon after it.
void mixer::reset() {
  for (auto& v : voices_) {
    v.clip.reset();
    v.data = nullptr;
    v.state = voice_state::free;
  }
  master_target_ = 1.0f;
  master_left_ = 0;
  master_inc_ = 0;
}

}  // namespace eng
