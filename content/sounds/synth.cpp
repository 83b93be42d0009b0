#include "content/sounds/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace content {
namespace {

constexpr float pi = std::numbers::pi_v<float>;

// The polyBLEP residual that rounds off a waveform's jump at phase 0 over one sample either side.
inline double blep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// One period of a sine, read with linear interpolation: within 4e-7 of std::sin at a fraction of its
// cost, which matters because start-up makes every clip and the music is mostly sines and envelopes.
constexpr int sine_size = 4096;

float sine_of_phase(double phase) {
  // An array, not a vector: it is never destroyed, so a worker still making sounds while the program exits
  // reads valid memory.
  static const auto table = [] {
    std::array<float, sine_size + 1> t{};
    for (int i = 0; i <= sine_size; ++i)
      t[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / sine_size));
    return t;
  }();
  const double x = (phase - std::floor(phase)) * sine_size;  // exact: the size is a power of 2
  const auto i = static_cast<std::size_t>(x);
  const auto f = static_cast<float>(x - static_cast<double>(i));
  return table[i] + f * (table[i + 1] - table[i]);
}

}  // namespace

float synth::oscillator::next(float hz) {
  const double dt = std::clamp(static_cast<double>(hz) / rate, 0.0, 0.5);
  const double t = phase_;
  double v = 0;
  switch (wave_) {
    case wave::sine:
      v = sine_of_phase(t);
      break;
    case wave::triangle:
      v = 4.0 * std::fabs(t - 0.5) - 1.0;
      break;
    case wave::saw:
      v = 2.0 * t - 1.0 - blep(t, dt);
      break;
    case wave::square: {
      const double pw = std::clamp(static_cast<double>(pulse_width), 0.05, 0.95);
      v = t < pw ? 1.0 : -1.0;
      v += blep(t, dt);
      v -= blep(std::fmod(t + 1.0 - pw, 1.0), dt);
      break;
    }
  }
  phase_ += dt;
  if (phase_ >= 1.0) phase_ -= 1.0;
  return static_cast<float>(v);
}

void synth::filter::tune(float cutoff_hz) {
  cutoff_ = cutoff_hz;
  const float fc = std::clamp(cutoff_hz, 10.0f, 0.45f * rate);
  const float g = std::tan(pi * fc / rate);
  a1_ = 1.0f / (1.0f + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

float synth::filter::next(float x, float cutoff_hz) {
  // Retuning costs a tan(); a cutoff that moved by less than a tenth of a percent keeps the old one.
  if (std::fabs(cutoff_hz - cutoff_) > 0.001f * cutoff_hz) tune(cutoff_hz);
  const float v3 = x - ic2_;
  const float v1 = a1_ * ic1_ + a2_ * v3;
  const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  ic1_ = 2.0f * v1 - ic1_;
  ic2_ = 2.0f * v2 - ic2_;
  switch (kind_) {
    case kind::low:
      return v2;
    case kind::band:
      return v1;
    case kind::high:
      return x - k_ * v1 - v2;
  }
  return v2;
}

float synth::noise::brown() {
  brown_ = 0.995f * brown_ + 0.06f * white();
  return std::clamp(brown_, -1.0f, 1.0f);
}

float synth::perc(float t, float attack, float tau) {
  if (t < 0) return 0;
  if (t < attack) {
    const float x = t / attack;
    return x * x * (3.0f - 2.0f * x);
  }
  return std::exp(-(t - attack) / tau);
}

float synth::adsr(float t, float attack, float decay, float sustain, float off, float release) {
  if (t < 0) return 0;
  auto held = [&](float u) {
    if (u < attack) {
      const float x = u / attack;
      return x * x * (3.0f - 2.0f * x);
    }
    return sustain + (1.0f - sustain) * std::exp(-(u - attack) / std::max(decay, 1e-4f));
  };
  if (t < off) return held(t);
  if (t >= off + release) return 0;
  const float x = 1.0f - (t - off) / release;
  return held(off) * x * x;
}

float synth::hump(float t, float length) {
  if (t <= 0 || t >= length) return 0;
  const float s = std::sin(pi * t / length);
  return s * s;
}

float synth::midi_hz(float note) { return 440.0f * std::exp2((note - 69.0f) / 12.0f); }

int synth::frames_for(float seconds) { return static_cast<int>(std::max(1.0f, std::round(seconds * rate))); }

synth::synth(float seconds) : buf_(static_cast<std::size_t>(frames_for(seconds)), 0.0f) {}

void synth::mix(const std::vector<float>& src, int at, float gain, bool wrap) {
  const int n = frames();
  for (std::size_t i = 0; i < src.size(); ++i) {
    long j = static_cast<long>(at) + static_cast<long>(i);
    if (j >= n) {
      if (!wrap) break;
      j %= n;
    }
    if (j < 0) continue;
    buf_[static_cast<std::size_t>(j)] += gain * src[i];
  }
}

void synth::normalize(float peak) {
  float m = 0;
  for (float s : buf_) m = std::max(m, std::fabs(s));
  if (m <= 0) return;
  const float g = peak / m;
  for (float& s : buf_) s *= g;
}

void synth::finish_one_shot(float peak, float fade_in_s, float fade_out_s) {
  // A gentle high-pass (about 15 Hz) takes out DC and sub-audible drift that would thump on stop.
  const float a = std::exp(-2.0f * pi * 15.0f / rate);
  float prev_x = 0, prev_y = 0;
  for (float& s : buf_) {
    const float y = a * (prev_y + s - prev_x);
    prev_x = s;
    prev_y = y;
    s = y;
  }
  const int n = frames();
  const int fi = std::min(n / 2, static_cast<int>(fade_in_s * rate));
  const int fo = std::min(n / 2, static_cast<int>(fade_out_s * rate));
  for (int i = 0; i < fi; ++i) buf_[static_cast<std::size_t>(i)] *= hump(static_cast<float>(i), 2.0f * fi);
  for (int i = 0; i < fo; ++i)
    buf_[static_cast<std::size_t>(n - 1 - i)] *= hump(static_cast<float>(i), 2.0f * fo);
  normalize(peak);
}

void synth::finish_loop(float peak) {
  double sum = 0;
  for (float s : buf_) sum += s;
  const auto mean = static_cast<float>(sum / static_cast<double>(buf_.size()));
  for (float& s : buf_) s -= mean;
  normalize(peak);
}

void synth::fold_loop_tail(float tail_s) {
  const int tail = std::clamp(static_cast<int>(tail_s * rate), 0, frames() / 2);
  const int n = frames() - tail;
  // Equal-power crossfade: the head fades in under the tail, so the end runs straight into the start.
  for (int i = 0; i < tail; ++i) {
    const float x = (static_cast<float>(i) + 0.5f) / static_cast<float>(tail);
    const float in = std::sin(0.5f * pi * x), out = std::cos(0.5f * pi * x);
    buf_[static_cast<std::size_t>(i)] =
        buf_[static_cast<std::size_t>(i)] * in + buf_[static_cast<std::size_t>(n + i)] * out;
  }
  buf_.resize(static_cast<std::size_t>(n));
}

std::shared_ptr<eng::audio_clip> synth::to_clip(std::string_view name) {
  return eng::audio_clip::create(name, 1, rate, std::move(buf_));
}

}  // namespace content
