#pragma once
// The fugitive of the rescue mission: pooled, handed out in turn by the pool and switched off by every
// clear. The rescue mission places and drives it; its run and rescue are completed with the combat
// subsystem.
#include "engine/scene/component.h"

namespace game {

class npc_scared : public eng::component {
 public:
  bool saved = false;  // the hero reached it
  float run_speed = 4;
};

}  // namespace game
