#pragma once
// What a service panel needs from one frame of input, and its hit areas, kept apart from eng::input so the
// panels' rules can be driven directly in tests.
#include "engine/core/types.h"
#include "engine/input/input.h"

namespace eng {

// Screen pixels, origin bottom-left (as input positions are).
struct overlay_rect {
  float x = 0, y = 0, w = 0, h = 0;
  bool contains(vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

struct overlay_pointer {
  bool down = false;  // the finger went down this frame
  bool up = false;    // the finger was released this frame
  bool back = false;  // Escape, or the phone's back button
  vec2 position{0};
  vec2 screen{1280, 720};

  static overlay_pointer none(vec2 screen_size) {
    overlay_pointer p;
    p.screen = screen_size;
    return p;
  }
  static overlay_pointer from_input(vec2 screen_size) {
    overlay_pointer p;
    p.down = input::finger_down();
    p.up = input::finger_up();
    p.back = input::back_key_down();
    p.position = input::finger_position();
    p.screen = screen_size;
    return p;
  }
};

// A control that answers a click: a press and a release both over it (as interface buttons do), so the
// press that opened a panel cannot also close it.
class overlay_click {
 public:
  // True on the release that completes a click on r.
  bool update(const overlay_pointer& p, const overlay_rect& r) {
    if (p.down) armed_ = r.contains(p.position);
    if (!p.up) return false;
    const bool hit = armed_ && r.contains(p.position);
    armed_ = false;
    return hit;
  }
  void reset() { armed_ = false; }
  bool armed() const { return armed_; }

 private:
  bool armed_ = false;
};

}  // namespace eng
