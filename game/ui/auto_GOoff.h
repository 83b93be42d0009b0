#pragma once
// Switches its object off by itself: after `life_timer` seconds of game time from each switch-on (not
// counting pause), or once the camera rig is `distance` units further along the road than the object.
#include "engine/scene/component.h"

namespace game {

class auto_GOoff : public eng::component {
 public:
  enum class off_types { by_time = 0, by_distance = 1 };

  off_types off_type = off_types::by_time;  // scene
  float distance = 30;                      // scene
  float life_timer = 1;                     // scene
  float life_timer_cur = 0;

  void on_enable() override;
  void update() override;
};

}  // namespace game
