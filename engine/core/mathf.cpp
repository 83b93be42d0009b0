/*
 * Carries out the rotation and direction maths behind the degree-based API, converting to radians
 * for the trigonometry. The functions that build a rotation from directions or an axis rely on
 * normalized() returning an exact zero for near-zero input, and fall back to identity when they
 * see it. to_euler undoes euler, and rotate_towards combines the quaternion angle with slerp.
 */
#include "engine/core/mathf.h"

#include <glm/gtc/quaternion.hpp>

namespace eng {

vec3 mathf::move_towards(vec3 cur, vec3 target, float max_delta) {
  vec3 d = target - cur;
  float len = glm::length(d);
  // Returning target itself lets repeated calls land on it exactly. The zero test still guards the
  // division when max_delta is negative.
  if (len <= max_delta || len == 0.0f) return target;
  return cur + d / len * max_delta;
}

vec3 mathf::normalized(vec3 v) {
  float len = glm::length(v);
  return len > 1e-12f ? v / len : vec3(0);
}

vec2 mathf::normalized(vec2 v) {
  float len = glm::length(v);
  return len > 1e-12f ? v / len : vec2(0);
}

float mathf::angle(vec3 a, vec3 b) {
  float d = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
  if (d < 1e-15f) return 0;
  // Rounding can push the cosine just past 1 for parallel vectors, where acos gives NaN.
  return std::acos(clamp(glm::dot(a, b) / d, -1.0f, 1.0f)) * rad2deg;
}

float mathf::wrap360(float deg) {
  float r = repeat(deg, 360.0f);
  return r >= 360.0f ? 0.0f : r;
}

quat mathf::angle_axis(float deg, vec3 axis) {
  vec3 n = normalized(axis);
  if (n == vec3(0)) return identity();
  return glm::angleAxis(deg * deg2rad, n);
}

quat mathf::euler(vec3 deg) {
  // The product applies right to left: z first, then x, then y.
  return angle_axis(deg.y, {0, 1, 0}) * angle_axis(deg.x, {1, 0, 0}) * angle_axis(deg.z, {0, 0, 1});
}

vec3 mathf::to_euler(quat q) {
  // Work in double: near the poles the pitch is ill-conditioned in float.
  glm::dquat d(q.w, q.x, q.y, q.z);
  d = glm::normalize(d);
  glm::dmat3 m = glm::mat3_cast(d);  // column-major: m[col][row]
  auto at = [&](int row, int col) { return m[col][row]; };
  // In this rotation order, row 1 is (cos x sin z, cos x cos z, -sin x), so the length of its
  // first two elements is |cos x|.
  double sx = -at(1, 2);
  double cx = std::sqrt(at(1, 0) * at(1, 0) + at(1, 1) * at(1, 1));
  double x = std::atan2(sx, cx);
  double y, z;
  const double pole = std::cos((90.0 - 1e-4) * 3.14159265358979323846 / 180.0);
  // Near the poles cos x vanishes and y and z turn about the same axis, so only their combination
  // can be read. Fixing z at 0 puts it all in y.
  if (cx < pole) {
    z = 0.0;
    y = std::atan2(-at(2, 0), at(0, 0));
    x = sx > 0 ? 3.14159265358979323846 / 2 : -3.14159265358979323846 / 2;
  } else {
    y = std::atan2(at(0, 2), at(2, 2));
    z = std::atan2(at(1, 0), at(1, 1));
  }
  const double r2d = 180.0 / 3.14159265358979323846;
  auto wrap = [](double a) {
    double r = std::fmod(a, 360.0);
    if (r < 0) r += 360.0;
    float f = static_cast<float>(r);
    // A tiny negative angle plus 360 can round to 360 as a float, outside [0, 360).
    return f >= 360.0f ? 0.0f : f;
  };
  return {wrap(x * r2d), wrap(y * r2d), wrap(z * r2d)};
}

quat mathf::look_rotation(vec3 forward, vec3 up) {
  vec3 f = normalized(forward);
  if (f == vec3(0)) return identity();
  vec3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) {
    // Up parallel to forward: pick any perpendicular right.
    r = glm::cross(std::fabs(f.y) < 0.99f ? vec3(0, 1, 0) : vec3(1, 0, 0), f);
  }
  r = glm::normalize(r);
  vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: local x, y, z in world
  return glm::normalize(glm::quat_cast(m));
}

quat mathf::slerp(quat a, quat b, float t) { return glm::normalize(glm::slerp(a, b, clamp01(t))); }

quat mathf::lerp(quat a, quat b, float t) {
  t = clamp01(t);
  // b and -b are the same rotation; the flip makes the blend take the shorter way.
  if (glm::dot(a, b) < 0) b = -b;
  quat r(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
  return glm::normalize(r);
}

quat mathf::from_to_rotation(vec3 from, vec3 to) {
  vec3 a = normalized(from), b = normalized(to);
  if (a == vec3(0) || b == vec3(0)) return identity();
  float d = glm::dot(a, b);
  if (d > 0.999999f) return identity();
  if (d < -0.999999f) {
    // For opposite directions the cross product of a and b is close to zero, so any axis
    // perpendicular to a serves for the half turn. If a lies along x, the y axis supplies it.
    vec3 axis = glm::cross(vec3(1, 0, 0), a);
    if (glm::length(axis) < 1e-6f) axis = glm::cross(vec3(0, 1, 0), a);
    return glm::angleAxis(pi, glm::normalize(axis));
  }
  vec3 axis = glm::cross(a, b);
  // 1 + cos and sin are the half-angle cos and sin scaled by one factor, which normalising
  // removes. At 90 degrees, w = 1 with a unit axis becomes w = 0.707.
  return glm::normalize(quat(1.0f + d, axis.x, axis.y, axis.z));
}

float mathf::angle(quat a, quat b) {
  float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
  return std::acos(clamp(d, 0.0f, 1.0f)) * 2.0f * rad2deg;
}

quat mathf::rotate_towards(quat from, quat to, float max_deg) {
  float a = angle(from, to);
  if (a <= max_deg || a == 0.0f) return to;
  // With 90 degrees to go and max_deg 30, the factor is 1/3.
  return slerp(from, to, max_deg / a);
}

}  // namespace eng
