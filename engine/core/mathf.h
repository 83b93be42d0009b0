#pragma once
// Scalar, vector, colour and rotation helpers. Angles at this API are degrees.
#include <cmath>

#include "engine/core/types.h"

namespace eng {

class mathf {
 public:
  static constexpr float pi = 3.14159265358979f;
  static constexpr float deg2rad = pi / 180.0f;
  static constexpr float rad2deg = 180.0f / pi;
  static constexpr float epsilon = 1.17549435e-38f;

  static float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static int clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }
  // The factor is clamped to [0, 1].
  static float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
  static float lerp_unclamped(float a, float b, float t) { return a + (b - a) * t; }
  // 0 when a == b.
  static float inverse_lerp(float a, float b, float v) { return a != b ? clamp01((v - a) / (b - a)) : 0.0f; }
  // Wraps t into [0, length).
  static float repeat(float t, float length) {
    if (length == 0) return 0;
    float r = t - std::floor(t / length) * length;
    return r >= length ? 0.0f : r;
  }
  static float ping_pong(float t, float length) {
    t = repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
  }
  static float move_towards(float cur, float target, float max_delta) {
    if (std::fabs(target - cur) <= max_delta) return target;
    return cur + (target > cur ? max_delta : -max_delta);
  }
  // sign(0) is 1.
  static float sign(float v) { return v >= 0 ? 1.0f : -1.0f; }
  // Halves go to the even neighbour.
  static int round_to_int(float v) { return static_cast<int>(std::nearbyint(v)); }
  static float round(float v) { return std::nearbyint(v); }
  static float abs(float v) { return std::fabs(v); }
  static float min(float a, float b) { return a < b ? a : b; }
  static float max(float a, float b) { return a > b ? a : b; }
  static int min(int a, int b) { return a < b ? a : b; }
  static int max(int a, int b) { return a > b ? a : b; }
  static float sin(float deg) { return std::sin(deg * deg2rad); }
  static float cos(float deg) { return std::cos(deg * deg2rad); }
  static float delta_angle(float a, float b) {
    float d = repeat(b - a, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
  }
  static float lerp_angle(float a, float b, float t) { return a + delta_angle(a, b) * clamp01(t); }
  static float smooth_step(float a, float b, float t) {
    t = clamp01(t);
    t = t * t * (3.0f - 2.0f * t);
    return a + (b - a) * t;
  }
  static bool approximately(float a, float b) {
    return std::fabs(b - a) < max(1e-6f * max(std::fabs(a), std::fabs(b)), 1e-6f);
  }

  // Vectors and colours, component by component.
  static vec2 lerp(vec2 a, vec2 b, float t) { return a + (b - a) * clamp01(t); }
  static vec3 lerp(vec3 a, vec3 b, float t) { return a + (b - a) * clamp01(t); }
  static vec4 lerp(vec4 a, vec4 b, float t) { return a + (b - a) * clamp01(t); }
  static color lerp(color a, color b, float t) { return a + (b - a) * clamp01(t); }
  static vec3 lerp_unclamped(vec3 a, vec3 b, float t) { return a + (b - a) * t; }
  static color lerp_unclamped(color a, color b, float t) { return a + (b - a) * t; }
  static vec3 clamp(vec3 v, vec3 lo, vec3 hi) {
    return {clamp(v.x, lo.x, hi.x), clamp(v.y, lo.y, hi.y), clamp(v.z, lo.z, hi.z)};
  }
  static color clamp01(color c) { return {clamp01(c.r), clamp01(c.g), clamp01(c.b), clamp01(c.a)}; }
  static vec3 move_towards(vec3 cur, vec3 target, float max_delta);
  // Zero stays zero.
  static vec3 normalized(vec3 v);
  static vec2 normalized(vec2 v);
  static float magnitude(vec3 v) { return glm::length(v); }
  static float distance(vec3 a, vec3 b) { return glm::length(a - b); }
  static float dot(vec3 a, vec3 b) { return glm::dot(a, b); }
  static vec3 cross(vec3 a, vec3 b) { return glm::cross(a, b); }
  // Unsigned angle in degrees between two directions.
  static float angle(vec3 a, vec3 b);

  // Rotations. Euler (x, y, z) means R_y(y) * R_x(x) * R_z(z).
  static quat euler(vec3 deg);
  static quat euler(float x, float y, float z) { return euler(vec3(x, y, z)); }
  // Same order, each angle in [0, 360); at the poles z is 0 and the rest goes to y.
  static vec3 to_euler(quat q);
  static quat angle_axis(float deg, vec3 axis);
  // Forward along +z of the result; a zero forward gives identity.
  static quat look_rotation(vec3 forward, vec3 up = vec3(0, 1, 0));
  static quat slerp(quat a, quat b, float t);
  // Normalised, factor clamped.
  static quat lerp(quat a, quat b, float t);
  static quat from_to_rotation(vec3 from, vec3 to);
  static quat identity() { return quat(1, 0, 0, 0); }
  static float angle(quat a, quat b);
  static quat rotate_towards(quat from, quat to, float max_deg);
  static float wrap360(float deg);
};

}  // namespace eng
