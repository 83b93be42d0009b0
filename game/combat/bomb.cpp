/*
 * Runs a bomb through three states held in droped and banged: carried, flying, exploded. While it
 * is carried, update only sizes, turns and tints it; in flight it spends life, moves by kind and
 * runs its tests, several of which can explode it. An explosion sets banged, which from the next
 * frame replaces the whole step by a short clock that ends in switching the object off. The same
 * object is used again, so re-arming must reset all of this state.
 */
#include "game/combat/bomb.h"

// Index: re-arm / explosion / frame step / flight by kind / the hero

#include <algorithm>
#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/combat/npc_life.h"
#include "game/core/S.h"
#include "game/core/player.h"
#include "game/missions/mission.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/vehicles/bike.h"
#include "game/vehicles/my_camera.h"
#include "game/vehicles/ride_physics.h"

namespace game {
namespace {

using eng::mathf;
using eng::vec3;

float draw_spin() {
  const float spin = eng::random::range(50.0f, 150.0f);
  return eng::random::range(0, 2) == 0 ? -spin : spin;
}

bool lands_on_wall(const eng::raycast_hit& h) {
  const eng::object* o = h.object.try_get();
  return o && (o->name == "wall" || o->name == "wall_hit" || o->name == "rock");
}

}  // namespace

// ---- re-arm ----

void bomb::reset_bomb(bool megabomb_) {
  megabomb = megabomb_;
  if (eng::renderer* r = MR.try_get()) r->game_object().set_active(true);
  droped = false;
  droped_from = vec3(0.0f);
  direct = vec3(0.0f);
  BOMBtype = _Btype::directed;
  excludes = {};
  life = 1;
  angle = 0;
  offset = 1;
  check_obst = false;
  banged = 0;
  // A plain bomb is set off within 1.125 and collapses walls within 3.495; a megabomb within 2.25
  // and 6.99.
  hit_range = megabomb ? 3.0f : 1.5f;
  angle_vel = game::draw_spin();
  if (eng::object* t = TR.try_get()) {
    // A trail keeps its points while switched off: off and on again starts it empty.
    t->set_active(false);
    t->set_active(true);
  }
  if (eng::object* mb = megabang.try_get()) mb->set_active(false);
  if (eng::renderer* r = MR.try_get()) r->material().set_color("_TintColor", eng::color::white());
}

void bomb::start() {
  angle_vel = game::draw_spin();
  if (eng::object* mb = megabang.try_get()) mb->set_active(false);
}

bool bomb::excluded(const eng::object* o) const {
  if (!o) return false;
  for (const eng::ref<eng::object>& e : excludes)
    if (e.try_get() == o) return true;
  return false;
}

// ---- explosion ----

void bomb::check_megabomb() {
  if (!megabomb) return;
  if (eng::object* mb = megabang.try_get()) mb->set_active(true);
  if (const eng::object* cam = S::cam_go.try_get())
    if (my_camera* c = cam->get_component<my_camera>()) c->shake.phase = 1;
}

void bomb::check_obstacles() {
  // Several tests can explode the bomb in one frame; the flag lets only the first of them collapse
  // walls.
  if (check_obst) return;
  check_obst = true;
  if (pool* po = S::POOL.try_get()) po->crash_walls_point(transform().position(), walls_range());
}

void bomb::bang() {
  check_megabomb();
  if (levels* lv = S::LVLS.try_get())
    if (mission* m = levels::mission_of(lv->current_mission)) m->bomb_banged(*this);
  check_obstacles();
  if (pool* po = S::POOL.try_get()) po->add_bang(transform().position(), false, megabomb);
  set_banged();
}

// ---- frame step ----

void bomb::draw_spin() {
  angle += angle_vel * eng::time::delta_time() * 10;
  if (eng::renderer* r = MR.try_get()) r->game_object().transform.set_local_euler_angles(vec3(35, 90, angle));
}

void bomb::update() {
  const float dt = eng::time::delta_time();
  const float udt = eng::time::unscaled_delta_time();
  float d = 0;
  if (megabomb) {
    d = (std::sin(eng::time::unscaled_time() * 10) + 1) * 0.5f;
    if (eng::renderer* r = MR.try_get())
      r->material().set_color("_TintColor", eng::color(1 + 5 * d, 1 - 0.5f * d, 1 - 0.5f * d, 1));
  }
  if (banged > 0) {
    // Starting at 0.01, the clock passes 1 after about a second of game time, or about two for a
    // megabomb; the model stays hidden meanwhile.
    banged += megabomb ? 0.5f * dt : dt;
    if (eng::renderer* r = MR.try_get()) r->game_object().set_active(false);
    if (banged > 1) game_object().set_active(false);
    return;
  }
  check_obst = false;
  const float s = transform().local_scale().x;
  // Unscaled time lets a bomb picked up at scale 0.01 grow to full size even in deep slow motion;
  // a megabomb keeps following a pulse between 1 and 1.5.
  transform().set_local_scale(vec3(mathf::lerp(s, 1 + 0.5f * d, mathf::clamp01(udt * 10))));
  if (const eng::object* rig = S::cam_root.try_get())
    transform().set_euler_angles(vec3(0, rig->transform.euler_angles().y, 0));
  // A carried bomb stops here, so its life does not run down in the hand.
  if (!droped) return;

  draw_spin();
  const float old_life = life;
  life -= dt;
  fly(old_life);
  if (life < 0) bang();

  const vec3 p = transform().position();
  for (eng::object* target : eng::scene::objects_view()) {
    if (!target || !target->active_in_hierarchy() || target->destroy_marked() ||
        !target->compare_tag(npc_life::target_tag))
      continue;
    if (mathf::distance(target->transform.position(), p) < set_off_range()) bang();
  }
  hit_hero();

  const levels* lv = S::LVLS.try_get();
  mission* m = lv ? levels::mission_of(lv->current_mission) : nullptr;
  if (m) m->bomb_flying(*this);
}

// ---- flight by kind ----

void bomb::fly(float old_life) {
  const float dt = eng::time::delta_time();
  vec3 p = transform().position();
  const levels* lv = S::LVLS.try_get();
  const bool river = lv && lv->cur_zone_type == levels::zones_types::river;
  switch (BOMBtype) {
    case _Btype::directed: {
      p += direct * (dt * 15);
      // Sinking lasts about 0.5 s at 3 units a second, so a throw loses up to about 1.5 units and
      // stops sinking near height 0.5.
      if (offset > 0 && p.y > 0.5f) {
        offset = mathf::clamp(offset - 2 * dt, 0.0f, 10.0f);
        p.y -= 3 * dt;
      }
      transform().set_position(p);
      eng::raycast_hit hit;
      // The ray runs from 5 above the bomb down to the bomb itself, so it finds a wall whose top
      // is higher than the bomb.
      if (ride_physics::raycast(p + vec3(0, 5, 0), vec3(0, -1, 0), hit, 5) && lands_on_wall(hit)) bang();
      return;
    }
    case _Btype::deployed: {
      const player* pl = S::PL.try_get();
      const eng::object* hv = pl ? pl->HeroBikeT.try_get() : nullptr;
      // The bomb lands at life 1.5, so this early explosion behind the passing hero needs it to
      // have lain there for over 0.75 s.
      if (hv && p.x < hv->transform.position().x - 0.5f && life < 0.75f) bang();
      angle_vel = mathf::lerp(angle_vel, 0.0f, mathf::clamp01(dt * 5));
      float g = 0;
      if (river) {
        if (old_life >= 1.525f && life <= 1.525f)
          if (pool* po = S::POOL.try_get()) po->add_splash(vec3(direct.x, -0.65f, direct.z));
        g = 0.1f * std::sin(4 * eng::time::now()) - 0.35f;
      }
      // c falls from 1 at life 2 to 0 at life 1.5, then stays there. At life 1.75 on land it is
      // 0.5: the raised end is 3 above the target, and halfway along the bomb is 1.5 above the
      // straight line.
      const float c = mathf::clamp01((life - 1.5f) * 2);
      transform().set_position(mathf::lerp(droped_from, direct + vec3(0, 2 * (g + 3 * c), 0), 1 - c));
      return;
    }
    case _Btype::to_point: {
      angle_vel = mathf::lerp(angle_vel, 0.0f, mathf::clamp01(dt * 5));
      const float f = river ? 0.1f * std::sin(4 * eng::time::now()) : 0.0f;
      // The lift is scaled by the progress as well: at life 0.5 the end is raised by 2, but half
      // the way gives only 1 above the straight line.
      const float arc = std::sin(life * 180 * mathf::deg2rad);
      transform().set_position(
          mathf::lerp(droped_from, direct + vec3(0, 2 * (f + arc), 0), mathf::clamp01(1 - life)));
      if (mission* m = lv ? levels::mission_of(lv->current_mission) : nullptr) m->bomb_to_point(*this);
      return;
    }
  }
}

// ---- the hero ----

void bomb::hit_hero() {
  player* pl = S::PL.try_get();
  bike* v = pl ? pl->Hero_bike.try_get() : nullptr;
  if (!pl || !pl->Hero || !v || excluded(&v->game_object()) || v->god || v->crashed()) return;
  const vec3 p = transform().position();
  if (mathf::distance(v->game_object().transform.position(), p) >= set_off_range()) return;
  pl->hit_rule(*v, player::hit_variant::flying_bomb(p, *v));
  check_obstacles();
  // This way out does not go through bang(), so the mission's bomb_banged is not called from here.
  if (pool* po = S::POOL.try_get()) po->add_bang(p, true, megabomb);
  check_megabomb();
  set_banged();
}

}  // namespace game
