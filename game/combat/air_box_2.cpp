#include "game/combat/air_box_2.h"

#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "game/core/S.h"
#include "game/road/levels.h"
#include "game/road/pool.h"

namespace game {

float air_box_2::minY() const {
  const levels* lv = S::LVLS.try_get();
  return lv && lv->cur_zone_type == levels::zones_types::river ? -0.5f : 0.0f;
}

void air_box_2::update() {
  if (active) return;
  pool* p = S::POOL.try_get();
  if (!parasuit && p)
    if (eng::object* chute = p->get_parasuit()) {
      chute->transform.set_parent(&transform(), false);
      chute->transform.set_local_position(eng::vec3(0.0f));
      parasuit = chute;
    }
  eng::vec3 pos = transform().position();
  pos.y -= fall_speed * eng::time::delta_time();
  const float rest = minY();
  if (pos.y <= rest) {
    pos.y = rest;
    active = true;
    if (eng::object* chute = parasuit.try_get(); chute && p) p->clear_parasuit(chute);
    parasuit = nullptr;
  }
  transform().set_position(pos);
}

}  // namespace game
