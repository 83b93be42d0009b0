/*
 * Finds the record that belongs to a tagged child and writes damage and a throw direction into it.
 * kill_near and shoot both get the record through of and the direction through blow_vel. Neither
 * plays a death: that waits until the record's owner reads it.
 */
#include "game/combat/npc_life.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace game {

npc_life* npc_life::of(eng::object* target) {
  if (!target) return nullptr;
  eng::object* owner = target->parent_object();
  npc_life* l = owner ? owner->get_component<npc_life>() : nullptr;
  if (!l && !missing_logged) {
    missing_logged = true;
    eng::log::warning("enemy life: \"" + target->name + "\" is tagged " + target_tag +
                      " but its parent has no npc_life; weapons leave it alone");
  }
  return l;
}

eng::vec3 npc_life::blow_vel(eng::vec3 at, eng::vec3 from, blow kind) {
  const eng::vec3 d = at - from;
  switch (kind) {
    case blow::away:
      // For d = (3, 4, 0) the height shrinks to 1, so the throw is about (1.90, 0.63, 0).
      return 2.0f * eng::mathf::normalized(eng::vec3(d.x, 0.25f * d.y, d.z));
    case blow::contact:
      return eng::mathf::normalized(d);
    case blow::shot:
      return 2.0f * eng::mathf::normalized(d);
  }
  return eng::vec3(0.0f);
}

int npc_life::kill_near(eng::vec3 p, float range, blow kind, float* nearest_ahead) {
  int hit = 0;
  // Walked in place rather than collected: a riding vehicle runs this every frame.
  for (eng::object* target : eng::scene::objects_view()) {
    if (!target || !target->active_in_hierarchy() || target->destroy_marked() ||
        !target->compare_tag(target_tag))
      continue;
    const eng::vec3 at = target->transform.position();
    // Taken before the range test, so a target too far to be killed can still be the nearest
    // ahead. The caller must preset the value to the greatest distance it cares about.
    if (nearest_ahead && at.x > p.x && at.x - p.x < *nearest_ahead) *nearest_ahead = at.x - p.x;
    if (eng::mathf::distance(at, p) >= range) continue;
    npc_life* l = of(target);
    if (!l) continue;
    l->life = 0;
    l->death_vel = blow_vel(at, p, kind);
    ++hit;
  }
  return hit;
}

bool npc_life::shoot(eng::object* target, eng::vec3 from) {
  npc_life* l = of(target);
  if (!l) return false;
  l->life -= 1;
  l->death_vel = blow_vel(target->transform.position(), from, blow::shot);
  return true;
}

}  // namespace game
