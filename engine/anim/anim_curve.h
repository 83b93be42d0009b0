#pragma once
// A float curve over time: keys with in and out tangents, Hermite between keys, and a wrap rule for
// each side outside the keys. Content code authors curves with the helpers at the bottom; gameplay
// evaluates them (evaluate allocates nothing).
#include <initializer_list>
#include <span>
#include <vector>

#include "engine/core/types.h"

namespace eng {

// What a curve does before its first key (pre) and after its last (post).
enum class curve_wrap { clamp, loop, ping_pong };

// How from_points chooses tangents.
enum class tangent_mode {
  smooth,  // through every point without overshooting it (flat at local extremes)
  linear,  // straight segments
  step,    // holds each value until the next point
};

struct keyframe {
  float time = 0;
  float value = 0;
  // Slopes (value per second) arriving at and leaving the key. An infinite tangent on either side of a
  // segment holds the left key's value over it (a step).
  float in_tangent = 0;
  float out_tangent = 0;
};

class anim_curve {
 public:
  anim_curve() = default;
  anim_curve(std::initializer_list<keyframe> keys);
  explicit anim_curve(std::span<const keyframe> keys);

  // 0 without keys; the key's value with one.
  float evaluate(float t) const;

  // Inserts in time order and returns the key's index; a key at exactly the same time is replaced.
  // A key with a non-finite time or value is refused (-1, an error line).
  int add_key(const keyframe& k);
  int add_key(float time, float value) { return add_key({time, value, 0, 0}); }
  // Replaces key i and keeps the order (the key may move); returns its new index, -1 when refused.
  int move_key(int i, const keyframe& k);
  void remove_key(int i);
  void set_keys(std::span<const keyframe> keys);
  void clear() { keys_.clear(); }
  int key_count() const { return static_cast<int>(keys_.size()); }
  const keyframe& key(int i) const { return keys_[static_cast<std::size_t>(i)]; }
  const std::vector<keyframe>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }
  // Time of the first / last key (0 without keys).
  float first_time() const { return keys_.empty() ? 0.0f : keys_.front().time; }
  float last_time() const { return keys_.empty() ? 0.0f : keys_.back().time; }

  // Recomputes the tangents of every key by the mode (the keys' own tangents are discarded).
  void set_tangents(tangent_mode mode);

  curve_wrap pre_wrap() const { return pre_; }
  curve_wrap post_wrap() const { return post_; }
  void set_pre_wrap(curve_wrap w) { pre_ = w; }
  void set_post_wrap(curve_wrap w) { post_ = w; }
  void set_wrap(curve_wrap both) { pre_ = post_ = both; }

  // ---- authoring helpers ----
  // `value` over [t0, t1].
  static anim_curve constant(float value, float t0 = 0, float t1 = 1);
  // A straight line from (t0, v0) to (t1, v1).
  static anim_curve linear(float t0, float v0, float t1, float v1);
  // Flat at both ends: starts slowly, speeds up, slows into the end.
  static anim_curve ease_in_out(float t0, float v0, float t1, float v1);
  // Rises smoothly from `base` at t0 to `peak` halfway, and back to `base` at t1.
  static anim_curve bump(float t0, float t1, float peak, float base = 0);
  // Through points (x = time, y = value), in any order; tangents by the mode.
  static anim_curve from_points(std::span<const vec2> points, tangent_mode mode = tangent_mode::smooth);
  static anim_curve from_points(std::initializer_list<vec2> points,
                                tangent_mode mode = tangent_mode::smooth) {
    return from_points(std::span<const vec2>(points.begin(), points.size()), mode);
  }

 private:
  float evaluate_inside(float t) const;
  float wrap_time(float t) const;

  std::vector<keyframe> keys_;
  curve_wrap pre_ = curve_wrap::clamp;
  curve_wrap post_ = curve_wrap::clamp;
};

}  // namespace eng
