#include "engine/fx/color_gradient.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/mathf.h"

namespace eng {

color_gradient::color_gradient(std::initializer_list<key> keys) {
  set_keys(std::span<const key>(keys.begin(), keys.size()));
}

color color_gradient::evaluate(float t) const {
  if (keys_.empty()) return color::white();
  if (!(t > keys_.front().time)) return keys_.front().color;  // NaN lands here too
  if (t >= keys_.back().time) return keys_.back().color;
  // Few keys (a handful at most): a linear walk beats a binary search here.
  std::size_t i = 1;
  while (keys_[i].time < t) ++i;
  const key& a = keys_[i - 1];
  const key& b = keys_[i];
  const float span = b.time - a.time;
  if (span <= 0) return b.color;
  return mathf::lerp_unclamped(a.color, b.color, (t - a.time) / span);
}

void color_gradient::set_keys(std::span<const key> keys) {
  keys_.clear();
  keys_.reserve(keys.size());
  for (const key& k : keys) add_key(k.time, k.color);
}

void color_gradient::add_key(float time, color c) {
  if (!std::isfinite(time) || !std::isfinite(c.r) || !std::isfinite(c.g) || !std::isfinite(c.b) ||
      !std::isfinite(c.a)) {
    log::error("color_gradient: refused a key that is not finite");
    return;
  }
  key k{mathf::clamp01(time), c};
  // After every key at the same time, so that two keys at one time make a sharp step.
  auto at = std::upper_bound(keys_.begin(), keys_.end(), k.time,
                             [](float t, const key& other) { return t < other.time; });
  keys_.insert(at, k);
}

color_gradient color_gradient::between(color from, color to) { return {{0.0f, from}, {1.0f, to}}; }

color_gradient color_gradient::fade_out(color c, float fade) {
  color gone = c;
  gone.a = 0;
  return {{0.0f, c}, {1.0f - mathf::clamp01(fade), c}, {1.0f, gone}};
}

}  // namespace eng
