#include "game/combat/bang.h"

#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "game/combat/npc_life.h"
#include "game/core/S.h"
#include "game/core/_audio.h"
#include "game/road/levels.h"

namespace game {

void bang::on_enable() {
  // The sound player picks one sound for the frame from how many went off together.
  if (_audio* au = S::AU.try_get()) au->bang_count += megabang ? 3 : 1;
  eng::object* mark = waterB.try_get();
  if (!mark) return;
  const levels* lv = S::LVLS.try_get();
  if (!lv || lv->cur_zone_type == levels::zones_types::air) {
    mark->set_active(false);
    return;
  }
  mark->set_active(true);
  const eng::vec3 p = transform().position();
  mark->transform.set_position(eng::vec3(p.x, -0.25f, p.z));
}

void bang::update() {
  // Only an armed explosion hurts: one switched on again without add_bang keeps a timer below 1.
  if (timer >= 1 && !decor) npc_life::kill_near(transform().position(), kill_range(), npc_life::blow::away);
  timer -= 0.75f * eng::time::delta_time();
  if (timer < 0) game_object().set_active(false);
}

}  // namespace game
