#pragma once
// How the service panels reach the screen: flat boxes and labels in screen pixels (origin bottom-left),
// drawn above the interface. The panels call only overlay_draw; whoever owns the drawing installs a painter
// that turns those calls into pixels, so the services need no drawing library of their own.
//
// Without a painter (the null renderer, tests, a build whose renderer has not installed one) the panels
// run exactly the same and nothing is drawn; a windowed run says so once in the log.
//
// Timing: the services draw their panels in the draw phase of the frame (`system_order::services`, after
// every engine area before it). A renderer that presents inside its own draw() installs its painter with
// pulls = true and calls services::draw_overlays() itself, after the interface and before presenting.
#include <string_view>

#include "engine/core/types.h"
#include "engine/services/overlay_input.h"

namespace eng {

class overlay_painter {
 public:
  virtual ~overlay_painter() = default;
  // Before the first panel of a frame and after the last one; screen is the drawable size in pixels.
  virtual void begin(vec2 screen) { (void)screen; }
  virtual void end() {}
  // A dark full-screen backdrop that hides the game.
  virtual void backdrop(vec2 screen) = 0;
  // A flat box; shade from 0 (black) to 1 (white).
  virtual void box(const overlay_rect& r, float shade) = 0;
  // One line of text centred in r. The text lives only for the call: copy it if it is kept.
  virtual void label(const overlay_rect& r, std::string_view text) = 0;
};

class overlay_draw {
 public:
  // The painter is not owned; nullptr removes it. pulls: see the header comment.
  static void set_painter(overlay_painter* p, bool pulls = false);
  static overlay_painter* painter();
  // Whether the renderer calls services::draw_overlays() itself.
  static bool painter_pulls();
  // Whether anything drawn here reaches a painter.
  static bool available();

  static void panel_background(vec2 screen);
  static void box(const overlay_rect& r, float shade);
  static void label(const overlay_rect& r, std::string_view text);
};

}  // namespace eng
