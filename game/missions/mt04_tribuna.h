#pragma once
// The supporters on the race stand (the pool's single stand prop). Calm until the race is won; then
// each landed supporter jumps at random, its picture switched to the cheering frame while in the air.
// Switching the stand on calms them again.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class mesh_renderer;
class object;
}  // namespace eng

namespace game {

class mt04_tribuna : public eng::component {
 public:
  struct _supporters {
    eng::ref<eng::object> Tr;         // a child of the stand (its transform moves)
    eng::ref<eng::mesh_renderer> Mr;  // its "_MainTex" is a strip: frame 0 calm, frame 1 cheering
    float Sp = 0;                     // vertical speed, units per second
  };

  std::vector<_supporters> supporters;
  bool supporters_glad = false;

  void on_enable() override;
  void update() override;
  // One step of dt seconds (the frame update's body).
  void step(float dt);
};

}  // namespace game
