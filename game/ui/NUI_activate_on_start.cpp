/*
 * Activates the listed objects whose references still resolve, then removes this component.
 */
#include "game/ui/NUI_activate_on_start.h"

#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace game {

void NUI_activate_on_start::awake() {
  for (const auto& g : GOS)
    if (eng::object* o = g.try_get()) o->set_active(true);
  eng::destroy(this);
}

}  // namespace game
