/*
 * Runs a countdown that ends in one of two ways, time up or skipped, and reports the end once.
 * open sets the state, update advances it each frame and closes the panel in the same call that
 * answers, and draw only reads it. The skip rectangle is computed by one function for both the hit
 * test and the drawing, so the two cannot drift apart.
 */
#include "engine/services/advert_panel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/services/overlay_draw.h"

namespace eng {

void advert_panel::open(std::string_view placement, float duration_seconds, bool test_mode) {
  open_ = true;
  test_mode_ = test_mode;
  // A negative duration becomes 0, so the first update finishes unless it is skipped.
  duration_ = std::max(0.0f, duration_seconds);
  elapsed_ = 0;
  placement_.assign(placement);
  skip_.reset();
}

void advert_panel::close() {
  // The placement name is kept, so the owner can still read it after update has closed the panel.
  open_ = false;
  skip_.reset();
}

advert_panel::outcome advert_panel::update(float unscaled_dt, const overlay_pointer& pointer) {
  if (!open_) return outcome::none;
  // Input first: a skip in the very frame the countdown runs out still counts as the player's choice.
  if (pointer.back || skip_.update(pointer, skip_rect(pointer.screen))) {
    close();
    return outcome::skipped;
  }
  if (unscaled_dt > 0) elapsed_ += unscaled_dt;
  // The small margin absorbs rounding in the sum, which could otherwise cost one more frame.
  if (elapsed_ + 1e-6 >= duration_) {
    close();
    return outcome::finished;
  }
  return outcome::none;
}

float advert_panel::seconds_left() const {
  return open_ ? static_cast<float>(std::max(0.0, duration_ - elapsed_)) : 0.0f;
}

// The margin keeps a hair over a whole second from rounding up: 4.000001 shows 4, not 5.
int advert_panel::countdown_shown() const { return static_cast<int>(std::ceil(seconds_left() - 1e-5f)); }

overlay_rect advert_panel::skip_rect(vec2 screen) {
  // Top right, sized from the shorter side so it stays a finger's size in portrait and landscape.
  const float unit = std::min(screen.x, screen.y);
  // The pixel minimums take over on small screens; with a shorter side of 1080 the control is
  // about 302 by 119.
  const float w = std::max(96.0f, unit * 0.28f), h = std::max(40.0f, unit * 0.11f);
  const float margin = unit * 0.04f;
  return {screen.x - margin - w, screen.y - margin - h, w, h};
}

overlay_rect advert_panel::countdown_rect(vec2 screen) {
  const float unit = std::min(screen.x, screen.y);
  const float w = unit * 0.5f, h = unit * 0.2f;
  return {(screen.x - w) * 0.5f, (screen.y - h) * 0.5f, w, h};
}

void advert_panel::draw(vec2 screen) const {
  if (!open_) return;
  const int shown = countdown_shown();
  // The cached number starts at -1, which the countdown never shows, so the first draw builds the
  // text.
  if (shown != drawn_count_) {
    drawn_count_ = shown;
    count_text_ = "Reward in " + std::to_string(shown);
  }
  overlay_draw::panel_background(screen);
  const overlay_rect count = countdown_rect(screen);
  overlay_draw::box(count, 0.2f);
  overlay_draw::label(count, count_text_);
  if (test_mode_) overlay_draw::label({count.x, count.y - count.h, count.w, count.h * 0.5f}, "Test advert");
  const overlay_rect skip = skip_rect(screen);
  overlay_draw::box(skip, skip_.armed() ? 0.8f : 0.55f);
  overlay_draw::label(skip, "Skip");
}

}  // namespace eng
