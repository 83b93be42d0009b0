/*
 * Runs one chase from spawn to give-up. update lays ground and notes in start_x where the mission
 * begins; the loader's hook then calls add_fugitive, which takes figures from the pool, places
 * them on the way line and links the skeletons to the fugitive through its persecutors list.
 * update goes on watching the camera's lead, drops the fugitive when that exceeds give_up_leeway,
 * and moves to the next mission once none is tracked or still to come.
 */
#include "game/missions/mt02_save_the_fugitives.h"

#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "game/combat/npc_life.h"
#include "game/combat/npc_scared.h"
#include "game/combat/npc_skeleton.h"
#include "game/core/S.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/road/levels.h"
#include "game/road/pool.h"

namespace game {
namespace {

using eng::vec3;

// The zone's look of a figure: the zone theme's material, and in the river a bigger figure without its
// shadow (it wades).
void dress(eng::object& o, eng::renderer* r, const std::shared_ptr<eng::material>& m, eng::object* shadow,
           bool river) {
  if (r && m) r->set_shared_material(m);
  o.transform.set_local_scale(vec3(river ? 1.2f : 1.0f));
  if (shadow) shadow->set_active(!river);
}

}  // namespace

void mt02_save_the_fugitives::start() {
  fugitive_count = 1;
  mission::start();
  // The grounds are fed by this mission's own step, which stops once the fugitive is given up.
  feed_road = false;
}

const eng::prefab* mt02_save_the_fugitives::next_ground() {
  // An empty list falls back to the base mission's choice.
  if (GR_land.empty()) return mission::next_ground();
  return GR_land[static_cast<std::size_t>(eng::random::range(0, static_cast<int>(GR_land.size())))];
}

// The list is read at the moment of the call, so the limit follows its length: 15 with five
// pursuers, 13 with three.
float mt02_save_the_fugitives::give_up_leeway() const {
  const npc_scared* f = fugitive_S.try_get();
  if (f && f->npc_do == npc_scared::_npc_do::run_bottom)
    return 10 + static_cast<float>(f->persecutors.size());
  return 10;
}

void mt02_save_the_fugitives::update() {
  const eng::object* root = S::cam_root.try_get();
  if (eng::object* f = fugitive.try_get(); f && root) {
    if (root->transform.position().x > f->transform.position().x + give_up_leeway()) {
      // add_fugitive only appends to this list, so it is emptied before the figure is let go.
      if (npc_scared* fs = fugitive_S.try_get()) fs->persecutors = {};
      f->set_active(false);
      fugitive = nullptr;
      fugitive_S = nullptr;
    }
  }
  levels* lv = S::LVLS.try_get();
  if (fugitive_count > 0 || fugitive) {
    // Read before feed, so start_x gets the build end as it stood before the mission's first
    // piece.
    const float x = lv ? lv->ground_build_x : 0.0f;
    if (feed() && start_x < 1) start_x = x;
  }
  // The fugitive may have been dropped just above, in which case the mission ends in the same
  // frame.
  if (fugitive_count <= 0 && !fugitive && lv) lv->next_mission(false);
}

void mt02_save_the_fugitives::on_piece_loaded() {
  const eng::object* root = S::cam_root.try_get();
  // At most one fugitive is tracked at a time, and none appears before update has set start_x.
  if (!fugitive && start_x > 0 && root && root->transform.position().x > start_x) add_fugitive();
}

void mt02_save_the_fugitives::add_fugitive() {
  if (fugitive_count <= 0) return;
  // Spent before anything can fail: if no figure can be had, the mission ends instead of waiting
  // for one.
  --fugitive_count;
  levels* lv = S::LVLS.try_get();
  pool* po = S::POOL.try_get();
  const eng::object* root = S::cam_root.try_get();
  if (!lv || !po || !root) return;
  // An even draw. d points along x from the fugitive toward its pursuers: -1 when it runs ahead,
  // with them behind it, and 1 when it runs back toward the hero.
  const bool ahead = eng::random::range(0, 2) == 0;
  const float d = ahead ? -1.0f : 1.0f;
  const vec3 P = tovik::way_V3_by_X(root->transform.position().x + (ahead ? 16.0f : 10.0f));
  // The counter is kept encoded, so it is decoded, raised by one and encoded again.
  if (player* pl = S::PL.try_get()) pl->cur_stat.bad = tovik::cod(tovik::decod(pl->cur_stat.bad) + 1);

  npc_scared* f = po->add_npc_scared();
  if (!f) return;
  fugitive_S = f;
  eng::object& fo = f->game_object();
  fugitive = &fo;
  fo.set_active(true);
  fo.transform.set_position(P);
  // Gives a yaw of 0 for d = -1 (-90 + 90) and 180 for d = 1 (90 + 90).
  fo.transform.set_euler_angles(vec3(0, eng::mathf::rad2deg * std::atan2(d, 0.0f) + 90, 0));
  if (eng::object* m = f->mesh.try_get())
    m->transform.set_local_position(vec3(0, npc_scared::stand_height, 0));
  f->old_skeleton_count = skeletons_per_fugitive;
  f->gladness_timer = 0;
  f->walk_point = P;
  const bool river = lv->cur_zone_type == levels::zones_types::river;
  // A theme index outside the table gives no theme, and the figures then keep the material they
  // have.
  const levels::_zone_theme* theme =
      lv->cur_zone_Ground_Mat >= 0 && lv->cur_zone_Ground_Mat < static_cast<int>(lv->zone_theme.size())
          ? &lv->zone_theme[static_cast<std::size_t>(lv->cur_zone_Ground_Mat)]
          : nullptr;
  dress(fo, f->RenderM.try_get(), theme ? theme->forgitive : nullptr, f->shadow.try_get(), river);
  if (ahead) {
    po->add_bomb_drop_place(tovik::way_V3_by_X(P.x - 6), 0);
    f->npc_do = npc_scared::_npc_do::run_top;
  } else {
    f->npc_do = npc_scared::_npc_do::run_bottom;
  }

  // The first gap is 2.2 units and the later ones 1.2. With the fugitive ahead at x 116, the five
  // are asked for at about 113.8, 112.6, 111.4, 110.2 and 109.
  float A = P.x + d;
  for (int i = 0; i < skeletons_per_fugitive && i < static_cast<int>(po->skeleton.size()); ++i) {
    const vec3 Q = tovik::way_V3_by_X(A + 1.2f * d);
    // Moved on before the null check, so a missing skeleton leaves a gap in the row and the others
    // keep their places.
    A = Q.x;
    npc_skeleton* s = po->skeleton[static_cast<std::size_t>(i)].try_get();
    if (!s) continue;
    eng::object& so = s->game_object();
    so.set_active(true);
    so.transform.set_position(Q);
    so.transform.set_euler_angles(fo.transform.euler_angles());
    // Pooled skeletons may have been killed before, so the living look, the target and the life
    // are all set again.
    s->dead_timer = 1;
    if (eng::object* o = s->skelet.try_get()) o->set_active(true);
    if (eng::object* o = s->death.try_get()) o->set_active(false);
    if (eng::object* o = s->ene_target.try_get()) o->set_active(true);
    if (npc_life* l = so.get_component<npc_life>()) l->life = 1;
    s->walk_point = Q;
    dress(so, s->renderM.try_get(), theme ? theme->skeleton : nullptr, s->shadow.try_get(), river);
    f->persecutors.push_back(s);
    s->behavior = npc_skeleton::_behavior::overtake;
    s->move = ahead ? npc_skeleton::_move::forward : npc_skeleton::_move::backward;
  }
}

}  // namespace game
