#include "game/combat/npc_life.h"

#include "engine/core/mathf.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace game {

int npc_life::kill_near(eng::vec3 p, float range) {
  int killed = 0;
  for (eng::object* target : eng::scene::find_all_with_tag("ene_target")) {
    const eng::vec3 at = target->transform.position();
    if (eng::mathf::distance(at, p) >= range) continue;
    eng::object* owner = target->parent_object();
    npc_life* l = owner ? owner->get_component<npc_life>() : nullptr;
    if (!l || l->life <= 0) continue;
    l->life = 0;
    l->death_vel = eng::mathf::normalized(at - p);
    ++killed;
  }
  return killed;
}

}  // namespace game
