/*
 * Each enabling restarts the timer and adds the 20 offset to the current position, so the object
 * must be placed before it is switched on.
 */
#include "game/vehicles/plane_shadow.h"

#include "engine/core/time.h"
#include "engine/scene/object.h"

namespace game {

void plane_shadow::on_enable() {
  timer = 3;
  transform().set_position(transform().position() + transform().forward() * 20.0f);
}

void plane_shadow::update() {
  const float dt = eng::time::delta_time();
  timer -= dt;
  transform().set_position(transform().position() - transform().forward() * (25 * dt));
  if (timer < 0) game_object().set_active(false);
}

}  // namespace game
