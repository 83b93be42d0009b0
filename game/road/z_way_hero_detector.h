#pragma once
// Keeps its object one unit above the racing line at the hero's x (or at its own x with `to_hero` clear).
// Without a hero it stays where it was.
#include "engine/scene/component.h"

namespace game {

class z_way_hero_detector : public eng::component {
 public:
  bool to_hero = true;

  void update() override;
};

}  // namespace game
