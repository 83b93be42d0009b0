#include "game/missions/mt07_lava.h"

#include "game/core/S.h"
#include "game/core/tovik.h"
#include "game/road/levels.h"
#include "game/road/pool.h"

namespace game {

void mt07_lava::AfterLoad() {
  levels* lv = S::LVLS.try_get();
  pool* p = S::POOL.try_get();
  if (!lv || !p) return;
  if (!(lv->ground_build_x - 15 > X_start && X_start > 1)) return;
  const float x = lv->ground_build_x - 7.5f;
  const eng::vec3 at(x, 0, tovik::way_V3_by_X(x).z);
  if (bomb_mod)
    p->add_bomb_drop_place(at, 0);
  else
    p->add_short_boost(at, false);
}

}  // namespace game
