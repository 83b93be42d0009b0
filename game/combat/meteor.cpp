/*
 * Turns particles near the end of their life into impacts. Each update copies the live particles
 * into PRST, handles those inside the landing window, and writes the buffer back so that the
 * changes reach the system. With no particles left, the object switches itself off.
 */
#include "game/combat/meteor.h"

#include "engine/core/mathf.h"
#include "engine/fx/particle_system.h"
#include "engine/scene/object.h"
#include "game/core/S.h"
#include "game/core/player.h"
#include "game/road/pool.h"
#include "game/vehicles/bike.h"

namespace game {

namespace {
constexpr eng::vec3 spent_place{-50, 0, 0};
}

void meteor::awake() {
  // Meteors come only from the feeder's emits.
  if (eng::particle_system* ps = PS.try_get()) ps->emission_rate = 0;
}

void meteor::update() {
  eng::particle_system* ps = PS.try_get();
  if (!ps || ps->particle_count() == 0) {
    game_object().set_active(false);
    return;
  }
  const int n = ps->get_particles(PRST);
  pool* po = S::POOL.try_get();
  player* pl = S::PL.try_get();
  for (int i = 0; i < n; ++i) {
    eng::particle& m = PRST[static_cast<std::size_t>(i)];
    if (!(m.remaining_lifetime < 1 && m.remaining_lifetime > 0.5f)) continue;
    // Without the hero (between runs) only the hit is skipped: the meteor still lands and is spent.
    bike* v = pl ? pl->Hero_bike.try_get() : nullptr;
    // A bike that has already crashed takes no further hit, but the landing itself goes on as
    // usual.
    if (v && !v->crashed()) {
      const eng::vec3 vp = v->game_object().transform.position();
      if (eng::mathf::distance(eng::vec3(vp.x, 0, vp.z), eng::vec3(m.position.x, 0, m.position.z)) < 1.5f)
        pl->hit_rule(*v, player::hit_variant::plain());
    }
    if (po) {
      po->crash_walls_point(m.position, 3);
      const eng::vec3 at = m.position + eng::vec3(0, 0.5f, 0);
      if (bang_decor)
        po->add_bang_decor(at);
      else
        po->add_bang(at, true, false);
    }
    // Exactly 0.5 fails the strict lower bound of the window, so a landed meteor can't land again
    // next frame.
    m.remaining_lifetime = 0.5f;
    m.position = spent_place;
  }
  ps->set_particles(PRST, n);
}

}  // namespace game
