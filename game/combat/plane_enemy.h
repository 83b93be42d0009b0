#pragma once
// The enemy bomber of the flight, one pooled actor. Its level comes from the player's progression when it
// is switched on; its flight and shells are completed with the combat subsystem.
#include "engine/scene/component.h"

namespace game {

class plane_enemy : public eng::component {
 public:
  int lvl = 0;  // get_lvl_plane of the player when enabled

  void on_enable() override;
};

}  // namespace game
