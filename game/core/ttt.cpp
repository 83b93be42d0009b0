/*
 * Each enabling restarts the countdown, and running below zero deactivates the object itself.
 */
#include "game/core/ttt.h"

#include "engine/core/time.h"
#include "engine/scene/object.h"

namespace game {

void ttt::on_enable() { timer = 5; }

void ttt::update() {
  timer -= eng::time::delta_time();
  if (timer < 0) game_object().set_active(false);
}

}  // namespace game
