/*
 * Tests the live particles of one system against the hero's vehicle once a frame. PRST is a
 * working copy: a change to a shell counts only once set_particles has written the whole array
 * back.
 */
#include "game/combat/planeshot_controller.h"

#include <cmath>

#include "engine/fx/particle_system.h"
#include "engine/scene/object.h"
#include "game/core/S.h"
#include "game/core/player.h"
#include "game/road/pool.h"
#include "game/vehicles/bike.h"

namespace game {

void planeshot_controller::update() {
  eng::particle_system* ps = PS.try_get();
  if (!ps || ps->particle_count() == 0) return;
  player* pl = S::PL.try_get();
  bike* v = pl ? pl->Hero_bike.try_get() : nullptr;
  if (!v) return;
  pool* po = S::POOL.try_get();
  const eng::vec3 vp = v->game_object().transform.position();
  const int n = ps->get_particles(PRST);
  for (int i = 0; i < n; ++i) {
    eng::particle& s = PRST[static_cast<std::size_t>(i)];
    if (std::hypot(s.position.x + 0.5f - vp.x, s.position.z - vp.z) >= 1) continue;
    if (!v->crashed()) pl->hit_rule(*v, player::hit_variant::plain());
    if (po) {
      po->add_hit_coin(s.position);
      po->add_hit_obstacle(s.position);
    }
    // Follows the two pool effects because they need the point of impact, which the move to x =
    // -50 overwrites.
    s.remaining_lifetime = 0;
    s.position = eng::vec3(-50, 0, 0);
  }
  ps->set_particles(PRST, n);
}

}  // namespace game
