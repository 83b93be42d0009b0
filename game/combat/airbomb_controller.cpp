/*
 * Copies the system's live particles into PRST once a frame, tests each one against the plane
 * shots and then against the hero's vehicle, and writes the array back, so a burst takes effect
 * only through that final write. With no particles left the object switches itself off.
 */
#include "game/combat/airbomb_controller.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/fx/particle_system.h"
#include "engine/scene/object.h"
#include "game/core/S.h"
#include "game/core/_audio.h"
#include "game/core/player.h"
#include "game/road/pool.h"
#include "game/vehicles/bike.h"

namespace game {

void airbomb_controller::awake() {
  // Bombs come only from the feeder's emits.
  if (eng::particle_system* ps = PS.try_get()) ps->emission_rate = 0;
}

void airbomb_controller::update() {
  eng::particle_system* ps = PS.try_get();
  if (!ps || ps->particle_count() == 0) {
    game_object().set_active(false);
    return;
  }
  pool* po = S::POOL.try_get();
  player* pl = S::PL.try_get();
  bike* v = pl ? pl->Hero_bike.try_get() : nullptr;
  const eng::object* shots = po ? po->plane_shot_root.try_get() : nullptr;
  const int n = ps->get_particles(PRST);
  for (int i = 0; i < n; ++i) {
    eng::particle& b = PRST[static_cast<std::size_t>(i)];
    const eng::vec3 bp = b.position;
    if (shots)
      for (int k = 0; k < shots->transform.child_count(); ++k) {
        eng::object& u = shots->transform.child(k)->game_object();
        if (!u.active_self()) continue;
        const eng::vec3 up = u.transform.position();
        // With a bomb at x 10, a shot counts between x 9.55 and 10, both ends excluded. It is
        // switched off here, so a later bomb in the loop skips it.
        if (!(bp.x - 0.45f < up.x && up.x < bp.x && std::fabs(bp.z - up.z) < 1)) continue;
        po->add_hit_coin(up);
        u.set_active(false);
        if (_audio* au = S::AU.try_get())
          au->play_volume_speed(au->PLANE.bomb_hit, 0.5f, 1.5f + eng::random::range(0.0f, 0.1f));
      }
    if (!v) continue;
    const eng::vec3 vp = v->game_object().transform.position();
    if (std::hypot(bp.x - 0.25f - vp.x, bp.z - vp.z) >= 1.1f) continue;
    // An already crashed vehicle still bursts the bomb but takes no second hit.
    if (!v->crashed()) pl->hit_rule(*v, player::hit_variant::plain());
    if (po) po->add_bang(bp, true, false);
    b.remaining_lifetime = 0;
    b.position = eng::vec3(-50, 0, 0);
  }
  ps->set_particles(PRST, n);
}

}  // namespace game
