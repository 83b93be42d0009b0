/*
 * Counts the timer down only while the trail is off its wheel, then parks or destroys it.
 */
#include "game/vehicles/wheel_trail.h"

#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/core/S.h"
#include "game/road/pool.h"

namespace game {

bool wheel_trail::attached() const {
  const eng::object* parent = game_object().parent_object();
  if (!parent) return false;
  const pool* po = S::POOL.try_get();
  // A parked trail has a parent too, so the pool's holder must be told apart from a wheel.
  return !(po && po->wheel_trails_root == parent);
}

void wheel_trail::update() {
  if (attached()) return;
  timer -= eng::time::delta_time();
  if (timer >= 0) return;
  pool* po = S::POOL.try_get();
  if (pooled && po)
    po->park_wheel_trail(&game_object());
  else
    eng::destroy(&game_object());
}

}  // namespace game
