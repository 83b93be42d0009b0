#include "game/vehicles/burning.h"

#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace game {

void burning::late_update() {
  if (const eng::object* p = parent.try_get())
    transform().set_position(p->transform.position());
  else
    eng::destroy(&game_object());
}

}  // namespace game
