#pragma once
// A start colour: one constant, or a random blend between two colours at each emission.
#include "engine/core/random.h"
#include "engine/core/types.h"

namespace eng {

struct min_max_color {
  enum class mode { constant, range };

  mode kind = mode::constant;
  color min = color::white();
  color max = color::white();

  constexpr min_max_color() = default;
  constexpr min_max_color(color c) : kind(mode::constant), min(c), max(c) {}
  constexpr min_max_color(color a, color b) : kind(mode::range), min(a), max(b) {}

  static constexpr min_max_color constant(color c) { return min_max_color(c); }
  static constexpr min_max_color range(color a, color b) { return min_max_color(a, b); }

  bool is_constant() const { return kind == mode::constant; }
  // One factor for all four channels: the result lies on the line between the two colours.
  color evaluate(random_stream& rng) const {
    if (kind == mode::constant) return min;
    return min + (max - min) * rng.value();
  }
};

}  // namespace eng
