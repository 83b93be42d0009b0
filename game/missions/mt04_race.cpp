#include "game/missions/mt04_race.h"

#include "game/core/S.h"
#include "game/core/tovik.h"
#include "game/road/levels.h"
#include "game/road/pool.h"

namespace game {

void mt04_race::start() {
  mission::start();
  ground_count = 0;
}

const eng::prefab* mt04_race::next_ground() {
  if (ground_count >= max_ground_count) return nullptr;
  return mission::next_ground();
}

void mt04_race::AfterLoad() {
  levels* lv = S::LVLS.try_get();
  pool* p = S::POOL.try_get();
  if (!lv || !p) return;
  last_ground_X = lv->ground_build_x;
  if (!shield_dropped && ground_count + 1 == max_ground_count / 2) {
    shield_dropped = true;
    const float x = lv->ground_build_x - 5;
    const eng::vec3 at(x, 0, tovik::way_V3_by_X(x).z);
    // The walls' collapse joins with the crash walls; until then they are cleared from the box's place.
    p->hide_walls_point(at, 3);
    p->get_airbox(p->airbox.shield_SUP.try_get(), at, false);
  }
  ++ground_count;
}

void mt04_race::respawn(respawn_stage stage, respawn_ctx& ctx) const {
  if (stage != respawn_stage::race || ctx.ref_x <= last_ground_X - 4) return;
  ctx.P = tovik::way_V3_by_X(last_ground_X - 4);
  ctx.placed = true;
}

eng::object* mt04_race::photo_subject(std::string_view mode) const {
  return mode == "race" ? opponent.try_get() : nullptr;
}

}  // namespace game
