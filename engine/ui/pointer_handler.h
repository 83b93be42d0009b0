#pragma once
// What an interface component implements to take the pointer. ui_system finds handlers by walking up from
// the topmost raycast target: the first press handler gets down / up / click, the first drag handler gets
// the drag once the pointer has moved past the drag threshold.
#include "engine/core/types.h"

namespace eng {

struct pointer_event {
  // -1 the left mouse button; touches use their finger id (0 and up).
  int pointer_id = -1;
  vec2 position{0};  // screen pixels, origin bottom-left
  vec2 delta{0};     // since the last event of this pointer
  vec2 press_position{0};
};

class pointer_handler {
 public:
  virtual ~pointer_handler() = default;
  // Takes presses: down, up and click.
  virtual bool handles_press() const { return false; }
  virtual void handle_pointer_down(const pointer_event& e) { (void)e; }
  // The pressed handler gets the release wherever the pointer is.
  virtual void handle_pointer_up(const pointer_event& e) { (void)e; }
  // A release over the handler that got the press, with no drag in between.
  virtual void handle_click(const pointer_event& e) { (void)e; }

  // Takes drags.
  virtual bool handles_drag() const { return false; }
  virtual void handle_begin_drag(const pointer_event& e) { (void)e; }
  virtual void handle_drag(const pointer_event& e) { (void)e; }
  virtual void handle_end_drag(const pointer_event& e) { (void)e; }
};

}  // namespace eng
