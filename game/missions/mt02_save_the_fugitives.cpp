#include "game/missions/mt02_save_the_fugitives.h"

#include "engine/scene/object.h"
#include "game/combat/npc_scared.h"
#include "game/combat/npc_skeleton.h"
#include "game/core/S.h"
#include "game/core/tovik.h"
#include "game/road/levels.h"
#include "game/road/pool.h"

namespace game {

void mt02_save_the_fugitives::start() {
  mission::start();
  if (const levels* lv = S::LVLS.try_get()) start_x = lv->ground_build_x;
}

void mt02_save_the_fugitives::add_fugitive() {
  if (fugitive_count <= 0) return;
  levels* lv = S::LVLS.try_get();
  pool* p = S::POOL.try_get();
  const eng::object* root = S::cam_root.try_get();
  if (!lv || !p || !root) return;
  npc_scared* f = p->add_npc_scared();
  if (!f) return;
  --fugitive_count;
  const float x = root->transform.position().x + ahead;
  eng::object& fo = f->game_object();
  fo.set_active(false);
  fo.transform.set_position(eng::vec3(x, 0, tovik::way_V3_by_X(x).z));
  f->saved = false;
  fo.set_active(true);
  // Its pursuers: the first five idle skeletons, spread behind it.
  int placed = 0;
  for (const eng::ref<npc_skeleton>& s : p->skeleton) {
    npc_skeleton* sk = s.try_get();
    if (!sk || sk->game_object().active_self()) continue;
    const float sx = x - 3 - 1.5f * static_cast<float>(placed);
    sk->game_object().transform.set_position(
        eng::vec3(sx, 0, tovik::way_V3_by_X(sx).z + (placed % 2 ? 1.0f : -1.0f)));
    sk->chase = f;
    sk->game_object().set_active(true);
    if (++placed == skeletons_per_fugitive) break;
  }
  fugitive = &fo;
}

void mt02_save_the_fugitives::on_piece_loaded() {
  const eng::object* root = S::cam_root.try_get();
  if (!fugitive && start_x > 0 && root && root->transform.position().x > start_x) add_fugitive();
}

}  // namespace game
