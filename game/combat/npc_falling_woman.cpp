/*
 * Checks falling particles against the hero's vehicle and turns a close one into a catch. update
 * copies the particles into PRST, runs caught for each match and writes the buffer back; an empty
 * system switches the object off.
 */
#include "game/combat/npc_falling_woman.h"

#include <cmath>

#include "engine/fx/particle_system.h"
#include "engine/scene/object.h"
#include "game/core/S.h"
#include "game/core/_audio.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/missions/mission.h"
#include "game/road/levels.h"

namespace game {

void npc_falling_woman::awake() {
  if (eng::particle_system* ps = PS.try_get()) ps->emission_rate = 0;
}

void npc_falling_woman::update() {
  eng::particle_system* ps = PS.try_get();
  if (!ps || ps->particle_count() == 0) {
    game_object().set_active(false);
    return;
  }
  const player* pl = S::PL.try_get();
  const eng::object* hv = pl ? pl->HeroBikeT.try_get() : nullptr;
  if (!hv) return;
  const eng::vec3 vp = hv->transform.position();
  const int n = ps->get_particles(PRST);
  for (int i = 0; i < n; ++i) {
    eng::particle& w = PRST[static_cast<std::size_t>(i)];
    // The 0.5 shift favours women ahead: one 1.5 ahead counts as 1.0 and is caught, one 1 behind
    // counts as 1.5 and is missed.
    if (std::hypot(w.position.x - 0.5f - vp.x, w.position.z - vp.z) >= catch_range) continue;
    caught();
    // Zero lifetime and the far position keep her from being caught again next frame.
    w.remaining_lifetime = 0;
    w.position = eng::vec3(-50, 0, 0);
  }
  ps->set_particles(PRST, n);
}

void npc_falling_woman::caught() {
  if (const levels* lv = S::LVLS.try_get())
    if (mission* m = levels::mission_of(lv->current_mission)) m->on_woman_saved();
  tovik::add_cur_score("saved_hostage");
  if (player* pl = S::PL.try_get()) pl->hero_get_woman = 1;
  if (_audio* au = S::AU.try_get()) au->take_princess();
}

}  // namespace game
