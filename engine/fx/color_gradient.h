#pragma once
// Colour over a normalised time in [0, 1]: keys joined by straight lines, held flat before the first key
// and after the last. Particles use it for colour over lifetime (time = age / lifetime).
#include <initializer_list>
#include <span>
#include <vector>

#include "engine/core/types.h"

namespace eng {

class color_gradient {
 public:
  struct key {
    float time = 0;  // 0..1
    eng::color color;
  };

  color_gradient() = default;
  color_gradient(std::initializer_list<key> keys);

  // White without keys; evaluate allocates nothing.
  color evaluate(float t) const;

  // Keys are kept in time order; times are clamped to [0, 1] and a non-finite key is refused with an
  // error line.
  void set_keys(std::span<const key> keys);
  void add_key(float time, color c);
  void clear() { keys_.clear(); }
  bool empty() const { return keys_.empty(); }
  const std::vector<key>& keys() const { return keys_; }

  // ---- authoring helpers ----
  // From `from` at 0 to `to` at 1.
  static color_gradient between(color from, color to);
  // `c` throughout, its alpha falling to 0 over the last `fade` of the time.
  static color_gradient fade_out(color c, float fade = 1.0f);

 private:
  std::vector<key> keys_;
};

}  // namespace eng
