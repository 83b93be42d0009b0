#pragma once
// A special mission's record on its button: the mission's name and the crowns it asks for. Only the
// scene reads it.
#include <string>

#include "engine/scene/component.h"

namespace game {

class spec_miss_set : public eng::component {
 public:
  std::string name = "NONE";
  int need_crowns = 0;
};

}  // namespace game
