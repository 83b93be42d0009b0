#pragma once
// A way marker on a road-piece template: data only, nothing reads it.
#include "engine/scene/component.h"

namespace game {

class way : public eng::component {
 public:
  bool passable = true;
  int bordL = 0;
  int bordR = 0;
};

}  // namespace game
