#pragma once
// A woman falling in the flight's bonus. Catching one starts the hero's heart burst; the fall itself is
// completed with the combat subsystem.
#include "engine/scene/component.h"

namespace game {

class npc_falling_woman : public eng::component {
 public:
  // The hero caught her: the player starts its heart burst.
  void caught();
};

}  // namespace game
