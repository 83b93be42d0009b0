#include "game/combat/bang.h"

#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "game/combat/npc_life.h"
#include "game/core/S.h"
#include "game/road/levels.h"

namespace game {

void bang::on_enable() {
  // The explosion sound count (3 for a megabang, 1 otherwise) joins _audio once it keeps the count.
  if (eng::object* ring = water_ring.try_get()) {
    const levels* lv = S::LVLS.try_get();
    ring->set_active(!lv || lv->cur_zone_type != levels::zones_types::air);
  }
}

void bang::update() {
  if (timer == 1 && !decor) npc_life::kill_near(transform().position(), damage_range);
  timer -= 0.75f * eng::time::delta_time();
  if (timer < 0) game_object().set_active(false);
}

}  // namespace game
