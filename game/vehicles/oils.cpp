/*
 * Copies the live particles into a reused buffer, brings them to world space and tests them
 * against the vehicles, so the cost is patches times vehicles. on_enable has to leave particles
 * behind, because update switches the object off when it finds none.
 */
#include "game/vehicles/oils.h"

#include <cmath>

#include "engine/fx/particle_system.h"
#include "engine/scene/object.h"
#include "game/vehicles/bike.h"

namespace game {

void oils::on_enable() {
  eng::particle_system* ps = PS.try_get();
  // Remaining patches are kept, so waking again does not lay a second set over them.
  if (!ps || ps->particle_count() > 0) return;
  for (const eng::particle_system::burst& b : ps->bursts)
    if (b.time <= 0) ps->emit(b.count);
}

void oils::start() {
  if (eng::particle_system* ps = PS.try_get()) ps->emission_rate = 0;
}

void oils::update() {
  eng::particle_system* ps = PS.try_get();
  if (!ps || ps->particle_count() == 0) {
    game_object().set_active(false);
    return;
  }
  if (PRST.size() < static_cast<std::size_t>(ps->max_particles()))
    PRST.resize(static_cast<std::size_t>(ps->max_particles()));
  const int n = ps->get_particles(PRST);
  const bool local = ps->simulation_space == eng::particle_space::local;
  for (int i = 0; i < n; ++i) {
    const eng::vec3 p = local ? transform().transform_point(PRST[static_cast<std::size_t>(i)].position)
                              : PRST[static_cast<std::size_t>(i)].position;
    for (bike* b : bike::all()) {
      const eng::vec3 v = b->game_object().transform.position();
      if (!b->game_object().active_in_hierarchy() || v.y >= 1) continue;
      // The timer is set, not added to, so overlapping patches do not stack. Offsets of 1 and 1
      // give 1.41, a hit; 1.2 and 1 give 1.56, a miss.
      if (std::hypot(v.x - p.x, v.z - p.z) < 1.5f) b->instability_timer = 1.5f;
    }
  }
  // The patches are only read: writing them back unchanged would rebuild the slick's quads for nothing.
}

}  // namespace game
