#pragma once
// Clears the player's tap flag (`press`) after every other component's late update of the frame, so
// whatever reads it in any update or late update sees the frame's tap; player adds it to its own object.
#include "engine/scene/component.h"
#include "game/core/frame_order.h"

namespace game {

class press_release : public eng::component {
 public:
  void late_update() override;
  int execution_order() const override { return order_of(frame_order::last); }
};

}  // namespace game
