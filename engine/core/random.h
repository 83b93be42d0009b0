#pragma once
// The game's one random generator. Engine internals (particles, emitter shapes, the mixer) own
// their own random_stream so that gameplay draws stay repeatable whatever else runs.
#include <cstdint>
#include <deque>

namespace eng {

// A small fast generator (xoshiro128**), seeded by splitmix.
class random_stream {
 public:
  explicit random_stream(std::uint64_t seed = 1) { seed_with(seed); }
  void seed_with(std::uint64_t seed);
  std::uint32_t next_u32();
  // [0, 1] inclusive.
  float value();
  // [lo, hi).
  int range(int lo, int hi);
  // [lo, hi] inclusive.
  float range(float lo, float hi);

 private:
  std::uint32_t s_[4];
};

class random {
 public:
  // [lo, hi); lo when hi <= lo.
  static int range(int lo, int hi);
  // [a, b] inclusive (in either order).
  static int range_inclusive(int a, int b);
  // [lo, hi] inclusive.
  static float range(float lo, float hi);
  // [0, 1] inclusive.
  static float value();
  static void seed(std::uint64_t n);

  // Tests: the next draws return these values, in order. A queued value outside the range of the call that
  // takes it is refused (logged as an error, counted) and a normal draw is returned instead.
  static void queue_int(int v);
  static void queue_float(float v);
  static void clear_queue();
  static int refused_count();

  struct queued {
    bool is_int;
    int i;
    float f;
  };

 private:
  static bool take(queued& out);
};

}  // namespace eng
