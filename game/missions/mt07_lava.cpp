#include "game/missions/mt07_lava.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/object.h"
#include "game/core/S.h"
#include "game/core/_audio.h"
#include "game/core/not_built.h"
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

void mt07_lava::on_respawned(const eng::vec3& P) {
  if (lava_end) {
    if (levels* lv = S::LVLS.try_get()) lv->next_mission(false);
    return;
  }
  if (_audio* au = S::AU.try_get()) au->play(au->LAVA.start);
  if (eng::audio_source* loop = ASLavaLoop.try_get()) loop->set_volume(0);
  to_hero_depth = 0;
  reset_delta();
  lava_timer_cur = lava_timer;
  X_start = P.x + 2;
  if (pool* po = S::POOL.try_get()) {
    if (eng::object* lg = po->lava_mission_lavaGO.try_get()) lg->transform.set_position(pool::park_near);
    po->clear_short_boost("near_hero");
    po->hide_all_bomb_drop_place();
  }
}

void mt07_lava::bomb_flying(bomb&) { not_built_yet("the lava's bomb hits (the lava held back)"); }

}  // namespace game
