/*
 * Gives the engine short names for GLM's vectors, matrices and quaternion, plus a four-float
 * colour with channel-by-channel arithmetic. The compound operators are built on the plain ones,
 * so both forms give the same result.
 */
#pragma once
// The engine's maths types: GLM's float types, and a colour that is never clamped until output.
#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

using vec2 = glm::vec2;
using vec3 = glm::vec3;
using vec4 = glm::vec4;
using quat = glm::quat;
using mat4 = glm::mat4;
using mat3 = glm::mat3;

struct color {
  float r = 0, g = 0, b = 0, a = 1;
  constexpr color() = default;
  constexpr color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  constexpr color operator+(const color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  // Alpha is subtracted too, so two opaque colours differ by alpha 0; a blend such as a + (b - a)
  // * t relies on that to keep alpha at 1.
  constexpr color operator-(const color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr color operator*(const color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  // Scales alpha as well: white times 0.5 is half transparent, not just darker.
  constexpr color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
  color& operator+=(const color& o) { return *this = *this + o; }
  color& operator-=(const color& o) { return *this = *this - o; }
  color& operator*=(const color& o) { return *this = *this * o; }
  color& operator*=(float s) { return *this = *this * s; }
  constexpr bool operator==(const color&) const = default;
  vec4 to_vec4() const { return {r, g, b, a}; }

  static constexpr color white() { return {1, 1, 1, 1}; }
  static constexpr color black() { return {0, 0, 0, 1}; }
  static constexpr color clear() { return {0, 0, 0, 0}; }
  static constexpr color red() { return {1, 0, 0, 1}; }
  static constexpr color green() { return {0, 1, 0, 1}; }
  static constexpr color blue() { return {0, 0, 1, 1}; }
  static constexpr color yellow() { return {1, 0.92f, 0.016f, 1}; }
  static constexpr color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
  // From a packed 0xRRGGBB value; alpha separate.
  static constexpr color hex(unsigned rgb, float alpha = 1.0f) {
    // 0xff8000 gives r = 255 / 255 = 1, g = 128 / 255, about 0.502, and b = 0. The masks drop bits
    // above the low 24.
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
  }
};
inline constexpr color operator*(float s, const color& c) { return c * s; }

}  // namespace eng
