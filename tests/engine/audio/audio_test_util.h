/*
 * Makes sine clips of known frequency and amplitude and measures captured mixer output, so tests
 * can compare it with calculated values. The measuring functions expect interleaved stereo and
 * keep no state.
 */
#pragma once
// Small measuring tools shared by the audio tests.
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace eng::audio_test {

inline std::shared_ptr<audio_clip> sine_clip(float hz, float seconds, int rate = 44100, float amp = 0.5f) {
  // The sample count is cut down to a whole number: 0.05 s at 44100 gives 2205.
  std::vector<float> s(static_cast<std::size_t>(seconds * static_cast<float>(rate)));
  for (std::size_t i = 0; i < s.size(); ++i)
    s[i] = amp * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / rate));
  return audio_clip::create("sine", 1, rate, std::move(s));
}

// Sign changes of one channel of interleaved stereo; a sine of f Hz gives 2 f a second.
inline int zero_crossings(const std::vector<float>& stereo, int channel, std::size_t from_frame = 0) {
  int n = 0;
  float prev = 0;
  bool have = false;
  for (std::size_t i = from_frame; i * 2 + 1 < stereo.size(); ++i) {
    const float v = stereo[i * 2 + static_cast<std::size_t>(channel)];
    // Zeros have no sign, so +, 0, - counts as one crossing and silence as none.
    if (v == 0.0f) continue;
    if (have && (v > 0) != (prev > 0)) ++n;
    prev = v;
    have = true;
  }
  return n;
}

inline float rms(const std::vector<float>& stereo, std::size_t from_frame = 0) {
  double sum = 0;
  std::size_t n = 0;
  for (std::size_t i = from_frame * 2; i < stereo.size(); ++i, ++n)
    sum += static_cast<double>(stereo[i]) * stereo[i];
  // Averages over both channels together; an empty range gives 0 instead of dividing by zero.
  return n ? static_cast<float>(std::sqrt(sum / static_cast<double>(n))) : 0.0f;
}

inline float peak(const std::vector<float>& stereo) {
  float m = 0;
  for (float v : stereo) m = std::fmax(m, std::fabs(v));
  return m;
}

}  // namespace eng::audio_test
