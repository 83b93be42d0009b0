// Frames per second of the headless ride: the test ground scene with the bot at the controls, the whole
// game logic and the null renderer. One iteration is one frame; the counters report frames a second and the
// heap allocations a frame makes on average as malloc sees them, Bullet's included (a steady ride should
// stay near 0: what remains are the rare crashes' messages and respawns).
#include <benchmark/benchmark.h>

#include "bench/frame_allocs.h"
#include "content/scenes/test_ground_scene.h"
#include "content/sounds/sounds.h"
#include "engine/scene/object.h"
#include "engine/test/test_runner.h"
#include "game/core/S.h"
#include "game/core/autoplay_bot.h"
#include "game/core/player.h"

namespace {

void BM_headless_ride(benchmark::State& state) {
  eng::test_runner runner(7);
  runner.build(content::build_test_ground_scene);
  runner.step(1);
  runner.build([] { game::S::PL->game_object().add_component<game::autoplay_bot>(); });
  // Warm up: the first pieces, the hero, the pools touched once.
  runner.step(300);
  // The sounds are made on worker threads at start; their allocations are not the ride's.
  content::sounds::wait_until_made();
  bench::frame_allocs allocs;
  for (auto _ : state) allocs.frame([&] { runner.step(1); });
  allocs.report(state);
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_headless_ride)->Unit(benchmark::kMicrosecond)->Iterations(3600);

}  // namespace

BENCHMARK_MAIN();
