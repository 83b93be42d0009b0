#pragma once
// The heap allocations a benchmark's frames make, reported as the counter "allocs_per_frame": what a
// counter on malloc sees, the C libraries' (Bullet, SDL, the GL driver) included; "new_per_frame" is the
// C++ code's share of it (operator new). A steady frame should make none of either, the driver aside. It
// brings in engine/test/alloc_counter.h, which replaces the global operator new: include it only in the
// benchmark's one .cpp file.
#include <benchmark/benchmark.h>

#include "engine/test/alloc_counter.h"

namespace bench {

class frame_allocs {
 public:
  // Runs one frame and adds what it allocated; what the benchmark does between frames is not counted.
  template <class F>
  void frame(F&& step) {
    const long before = eng::alloc_counter::count(), news_before = eng::alloc_counter::new_count();
    step();
    allocs_ += eng::alloc_counter::count() - before;
    news_ += eng::alloc_counter::new_count() - news_before;
    ++frames_;
  }

  long frames() const { return frames_; }

  void report(benchmark::State& state) const {
    const double n = frames_ ? static_cast<double>(frames_) : 1.0;
    state.counters["allocs_per_frame"] = static_cast<double>(allocs_) / n;
    state.counters["new_per_frame"] = static_cast<double>(news_) / n;
  }

 private:
  long allocs_ = 0;
  long news_ = 0;
  long frames_ = 0;
};

}  // namespace bench
