#include "game/missions/mt03_trick.h"

#include "game/core/S.h"
#include "game/core/tovik.h"
#include "game/road/levels.h"
#include "game/road/pool.h"

namespace game {

void mt03_trick::pool_build_trick_GR() {
  levels* lv = S::LVLS.try_get();
  pool* p = S::POOL.try_get();
  if (lv && p) {
    const float x = lv->ground_build_x;
    // The first look of each layout; the layouts themselves are completed with the missions.
    switch (trick_type) {
      case _trick_type::ramps:
        p->add_rock(eng::vec3(x - 8, 0, tovik::way_V3_by_X(x - 8).z + 3), 1, 1);
        break;
      case _trick_type::bridge:
      case _trick_type::beat_wall:
      case _trick_type::top_drift:
        break;
    }
    save_x = x - 12;
  }
  --grounds_count;
  if (grounds_count <= 0) finish();
}

void mt03_trick::respawn(respawn_stage stage, respawn_ctx& ctx) const {
  if (save_x <= 1) return;
  if (stage == respawn_stage::trick) {
    ctx.P = eng::vec3(save_x, 0, 0);
    ctx.placed = true;
  } else if (stage == respawn_stage::previous_trick && save_x > ctx.P.x) {
    ctx.P = tovik::way_V3_by_X(save_x);
  }
}

}  // namespace game
