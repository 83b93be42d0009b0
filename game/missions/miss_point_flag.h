#pragma once
// The checkpoint flag: one pooled object that rises and waves where a zone part was reached.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class object;
}

namespace game {

class miss_point_flag : public eng::component {
 public:
  eng::ref<eng::object> flag;        // rises on the pole
  eng::ref<eng::object> cloth;       // waves
  eng::ref<eng::object> point_mark;  // marker on the ground
  float height = 0;
  float max_height = 2;
  float rise_speed = 2;
  float wave_phase = 0;

  // Restarts the rise and the wave.
  void Restart_flag();
  void update() override;
};

}  // namespace game
