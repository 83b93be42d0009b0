#pragma once
// Clips everything below its object to its rectangle, on screen (a scroll view's viewport). Meant for
// rectangles that are not rotated: the clip is the screen box around the rectangle's corners.
#include "engine/scene/component.h"

namespace eng {

class rect_mask : public component {
 public:
  void awake() override;
  void on_destroy() override;
};

}  // namespace eng
