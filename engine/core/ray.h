#pragma once
// A half-line: cameras make them from screen points, physics casts along them.
#include "engine/core/types.h"

namespace eng {

struct ray {
  vec3 origin{0.0f};
  vec3 direction{0.0f, 0.0f, 1.0f};  // unit length when made by the engine

  constexpr ray() = default;
  ray(vec3 o, vec3 d) : origin(o), direction(d) {}
  vec3 get_point(float distance) const { return origin + direction * distance; }
};

}  // namespace eng
