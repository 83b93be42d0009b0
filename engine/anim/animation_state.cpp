/*
 * Keeps one clip's clock, weight and flags, and turns the clock into a sample time. The owning
 * animation advances the clock and fades the weight; sample_time applies the wrap mode without
 * changing the clock. The frame number stored with a new time tells the animation not to advance
 * it in that same frame.
 */
#include "engine/anim/animation_state.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"

namespace eng {

// The wrap mode is read through clip_, as the parameter has been moved from by then; the clip must
// not be null.
animation_state::animation_state(std::string name, std::shared_ptr<const anim_clip> clip)
    : name_(std::move(name)), clip_(std::move(clip)), wrap_(clip_->wrap_mode()) {}

void animation_state::set_time(float seconds) {
  if (!std::isfinite(seconds)) {
    log::error("animation_state '" + name_ + "': set_time(" + std::to_string(seconds) + ") ignored");
    return;
  }
  time_ = seconds;
  time_frame_ = time::frame_count();
}

float animation_state::normalized_time() const {
  const float len = length();
  return len > 0 ? static_cast<float>(time_ / len) : 0.0f;
}

void animation_state::set_normalized_time(float t) { set_time(t * length()); }

void animation_state::set_speed(float s) {
  if (!std::isfinite(s)) {
    log::error("animation_state '" + name_ + "': set_speed(" + std::to_string(s) + ") ignored");
    return;
  }
  speed_ = s;
}

void animation_state::set_weight(float w) {
  if (!std::isfinite(w) || w < 0) {
    log::error("animation_state '" + name_ + "': set_weight(" + std::to_string(w) + ") ignored");
    return;
  }
  weight_ = w;
  fading_ = false;
  stop_when_faded_ = false;
}

void animation_state::set_enabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  if (on) time_frame_ = time::frame_count();
  ended_ = false;
}

float animation_state::sample_time() const {
  const double len = length();
  if (wrap_ == anim_wrap::once || len <= 0)
    return static_cast<float>(std::clamp(time_, 0.0, std::max(len, 0.0)));
  // In double: a looping state's time keeps growing for as long as it plays.
  const double period = wrap_ == anim_wrap::loop ? len : 2 * len;
  // The floor also brings negative times into range: a loop of length 2 at -0.5 samples at 1.5.
  double r = time_ - std::floor(time_ / period) * period;
  // Folds the second half back: with length 2 and time 3, r is 3 and the result is 2 - 1 = 1.
  if (wrap_ == anim_wrap::ping_pong) r = len - std::fabs(r - len);
  return static_cast<float>(std::clamp(r, 0.0, len));
}

void animation_state::halt() {
  enabled_ = false;
  fading_ = false;
  stop_when_faded_ = false;
  ended_ = false;
  time_ = 0;
}

}  // namespace eng
