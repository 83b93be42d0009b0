#pragma once
// The play area's tap control: a finger that goes down on the play area reaches the player's tap
// (press_this, then player_action) in the same frame, before the other updates read `press`. A finger
// that lands on the interface, or while an outside service's panel covers the game (and in the frame
// it closed), belongs to them and never reaches the game.
#include "engine/scene/component.h"
#include "game/core/frame_order.h"

namespace game {

class play_area_tap : public eng::component {
 public:
  // The finger went down on the play area in this frame.
  static bool tapped();
  // The finger is held on the play area (the drift reads it).
  static bool held();

  // Before the missions and menus read the tap flag.
  int execution_order() const override { return order_of(frame_order::tap); }
  void update() override;
};

}  // namespace game
