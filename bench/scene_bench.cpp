// The frame's own cost: 10,000 objects each with one updating component, and the heap allocations a
// running scene makes per frame (expected 0).
#include <benchmark/benchmark.h>

#include "bench/frame_allocs.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/platform/runtime.h"
#include "engine/scene/scene.h"
#include "engine/test/test_runner.h"

namespace {

// Gives the scene per-object work: update() advances phase by the frame time and writes a new
// local position. The phase set by build_objects makes object i start at i, so the objects are not
// all at the same height.
class bobber : public eng::component {
 public:
  float phase = 0;
  void update() override {
    phase += eng::time::delta_time();
    transform().set_local_position(eng::vec3(0, eng::mathf::sin(phase * 90.0f), 0));
  }
};

void build_objects(int n) {
  for (int i = 0; i < n; ++i) {
    // No parent is passed, so these are root objects; BM_InstantiateAndDestroy relies on that to
    // find them through root_objects().
    eng::object* o = eng::scene::create_object("obj");
    o->add_component<bobber>()->phase = static_cast<float>(i);
  }
}

void BM_Frame10kUpdatingObjects(benchmark::State& state) {
  eng::test_runner run;
  run.build([] { build_objects(10000); });
  run.step(3);  // starts done, lists settled
  bench::frame_allocs allocs;
  for (auto _ : state) allocs.frame([] { eng::runtime::step(1.0f / 60.0f); });
  allocs.report(state);
  state.counters["objects"] = 10000;
}
BENCHMARK(BM_Frame10kUpdatingObjects)->Unit(benchmark::kMicrosecond);

void BM_InstantiateAndDestroy(benchmark::State& state) {
  eng::test_runner run;
  for (auto _ : state) {
    run.build([] { build_objects(100); });
    for (eng::object* o : eng::scene::root_objects()) eng::scene::destroy(o);
    // The step is inside the timed loop, so an iteration covers building 100 objects, destroying
    // every root and the frame that follows.
    run.step();
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_InstantiateAndDestroy)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
