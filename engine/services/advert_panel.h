#pragma once
// The desktop stand-in for a full-screen advert: a countdown and a skip control. Its rules (timer, skip
// click, back key, result) are here and need no drawing; draw() puts it on the screen above the interface.
#include <string>
#include <string_view>

#include "engine/services/overlay_input.h"

namespace eng {

class advert_panel {
 public:
  enum class outcome { none, finished, skipped };

  void open(std::string_view placement, float duration_seconds, bool test_mode);
  void close();
  bool is_open() const { return open_; }

  // One frame of unscaled time. Answers finished once the countdown has run out, skipped on a click on the
  // skip control or on the back key; the panel closes itself when it answers.
  outcome update(float unscaled_dt, const overlay_pointer& pointer);

  float seconds_left() const;
  // What the countdown shows: whole seconds, rounded up (5 right after opening, 1 in the last second).
  int countdown_shown() const;
  const std::string& placement() const { return placement_; }
  bool test_mode() const { return test_mode_; }

  // Hit areas for a screen of the given size in pixels.
  static overlay_rect skip_rect(vec2 screen);
  static overlay_rect countdown_rect(vec2 screen);

  void draw(vec2 screen) const;

 private:
  bool open_ = false;
  bool test_mode_ = false;
  float duration_ = 0;
  double elapsed_ = 0;  // summed frame by frame: a double keeps 300 frames of 1/60 s at 5 s
  std::string placement_;
  overlay_click skip_;
  // The countdown's text, rebuilt only when the number shown changes.
  mutable int drawn_count_ = -1;
  mutable std::string count_text_;
};

}  // namespace eng
