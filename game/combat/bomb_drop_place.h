#pragma once
// The bomb-throw attack place. The pool re-arms it with reset_bdp and closes it by clearing active and
// setting effect_time; its aim and throw are completed with the combat subsystem.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class object;
}

namespace game {

class bomb;

class bomb_drop_place : public eng::component {
 public:
  eng::ref<bomb> Bomb;  // the bomb it holds; empty when none
  bool active = false;
  // Any positive value: the place shrinks away on unscaled time, then switches itself off.
  float effect_time = 0;
  eng::ref<eng::object> ico;
  float shrink_speed = 4;  // scale lost per unscaled second while closing

  void reset_bdp();
  void update() override;
};

}  // namespace game
