/*
 * Compares the hero's x with its own each frame and, on the change from behind to not behind,
 * raises the sibling swing's sw.
 */
#include "game/road/swing_shaker.h"

#include <cmath>

#include "engine/core/mathf.h"
#include "engine/scene/object.h"
#include "game/core/S.h"
#include "game/core/player.h"
#include "game/road/swing.h"

namespace game {

float swing_shaker::strength(float across, float reach) {
  // A reach of 2 or less leaves no band to fade over, and the division below would break.
  if (across > reach || reach <= 2) return across <= 2 ? 1.0f : 0.0f;
  // With reach 10, across 6 is halfway: 0.625.
  return eng::mathf::lerp(1.0f, 0.25f, eng::mathf::clamp01((across - 2) / (reach - 2)));
}

void swing_shaker::update() {
  const player* pl = S::PL.try_get();
  const eng::object* hero = pl ? pl->Hero.try_get() : nullptr;
  if (!hero) {
    seen = false;
    return;
  }
  const eng::vec3 h = hero->transform.position();
  const eng::vec3 me = transform().position();
  const bool now_behind = h.x < me.x;
  if (seen && behind && !now_behind)
    if (swing* s = game_object().get_component<swing>()) {
      const float k = strength(std::fabs(h.z - me.z), reach);
      if (k > s->sw) s->sw = k;
    }
  seen = true;
  behind = now_behind;
}

}  // namespace game
