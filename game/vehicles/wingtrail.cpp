/*
 * Runs one timer from 2: below 1 the trail leaves its parent, below 0 its object is destroyed.
 */
#include "game/vehicles/wingtrail.h"

#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace game {

void wingtrail::update() {
  timer -= eng::time::delta_time();
  if (timer < 1 && transform().parent()) transform().set_parent(nullptr, true);
  if (timer < 0) eng::destroy(&game_object());
}

}  // namespace game
