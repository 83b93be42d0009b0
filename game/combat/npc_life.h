#pragma once
// The enemy-life record, on the parent of an enemy's child tagged "ene_target". Weapons find victims by
// that tag and write here; every enemy reads it and plays its own death.
#include "engine/core/types.h"
#include "engine/scene/component.h"

namespace game {

class npc_life : public eng::component {
 public:
  float life = 1;             // 0 or less: dead
  eng::vec3 death_vel{0.0f};  // direction of the killing blow

  // Kills every enemy whose "ene_target" child lies within range of p, pushing it away from p.
  // Returns how many it killed.
  static int kill_near(eng::vec3 p, float range);
};

}  // namespace game
