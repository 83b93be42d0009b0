#pragma once
// The building blocks the game's sounds are made of: a mono buffer at 44.1 kHz, oscillators, a filter,
// noise, envelopes, and the finishing steps that keep every clip free of clicks and at a modest level.
//
// Index: oscillator / filter / noise / envelopes / the buffer and its finishing.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/random.h"

namespace content {

class synth {
 public:
  static constexpr int rate = 44100;

  enum class wave { sine, triangle, square, saw };

  // Phase-accumulating; square and saw are band-limited (polyBLEP) so high notes do not alias.
  class oscillator {
   public:
    explicit oscillator(wave w, double phase = 0) : wave_(w), phase_(phase) {}
    // One sample at `hz`; the frequency may change every sample without a jump in phase.
    float next(float hz);
    float pulse_width = 0.5f;  // square only, (0, 1)

   private:
    wave wave_;
    double phase_;
  };

  // A state-variable filter (trapezoidal, stable up to near Nyquist); the cutoff may move every sample.
  class filter {
   public:
    enum class kind { low, band, high };
    explicit filter(kind k, float q = 0.707f) : kind_(k), k_(1.0f / q) {}
    float next(float x, float cutoff_hz);

   private:
    void tune(float cutoff_hz);
    kind kind_;
    float k_;
    float cutoff_ = -1, a1_ = 0, a2_ = 0, a3_ = 0;
    float ic1_ = 0, ic2_ = 0;
  };

  // Repeatable noise: every sound owns one with its own seed.
  class noise {
   public:
    explicit noise(std::uint64_t seed) : gen_(seed) {}
    // Uniform in [-1, 1].
    float white() { return gen_.range(-1.0f, 1.0f); }
    // White noise integrated with a leak: a deep rumble, roughly in [-1, 1].
    float brown();
    float range(float lo, float hi) { return gen_.range(lo, hi); }

   private:
    eng::random_stream gen_;
    float brown_ = 0;
  };

  // Attack (a smooth rise over `attack` s) then an exponential fall with time constant `tau` s.
  static float perc(float t, float attack, float tau);
  // Attack, decay to `sustain`, held until `off`, then a release that reaches exactly 0 after `release`.
  static float adsr(float t, float attack, float decay, float sustain, float off, float release);
  // A smooth 0 -> 1 -> 0 hump over [0, length].
  static float hump(float t, float length);
  // Frequency of a MIDI note (69 = A 440 Hz).
  static float midi_hz(float note);

  // A buffer of `seconds` holds this many frames (at least one).
  static int frames_for(float seconds);
  explicit synth(float seconds);
  int frames() const { return static_cast<int>(buf_.size()); }
  float seconds() const { return static_cast<float>(buf_.size()) / rate; }
  std::vector<float>& samples() { return buf_; }
  float& at(int i) { return buf_[static_cast<std::size_t>(i)]; }
  // Adds `src` starting at frame `at`; what runs past the end wraps to the start when `wrap` (loops),
  // else is dropped.
  void mix(const std::vector<float>& src, int at, float gain, bool wrap);

  // Finishing a one-shot: the DC taken out, a short fade at both ends, scaled to `peak`.
  void finish_one_shot(float peak, float fade_in_s = 0.002f, float fade_out_s = 0.01f);
  // Finishing a loop: the mean taken out and scaled to `peak`; its ends must already meet.
  void finish_loop(float peak);
  // For a loop made `tail_s` longer than it should be: the tail is crossfaded over the head and cut.
  void fold_loop_tail(float tail_s);
  void normalize(float peak);

  std::shared_ptr<eng::audio_clip> to_clip(std::string_view name);

 private:
  std::vector<float> buf_;
};

}  // namespace content
