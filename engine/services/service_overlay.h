#pragma once
// A service that covers the screen on the desktop (the advert panel, the board). The services' frame system
// ticks these in the interface-events phase, before the service callbacks of that frame are delivered, and
// draws them above the interface.
#include "engine/services/overlay_input.h"

namespace eng {

class service_overlay {
 public:
  virtual ~service_overlay() = default;
  // Unscaled seconds (a paused game still sees the advert run). `pointer` is empty when an overlay above
  // this one took the input this frame.
  virtual void overlay_tick(float unscaled_dt, const overlay_pointer& pointer) = 0;
  virtual bool overlay_showing() const = 0;
  virtual void overlay_draw() = 0;
};

}  // namespace eng
