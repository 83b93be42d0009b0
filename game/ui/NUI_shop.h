#pragma once
// The rider shop screen. What stands here is taking a rider; the list, prices, progress and promotion
// are completed with the shop.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class object;
}  // namespace eng

namespace game {

class NUI_shop : public eng::component {
 public:
  // Index in the player's shop list of the rider on show.
  int selected_skin = 0;
  // The shop's progress advert button: while it is up, a finished progress advert was the shop's.
  eng::ref<eng::object> crown_lock_add_btn;

  // The rider on show becomes the hero's and the shop is stored (rebuilding the hero on the road joins
  // here with the riders). A rider not owned is not taken.
  void select_this();
  // The shop's share of a finished progress advert (the heroism bar hands it over).
  void reward_progressor();
};

}  // namespace game
