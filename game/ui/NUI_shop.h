#pragma once
// The rider shop screen. What stands here is taking a rider; the list, prices, progress and promotion
// are completed with the shop.
#include "engine/scene/component.h"

namespace game {

class NUI_shop : public eng::component {
 public:
  // Index in the player's shop list of the rider on show.
  int selected_skin = 0;

  // The rider on show becomes the hero's and the shop is stored (rebuilding the hero on the road joins
  // here with the riders). A rider not owned is not taken.
  void select_this();
};

}  // namespace game
