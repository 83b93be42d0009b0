#include "engine/fx/emitter_shape.h"

#include <cmath>

#include "engine/core/mathf.h"

namespace eng {
namespace {

constexpr float two_pi = 2.0f * mathf::pi;

// Uniform over the unit sphere.
vec3 random_direction(random_stream& rng) {
  const float z = rng.range(-1.0f, 1.0f);
  const float phi = rng.value() * two_pi;
  const float r = std::sqrt(mathf::max(0.0f, 1.0f - z * z));
  return {r * std::cos(phi), r * std::sin(phi), z};
}

// A radius uniform by volume (power 3) or by area (power 2) within the outer `thickness` of `radius`.
float shell_radius(random_stream& rng, float radius, float thickness, int power) {
  const float inner = 1.0f - mathf::clamp01(thickness);
  const float u = rng.value();
  if (power == 3) {
    const float i3 = inner * inner * inner;
    return radius * std::cbrt(i3 + u * (1.0f - i3));
  }
  const float i2 = inner * inner;
  return radius * std::sqrt(i2 + u * (1.0f - i2));
}

}  // namespace

void emitter_shape::sample(random_stream& rng, vec3& position, vec3& direction) const {
  const float r_max = mathf::max(0.0f, radius);
  switch (type) {
    case emitter_type::point:
      position = vec3(0.0f);
      direction = vec3(0, 0, 1);
      return;
    case emitter_type::sphere:
    case emitter_type::hemisphere: {
      direction = random_direction(rng);
      if (type == emitter_type::hemisphere) direction.z = std::fabs(direction.z);
      position = direction * shell_radius(rng, r_max, radius_thickness, 3);
      return;
    }
    case emitter_type::circle: {
      const float phi = rng.value() * two_pi;
      direction = vec3(std::cos(phi), std::sin(phi), 0.0f);
      position = direction * shell_radius(rng, r_max, radius_thickness, 2);
      return;
    }
    case emitter_type::cone: {
      const float half = mathf::clamp(angle, 0.0f, 90.0f);
      const float phi = rng.value() * two_pi;
      const vec3 across(std::cos(phi), std::sin(phi), 0.0f);
      float tilt;
      if (r_max > 0) {
        // Spread like rays from a point behind the base: the rim tilts by the full angle, the centre not
        // at all, so the cone keeps its shape whatever the radius.
        const float r = shell_radius(rng, r_max, radius_thickness, 2);
        position = across * r;
        tilt = half * (r / r_max);
      } else {
        // From a point: uniform over the cap of directions within the angle.
        position = vec3(0.0f);
        const float c = rng.range(mathf::cos(half), 1.0f);
        tilt = std::acos(mathf::clamp(c, -1.0f, 1.0f)) * mathf::rad2deg;
      }
      direction = across * mathf::sin(tilt) + vec3(0, 0, 1) * mathf::cos(tilt);
      return;
    }
    case emitter_type::box: {
      // x, y, z in that order (arguments of one call are evaluated in the compiler's order).
      const float ux = rng.value();
      const float uy = rng.value();
      const float uz = rng.value();
      const vec3 u(ux, uy, uz);
      position = (u - vec3(0.5f)) * box_size;
      direction = vec3(0, 0, 1);
      return;
    }
    case emitter_type::edge:
      position = vec3(rng.range(-r_max, r_max), 0.0f, 0.0f);
      direction = vec3(0, 0, 1);
      return;
  }
  position = vec3(0.0f);
  direction = vec3(0, 0, 1);
}

}  // namespace eng
