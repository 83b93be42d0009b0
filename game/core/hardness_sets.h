#pragma once
// Difficulty data carried by the scene. Only temp_stat is read (by the developer progress overlay);
// the rest is kept for the level designers.
#include <string>
#include <vector>

#include "engine/anim/anim_curve.h"
#include "engine/scene/component.h"

namespace game {

class hardness_sets : public eng::component {
 public:
  float hardness_greater = 1;
  std::vector<eng::anim_curve> walls_count;
  std::string temp_stat;
};

}  // namespace game
