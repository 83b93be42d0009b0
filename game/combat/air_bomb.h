#pragma once
// The air mine, placed in a scene or a road-piece template: it faces the camera, bobs, is nudged forward
// each time it loses life and, once its npc_life (on the same object, over a child tagged "ene_target")
// runs out, bursts in two harmless explosions and destroys itself.
#include "engine/core/types.h"
#include "engine/scene/component.h"

namespace game {

class air_bomb : public eng::component {
 public:
  float old_life = 0;
  eng::vec3 vel{0.0f};

  void start() override;
  void update() override;
  void kill();
};

}  // namespace game
