/*
 * Replays a one-second flight from the recorded start point, computing place and size from the age
 * but adding the spin frame by frame.
 */
#include "game/combat/droped_gun.h"

#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace game {

void droped_gun::start() { start_pos = transform().position(); }

void droped_gun::update() {
  const float dt = eng::time::delta_time();
  life += dt;
  // At life 0.5 the gun is 1.5 along x from start_pos.
  transform().set_position(start_pos + eng::vec3(3 * life, Yspeed.evaluate(life), 0));
  transform().set_local_scale(eng::vec3(scale.evaluate(life)));
  const float r = rotate.evaluate(life);
  transform().rotate(eng::vec3(r, 0.5f * r, 0) * 60.0f * dt);
  if (life > 1) eng::destroy(&game_object());
}

}  // namespace game
