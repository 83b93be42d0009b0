#include "game/missions/mt01_route.h"

#include "game/core/S.h"
#include "game/core/tovik.h"
#include "game/road/levels.h"
#include "game/road/pool.h"

namespace game {

void mt01_route::add_coins() {
  if (education) return;
  levels* lv = S::LVLS.try_get();
  pool* p = S::POOL.try_get();
  if (!lv || !p) return;
  for (int i = 0; i < 5; ++i) {
    const float x = lv->ground_build_x - 7 + static_cast<float>(i);
    const eng::vec3 at(x, 0.5f, tovik::way_V3_by_X(x).z);
    p->add_coin(at, false);
    if (i == 0 && first_play && !first_coin_known) {
      first_coin_place = at;
      first_coin_known = true;
    }
  }
}

}  // namespace game
