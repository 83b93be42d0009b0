#pragma once
// A start value of a particle: one constant, or a uniform draw from a range at each emission.
#include "engine/core/random.h"

namespace eng {

struct min_max {
  enum class mode { constant, range };

  mode kind = mode::constant;
  float min = 0;
  float max = 0;

  constexpr min_max() = default;
  // Implicit so that content code writes `ps->start_speed = 4;`.
  constexpr min_max(float v) : kind(mode::constant), min(v), max(v) {}
  constexpr min_max(float lo, float hi) : kind(mode::range), min(lo), max(hi) {}

  static constexpr min_max constant(float v) { return min_max(v); }
  static constexpr min_max range(float lo, float hi) { return min_max(lo, hi); }

  bool is_constant() const { return kind == mode::constant; }
  // A range draws one value from the stream; a constant draws nothing, so adding a constant field never
  // shifts the draws of the others.
  float evaluate(random_stream& rng) const { return kind == mode::constant ? min : rng.range(min, max); }
};

}  // namespace eng
