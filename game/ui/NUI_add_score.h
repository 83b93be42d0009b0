#pragma once
// One floating score text of the pool's ring: switched on, it starts above the hero's vehicle, drifts
// away, slows, shrinks along the pool's scale curve and parks itself after 2/3 s of game time. Texts on
// show at once stack 30 units apart so that none covers another. It runs on the scaled clock: the texts
// freeze during pause and slow down in slow motion.
#include "engine/core/types.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class rect_transform;
}

namespace game {

class NUI_add_score : public eng::component {
 public:
  static constexpr float stack_gap = 30;

  eng::ref<eng::rect_transform> RT;  // scene: the text's rectangle
  eng::vec3 Veloc{0};                // interface units per second
  float life = 0;                    // 1 when shown, falling 1.5 per second

  void on_enable() override;
  void update() override;
};

}  // namespace game
