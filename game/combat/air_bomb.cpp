/*
 * Polls the life value each frame and compares it with old_life to notice damage, so whatever
 * deals the damage need not call this component. A loss of life feeds vel, which moves the object
 * and fades out; life at or below zero leads to kill().
 */
#include "game/combat/air_bomb.h"

#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/combat/npc_life.h"
#include "game/core/S.h"
#include "game/road/pool.h"

namespace game {

using eng::vec3;

void air_bomb::start() {
  // Without this the first update would take the full life for a change and push the mine.
  if (const npc_life* l = game_object().get_component<npc_life>()) old_life = l->life;
}

void air_bomb::update() {
  const float dt = eng::time::delta_time();
  if (const eng::object* root = S::cam_root.try_get())
    transform().set_euler_angles(vec3(0, root->transform.euler_angles().y, 0));
  // Only the first child bobs, between 0.3 and 0.7 every 1.8 seconds, so the object's own position
  // stays free for vel.
  if (transform().child_count() > 0)
    transform().child(0)->set_local_position(
        vec3(0, 0.5f - 0.2f * std::sin(200 * eng::time::now() * eng::mathf::deg2rad), 0));
  const npc_life* l = game_object().get_component<npc_life>();
  const float life = l ? l->life : old_life;
  if (life <= 0) kill();
  if (life != old_life) {
    vel += vec3(1.5f, 0, 0);
    old_life = life;
  }
  // Drag of 2 per second: one push of 1.5 carries the mine about 0.75 units.
  vel = eng::mathf::lerp(vel, vec3(0.0f), 2 * dt);
  transform().set_position(transform().position() + vel * dt);
}

void air_bomb::kill() {
  // Destruction is only marked here, so a second call before it takes effect must not add more
  // explosions.
  if (game_object().destroy_marked()) return;
  if (pool* po = S::POOL.try_get())
    for (int i = 0; i < 2; ++i) {
      const vec3 r(eng::random::range(-1.0f, 1.0f), eng::random::range(-1.0f, 1.0f),
                   eng::random::range(-1.0f, 1.0f));
      po->add_bang(transform().position() + vec3(0, 0.5f, 0) + 0.5f * r, true, false);
    }
  eng::destroy(&game_object());
}

}  // namespace game
