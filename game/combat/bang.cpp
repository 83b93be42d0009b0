#include "game/combat/bang.h"

#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "game/combat/npc_life.h"
#include "game/core/S.h"
#include "game/core/_audio.h"
#include "game/road/levels.h"

namespace game {

void bang::on_enable() {
  // One explosion sound a frame: the sound player picks it from how many went off together.
  if (_audio* au = S::AU.try_get()) au->bang_count += megabang ? 3 : 1;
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
