/*
 * Sits idle while it has a parent; once detached it flies on a velocity drawn at start until its
 * lifetime runs out, then leaves a bang through the pool and destroys itself.
 */
#include "game/missions/mt09_eyes.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/core/S.h"
#include "game/road/pool.h"

namespace game {

void mt09_eyes::start() {
  life = eng::random::range(0.5f, 1.5f);
  velos = eng::vec3(eng::random::range(3.0f, 5.0f), 0.5f, 0.5f * side);
  if (game_object().child_count() > 0) game_object().child(0)->game_object().set_active(false);
}

void mt09_eyes::update() {
  if (transform().parent()) return;
  const float dt = eng::time::delta_time();
  if (game_object().child_count() > 0) game_object().child(0)->game_object().set_active(true);
  const eng::vec3 p = transform().position() + velos * dt * 5.0f;
  transform().set_position(p);
  // The roll follows x, not time: 30 degrees per unit, so one full turn every 12 units.
  transform().set_euler_angles(eng::vec3(0, 90, 30 * p.x));
  life -= dt;
  if (life < 0) {
    if (pool* po = S::POOL.try_get()) po->add_bang(p + eng::vec3(2, 0, 0), true, false);
    eng::destroy(&game_object());
  }
}

}  // namespace game
