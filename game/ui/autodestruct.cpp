/*
 * Counts life_timer itself down, which is why the time is used up once.
 */
#include "game/ui/autodestruct.h"

#include "engine/core/time.h"
#include "engine/scene/object.h"

namespace game {

void autodestruct::update() {
  life_timer -= eng::time::delta_time();
  if (life_timer < 0) game_object().set_active(false);
}

}  // namespace game
