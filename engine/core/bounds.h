/*
 * Keeps a box as centre and half extents, so the point and overlap tests need one absolute
 * difference per axis; touching faces count as inside in both. Corners are derived on demand, and
 * growing the box goes through them and back.
 */
#pragma once
// An axis-aligned box in world (or mesh) space, as centre and half extents.
#include "engine/core/types.h"

namespace eng {

struct bounds {
  vec3 center{0.0f};
  vec3 extents{0.0f};

  constexpr bounds() = default;
  bounds(vec3 c, vec3 size) : center(c), extents(size * 0.5f) {}
  static bounds from_min_max(vec3 lo, vec3 hi) { return bounds((lo + hi) * 0.5f, hi - lo); }

  vec3 size() const { return extents * 2.0f; }
  vec3 min() const { return center - extents; }
  vec3 max() const { return center + extents; }
  // A default box is the point at the origin, not an empty box, so growing one keeps the origin
  // inside.
  void encapsulate(vec3 p) { *this = from_min_max(glm::min(min(), p), glm::max(max(), p)); }
  void encapsulate(const bounds& b) {
    *this = from_min_max(glm::min(min(), b.min()), glm::max(max(), b.max()));
  }
  bool contains(vec3 p) const {
    vec3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
  }
  bool intersects(const bounds& b) const {
    vec3 d = glm::abs(b.center - center);
    vec3 e = extents + b.extents;
    return d.x <= e.x && d.y <= e.y && d.z <= e.z;
  }
  // The box around this one after an affine transform.
  bounds transformed(const mat4& m) const {
    vec3 c = vec3(m * vec4(center, 1.0f));
    // Absolute columns give the reach on each world axis: extents (1, 1, 1) turned 45 degrees
    // about z become about (1.41, 1.41, 1).
    mat3 a(m);
    vec3 e = glm::abs(a[0]) * extents.x + glm::abs(a[1]) * extents.y + glm::abs(a[2]) * extents.z;
    bounds out;
    out.center = c;
    out.extents = e;
    return out;
  }
};

}  // namespace eng
