#pragma once
// How the service panels reach the screen: flat boxes and labels in screen pixels (origin bottom-left),
// drawn above the interface. The panels call only these, so they need no change when the drawing behind
// them does.
#include <string_view>

#include "engine/core/types.h"
#include "engine/services/overlay_input.h"

namespace eng {

class overlay_draw {
 public:
  // A dark full-screen backdrop that hides the game.
  static void panel_background(vec2 screen);
  // A flat box; shade from 0 (black) to 1 (white).
  static void box(const overlay_rect& r, float shade);
  // A line of text centred in r.
  static void label(const overlay_rect& r, std::string_view text);
  // Whether anything drawn here reaches the screen (false until the renderer offers an overlay layer).
  static bool available();
};

}  // namespace eng
