#pragma once
// One piece of the lava's front, a child of the pooled lava object. Each piece wobbles on its own phase
// and lies further back toward the road's sides; a bomb exploding near it throws it back (hold_affect
// negative), after which it flows forward again. Its texture stays fixed in the world while it moves.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class mesh_renderer;
}

namespace game {

class mt07_lavaGO : public eng::component {
 public:
  float speed = 1;        // wobble cycles per second, drawn at start
  float phase = 0;        // 0..1
  float hold_affect = 0;  // push-back speed; a bomb sets it negative
  float offset = 0;       // -10..0, how far the piece is pushed back
  eng::ref<eng::mesh_renderer> MR;

  void start() override;
  void update() override;
  // One step of dt seconds (the frame update's body).
  void step(float dt);
};

}  // namespace game
