// Frames per second of the headless ride: the test ground scene with the bot at the controls, the whole
// game logic and the null renderer. One iteration is one frame; the counters report frames a second and the
// heap allocations a frame makes on average (a steady ride should stay near 0).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "content/scenes/test_ground_scene.h"
#include "engine/scene/object.h"
#include "engine/test/test_runner.h"
#include "game/core/S.h"
#include "game/core/autoplay_bot.h"
#include "game/core/player.h"

static std::atomic<long> g_allocs{0};

// GCC sees malloc/free behind a replaced operator new/delete and warns of a mismatch that is not one.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
  g_allocs.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

void BM_headless_ride(benchmark::State& state) {
  eng::test_runner runner(7);
  runner.build(content::build_test_ground_scene);
  runner.step(1);
  runner.build([] { game::S::PL->game_object().add_component<game::autoplay_bot>(); });
  // Warm up: the first pieces, the hero, the pools touched once.
  runner.step(300);
  long allocs = 0;
  for (auto _ : state) {
    const long before = g_allocs.load(std::memory_order_relaxed);
    runner.step(1);
    allocs += g_allocs.load(std::memory_order_relaxed) - before;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_headless_ride)->Unit(benchmark::kMicrosecond)->Iterations(3600);

}  // namespace

BENCHMARK_MAIN();
