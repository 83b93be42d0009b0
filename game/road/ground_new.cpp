/*
 * Finds the descriptor on a template's prototype; a null or invalid template and a missing
 * descriptor both log an error and give null, so callers must test.
 */
#include "game/road/ground_new.h"

#include <string>

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/prefab.h"

namespace game {

ground_new* ground_new::of(const eng::prefab* p) {
  if (!p || !p->valid()) {
    eng::log::error("ground_new: a road piece without a template was queued");
    return nullptr;
  }
  ground_new* g = p->prototype().get_component<ground_new>();
  if (!g) eng::log::error("ground_new: the road piece \"" + p->name() + "\" carries no descriptor");
  return g;
}

}  // namespace game
