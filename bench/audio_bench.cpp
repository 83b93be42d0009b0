// The mixer's cost: 32 voices at assorted pitches (every one resampled) mixed into one second of stereo
// output in device-sized blocks. One second of output must take far less than a second; the counter
// "realtime_x" says how many times faster than real time it ran.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "content/sounds/sounds.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"

namespace {

std::shared_ptr<eng::audio_clip> tone(float hz, float seconds, int channels) {
  const int rate = 44100;
  const auto frames = static_cast<std::size_t>(seconds * rate);
  std::vector<float> s(frames * static_cast<std::size_t>(channels));
  for (std::size_t i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      s[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] =
          0.3f *
          static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * (c + 1) * static_cast<double>(i) / rate));
  return eng::audio_clip::create("tone", channels, rate, std::move(s));
}

void mix_32_voices_for_one_second(benchmark::State& state) {
  const int rate = 48000, block = 1024, voices = 32;
  eng::mixer m(rate, 64);
  const auto mono = tone(330.0f, 0.75f, 1), stereo = tone(220.0f, 1.3f, 2);
  for (int i = 0; i < voices; ++i) {
    eng::voice_params p;
    p.loop = true;
    p.pitch = 0.6f + 0.05f * static_cast<float>(i);
    p.volume = 0.5f;
    m.start(i % 4 == 0 ? stereo : mono, p, 0.01f * static_cast<float>(i));
  }
  std::vector<float> out(static_cast<std::size_t>(block) * eng::mixer::channels);
  for (auto _ : state) {
    for (int done = 0; done < rate; done += block) {
      m.render(out.data(), std::min(block, rate - done));
      benchmark::DoNotOptimize(out.data());
    }
    benchmark::ClobberMemory();
  }
  state.counters["realtime_x"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.SetItemsProcessed(state.iterations() * rate * voices);  // voice-frames
}
BENCHMARK(mix_32_voices_for_one_second)->Unit(benchmark::kMillisecond);

// The silent run (no device) moving the same 32 voices on by one second.
void advance_32_voices_for_one_second(benchmark::State& state) {
  eng::mixer m(48000, 64);
  const auto clip = tone(330.0f, 0.75f, 1);
  for (int i = 0; i < 32; ++i) {
    eng::voice_params p;
    p.loop = true;
    p.pitch = 0.6f + 0.05f * static_cast<float>(i);
    m.start(clip, p);
  }
  for (auto _ : state) {
    m.advance(48000);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(advance_32_voices_for_one_second)->Unit(benchmark::kMicrosecond);

// What the workers spend, once, to synthesise every clip the game plays (start-up itself does not wait).
void make_every_clip_once(benchmark::State& state) {
  for (auto _ : state) {
    content::sounds::prepare();
    content::sounds::wait_until_made();
    benchmark::DoNotOptimize(content::sounds::names().size());
  }
}
// Wall-clock time: the recipes run on worker threads. Once only, as the cache makes them only once.
BENCHMARK(make_every_clip_once)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
