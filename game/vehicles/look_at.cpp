/*
 * Re-aims every frame; with no live target the rotation stays unchanged.
 */
#include "game/vehicles/look_at.h"

#include "engine/scene/object.h"

namespace game {

void look_at::late_update() {
  if (const eng::object* t = lookat.try_get()) transform().look_at(t->transform.position());
}

}  // namespace game
