#pragma once
// The passing shadow of a plane overhead (one pooled object): switched on it starts 20 ahead along its
// own forward axis and slides back 25 a second, switching itself off after 3 s (75 units later).
#include "engine/scene/component.h"

namespace game {

class plane_shadow : public eng::component {
 public:
  float timer = 3;

  void on_enable() override;
  void update() override;
};

}  // namespace game
