#pragma once
// The skull coin, taken from the pool's ring of 15. The pool sets gold, switches parts off and target on
// before switching the coin on; its enable-time set-up then picks its size and frame and restarts its jump.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class object;
}

namespace game {

class coin : public eng::component {
 public:
  bool gold = false;
  eng::ref<eng::object> target;  // child tagged "ene_target"
  eng::ref<eng::object> parts;   // death particles
  int frame = 1;                 // sprite frame: 9 gold, else 1, 3, 5 or 7
  float jump_phase = 0;          // 0 at the start of its jump

  void on_enable() override;
};

}  // namespace game
