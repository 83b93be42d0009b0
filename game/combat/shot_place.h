#pragma once
// The gun-shot attack place of the duel: one object, re-armed by the pool with reset_bdp and a target.
// Its aim and shot are completed with the combat subsystem.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class object;
}

namespace game {

class shot_place : public eng::component {
 public:
  bool active = false;
  float effect_time = 0;
  eng::ref<eng::object> target;

  void reset_bdp(eng::object* target_);
};

}  // namespace game
