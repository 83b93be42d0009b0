/*
 * Keeps keyframes sorted by distinct, finite times and samples them as cubic Hermite segments.
 * Sampling first folds the time into the key range according to the wrap modes, then blends the
 * two surrounding keys. Slopes are stored in the keys, so set_tangents works from the keys present
 * at that moment, and later edits do not refresh the neighbours' slopes.
 */
#include "engine/anim/anim_curve.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/log.h"
#include "engine/core/mathf.h"

namespace eng {
namespace {

// Tangents are not checked, because an infinite one is legal and marks a stepped segment.
bool finite_key(const keyframe& k) { return std::isfinite(k.time) && std::isfinite(k.value); }

void refuse(const keyframe& k) {
  log::error("anim_curve: refused a key with time " + std::to_string(k.time) + " and value " +
             std::to_string(k.value) + " (not finite)");
}

bool by_time(const keyframe& a, const keyframe& b) { return a.time < b.time; }

}  // namespace

anim_curve::anim_curve(std::initializer_list<keyframe> keys) {
  set_keys(std::span<const keyframe>(keys.begin(), keys.size()));
}

anim_curve::anim_curve(std::span<const keyframe> keys) { set_keys(keys); }

void anim_curve::set_keys(std::span<const keyframe> keys) {
  keys_.clear();
  keys_.reserve(keys.size());
  for (const keyframe& k : keys) {
    if (!finite_key(k)) {
      refuse(k);
      continue;
    }
    keys_.push_back(k);
  }
  // Stable, then keep the last of equal times: the same rule as add_key's replace.
  std::stable_sort(keys_.begin(), keys_.end(), by_time);
  // Keys (0, 5), (1, 6), (1, 7) become (0, 5), (1, 7). Equal times left in would make the segment
  // length zero and divide by it.
  std::size_t n = 0;
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    if (n > 0 && keys_[n - 1].time == keys_[i].time)
      keys_[n - 1] = keys_[i];
    else
      keys_[n++] = keys_[i];
  }
  keys_.resize(n);
}

int anim_curve::add_key(const keyframe& k) {
  if (!finite_key(k)) {
    refuse(k);
    return -1;
  }
  // First key not earlier than k: either the one to replace or the place to insert, so the order
  // holds without sorting again.
  auto it = std::lower_bound(keys_.begin(), keys_.end(), k, by_time);
  if (it != keys_.end() && it->time == k.time) {
    *it = k;
  } else {
    it = keys_.insert(it, k);
  }
  return static_cast<int>(it - keys_.begin());
}

// Returns the key's new index, which may differ from i. Landing on another key's time replaces
// that key, leaving the curve one shorter.
int anim_curve::move_key(int i, const keyframe& k) {
  if (i < 0 || i >= key_count()) {
    log::error("anim_curve: move_key(" + std::to_string(i) + ") on a curve of " +
               std::to_string(key_count()) + " keys");
    return -1;
  }
  // Checked before the erase, otherwise a refused key would cost the curve its old one.
  if (!finite_key(k)) {
    refuse(k);
    return -1;
  }
  keys_.erase(keys_.begin() + i);
  return add_key(k);
}

void anim_curve::remove_key(int i) {
  if (i < 0 || i >= key_count()) {
    log::error("anim_curve: remove_key(" + std::to_string(i) + ") on a curve of " +
               std::to_string(key_count()) + " keys");
    return;
  }
  keys_.erase(keys_.begin() + i);
}

// Needs at least one key.
float anim_curve::wrap_time(float t) const {
  const float first = keys_.front().time, last = keys_.back().time;
  const float span = last - first;
  if (t >= first && t <= last) return t;
  const curve_wrap w = t < first ? pre_ : post_;
  if (w == curve_wrap::clamp || span <= 0) return t < first ? first : last;
  // With keys from 1 to 3, t = 3.5 loops to 1.5, while ping-pong turns back to 2.5.
  if (w == curve_wrap::loop) return first + mathf::repeat(t - first, span);
  return first + mathf::ping_pong(t - first, span);
}

float anim_curve::evaluate_inside(float t) const {
  if (t >= keys_.back().time) return keys_.back().value;
  if (t <= keys_.front().time) return keys_.front().value;
  auto it =
      std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const keyframe& k) { return v < k.time; });
  const keyframe& k1 = *it;
  const keyframe& k0 = *(it - 1);
  // An infinite slope on either side holds the earlier value until the next key's time; the
  // polynomial below could not use it.
  if (std::isinf(k0.out_tangent) || std::isinf(k1.in_tangent)) return k0.value;
  const float dt = k1.time - k0.time;
  const float s = (t - k0.time) / dt;
  const float s2 = s * s, s3 = s2 * s;
  // Hermite weights. Slopes are per unit of time while s runs from 0 to 1, hence the factor dt.
  // From (0, 0) to (2, 4) with slopes 2, the middle gives 0.5 + 2 - 0.5 = 2.
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  return h00 * k0.value + h10 * dt * k0.out_tangent + h01 * k1.value + h11 * dt * k1.in_tangent;
}

float anim_curve::evaluate(float t) const {
  if (keys_.empty()) return 0;
  if (keys_.size() == 1) return keys_.front().value;
  // NaN fails every comparison and would end in a search without a following key.
  if (std::isnan(t)) t = keys_.front().time;
  return evaluate_inside(wrap_time(t));
}

void anim_curve::set_tangents(tangent_mode mode) {
  const std::size_t n = keys_.size();
  if (n == 0) return;
  if (mode == tangent_mode::step) {
    const float inf = std::numeric_limits<float>::infinity();
    for (auto& k : keys_) k.in_tangent = k.out_tangent = inf;
    return;
  }
  if (n == 1) {
    keys_[0].in_tangent = keys_[0].out_tangent = 0;
    return;
  }
  // Slope from key i to the next, so i may be at most n - 2.
  auto secant = [&](std::size_t i) {
    return (keys_[i + 1].value - keys_[i].value) / (keys_[i + 1].time - keys_[i].time);
  };
  if (mode == tangent_mode::linear) {
    for (std::size_t i = 0; i < n; ++i) {
      // The outer sides of the end keys have no segment and borrow the nearest one's slope.
      keys_[i].in_tangent = secant(i > 0 ? i - 1 : 0);
      keys_[i].out_tangent = secant(i + 1 < n ? i : n - 2);
    }
    return;
  }
  // Smooth: a central slope, limited so that no segment leaves the range of its two keys (the
  // monotone rule: at most three times either neighbouring secant, and flat at a local extreme).
  // The ends continue their segment's slope, which keeps the end segments inside that rule too.
  keys_.front().in_tangent = keys_.front().out_tangent = secant(0);
  keys_.back().in_tangent = keys_.back().out_tangent = secant(n - 2);
  for (std::size_t i = 1; i + 1 < n; ++i) {
    const float a = secant(i - 1), b = secant(i);
    float m = 0;
    // Neighbouring slopes of opposite sign, or a flat one, leave m at 0.
    if (a * b > 0) {
      m = (keys_[i + 1].value - keys_[i - 1].value) / (keys_[i + 1].time - keys_[i - 1].time);
      // Values 0, 1, 11 at times 0, 1, 2 have slopes 1 and 10; the central 5.5 is cut to 3.
      const float limit = 3.0f * std::min(std::fabs(a), std::fabs(b));
      if (std::fabs(m) > limit) m = std::copysign(limit, m);
    }
    keys_[i].in_tangent = keys_[i].out_tangent = m;
  }
}

anim_curve anim_curve::constant(float value, float t0, float t1) {
  return anim_curve{{t0, value, 0, 0}, {t1, value, 0, 0}};
}

anim_curve anim_curve::linear(float t0, float v0, float t1, float v1) {
  // With equal times the slope is unused: the two keys merge into one holding v1.
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return anim_curve{{t0, v0, slope, slope}, {t1, v1, slope, slope}};
}

anim_curve anim_curve::ease_in_out(float t0, float v0, float t1, float v1) {
  return anim_curve{{t0, v0, 0, 0}, {t1, v1, 0, 0}};
}

anim_curve anim_curve::bump(float t0, float t1, float peak, float base) {
  return anim_curve{{t0, base, 0, 0}, {(t0 + t1) * 0.5f, peak, 0, 0}, {t1, base, 0, 0}};
}

anim_curve anim_curve::from_points(std::span<const vec2> points, tangent_mode mode) {
  std::vector<keyframe> keys;
  keys.reserve(points.size());
  for (const vec2& p : points) keys.push_back({p.x, p.y, 0, 0});
  // The constructor sorts and filters first, since set_tangents needs neighbours in time order;
  // the zero slopes above are only placeholders.
  anim_curve c(keys);
  c.set_tangents(mode);
  return c;
}

}  // namespace eng
