#pragma once
// The heap allocations a benchmark's frames make, reported as the counter "allocs_per_frame" (a steady
// frame should make none). It brings in engine/test/alloc_counter.h, which replaces the global operator
// new: include it only in the benchmark's one .cpp file.
#include <benchmark/benchmark.h>

#include "engine/test/alloc_counter.h"

namespace bench {

class frame_allocs {
 public:
  // Runs one frame and adds what it allocated; what the benchmark does between frames is not counted.
  template <class F>
  void frame(F&& step) {
    const long before = eng::alloc_counter::count();
    step();
    allocs_ += eng::alloc_counter::count() - before;
    ++frames_;
  }

  long frames() const { return frames_; }

  void report(benchmark::State& state) const {
    state.counters["allocs_per_frame"] =
        frames_ ? static_cast<double>(allocs_) / static_cast<double>(frames_) : 0.0;
  }

 private:
  long allocs_ = 0;
  long frames_ = 0;
};

}  // namespace bench
