#pragma once
// A skeleton pursuer of the fugitive: pooled, woken and driven by the rescue mission, switched off by
// every clear. Its chase and death are completed with the combat subsystem.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace game {

class npc_scared;

class npc_skeleton : public eng::component {
 public:
  eng::ref<npc_scared> chase;  // the fugitive it runs after
  float run_speed = 4.5f;
};

}  // namespace game
