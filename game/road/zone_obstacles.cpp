#include "game/road/zone_obstacles.h"

// Index: shared rules / sand basket / tree

#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/core/S.h"
#include "game/core/_audio.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/vehicles/bike.h"

namespace game {

using eng::mathf;
using eng::vec3;

namespace {

void show(const eng::ref<eng::object>& r, bool on) {
  if (eng::object* o = r.try_get()) o->set_active(on);
}

_audio* audio() { return S::AU.try_get(); }

}  // namespace

// ---- shared rules ----

namespace obstacle_rules {

std::vector<bike*> vehicles() {
  std::vector<bike*> out;
  for (eng::object* o : eng::scene::find_all_with_tag("bike")) {
    if (!o->active_in_hierarchy()) continue;
    if (bike* b = o->get_component<bike>(); b && !b->crashed()) out.push_back(b);
  }
  return out;
}

void hit(bike& vehicle) {
  player* pl = S::PL.try_get();
  const bool hero = pl && pl->Hero_bike.try_get() == &vehicle;
  if (hero) {
    pl->hit_rule(vehicle, player::hit_variant::obstacle());
    return;
  }
  if (vehicle.god) return;
  vehicle.crash(vehicle.bike_velocity);
}

void flash(vec3 at) {
  if (pool* po = S::POOL.try_get()) po->add_hit_obstacle(at);
}

bool left_behind(vec3 pos) {
  const eng::object* cr = S::cam_root.try_get();
  return cr && pos.x < cr->transform.position().x - 15.0f;
}

bool wall_timer_due(int& hide_wall_timer) {
  if (hide_wall_timer <= 0) return false;
  --hide_wall_timer;
  return hide_wall_timer == 0;
}

}  // namespace obstacle_rules

namespace {

void hide_walls_here(const eng::component& c, int& timer) {
  if (!obstacle_rules::wall_timer_due(timer)) return;
  if (pool* po = S::POOL.try_get()) po->hide_walls_point(c.game_object().transform.position(), 2.0f);
}

}  // namespace

// ---- sand basket ----

void obst_basket::on_enable() {
  hide_wall_timer = 2;
  if (eng::object* b = basket.try_get()) {
    b->set_active(true);
    b->transform.set_local_position(vec3(0, 0, 0.316f));
  }
  xturn = static_cast<float>(eng::random::range(0, 300));
  yturn = static_cast<float>(eng::random::range(0, 300));
  zangle = static_cast<float>(eng::random::range(0, 360));
  if (eng::object* b = basket.try_get()) b->transform.set_local_euler_angles(vec3(0, 0, zangle));
  show(sand_tower, false);
  show(crash, false);
  break_tower = 0;
  hit = 0;
}

bool obst_basket::tower_shown() const {
  const eng::object* t = sand_tower.try_get();
  return t && t->active_self();
}

void obst_basket::update() {
  hide_walls_here(*this, hide_wall_timer);
  const float dt = eng::time::delta_time();
  const vec3 pos = game_object().transform.position();
  eng::object* b = basket.try_get();
  eng::object* t = sand_tower.try_get();

  if (hit == 0) {
    if (obstacle_rules::left_behind(pos)) {
      game_object().set_active(false);
      return;
    }
    for (bike* v : obstacle_rules::vehicles()) {
      if (mathf::distance(v->game_object().transform.position(), pos) >= radius) continue;
      if (_audio* au = audio()) au->play_rnd(au->SPECIAL.sand_backet);
      obstacle_rules::flash(pos + vec3(0, 0.5f, 0));
      // The kick never hurts: the basket flies on in the vehicle's direction of travel.
      hit = 0.01f;
      const float a = v->cur_movement_angle + 90.0f;
      B_velos = 15.0f * vec3(mathf::sin(a), 0, mathf::cos(a));
    }
    return;
  }

  if (hit < 1) {
    if (b) {
      const vec3 bp = b->transform.position();
      b->transform.set_position(vec3(bp.x + B_velos.x * dt, basket_y.evaluate(hit), bp.z + B_velos.z * dt));
      b->transform.set_local_euler_angles(
          vec3(mathf::repeat(hit * xturn, 360.0f), mathf::repeat(hit * yturn, 360.0f), zangle));
    }
    hit += 2.0f * dt;
    return;
  }

  if (hit < 2 && break_tower == 0) {
    if (!tower_shown()) {
      const vec3 bp = b ? b->transform.position() : pos;
      obstacle_rules::flash(bp);
      const levels* lv = S::LVLS.try_get();
      const float border = lv ? lv->water_border_new : 6.0f;
      if (std::abs(bp.z - 0.5f) >= border) {
        // Into the shore: no tower.
        game_object().set_active(false);
        return;
      }
      if (_audio* au = audio()) au->play_rnd(au->SPECIAL.sand_castle);
      if (pool* po = S::POOL.try_get()) {
        po->crash_walls_point(bp, 2.0f);
        po->crash_ene_point(bp, 2.0f);
      }
      if (t) {
        t->set_active(true);
        t->transform.set_position(bp - vec3(0, 0.3f, 0));
        t->transform.set_local_euler_angles(vec3(eng::random::range(-10.0f, 10.0f),
                                                 eng::random::range(-10.0f, 10.0f),
                                                 static_cast<float>(eng::random::range(0, 360))));
      }
      if (b) b->transform.set_position(bp - vec3(0, 50.0f, 0));
      // The hero scores the tower whoever kicked the basket.
      tovik::add_cur_score("sand_tower");
    }
    if (t) {
      const float sx = tower_sc_X.evaluate(hit - 1);
      t->transform.set_local_scale(vec3(sx, sx, tower_sc_Y.evaluate(hit - 1)));
    }
    hit += 4.0f * dt;
  }

  if (tower_shown() && break_tower == 0 && t) {
    const vec3 tp = t->transform.position();
    if (obstacle_rules::left_behind(tp)) {
      game_object().set_active(false);
      return;
    }
    for (bike* v : obstacle_rules::vehicles()) {
      if (mathf::distance(v->game_object().transform.position(), tp) >= 1.5f * radius) continue;
      obstacle_rules::hit(*v);
      obstacle_rules::flash(tp + vec3(0, 0.5f, 0));
      if (eng::object* c = crash.try_get()) {
        c->set_active(true);
        c->transform.set_position(vec3(tp.x, 0.6f, tp.z));
      }
      break_tower = 0.01f;
    }
  }

  if (break_tower > 0) {
    break_tower += dt;
    if (break_tower >= 1) {
      game_object().set_active(false);
      return;
    }
    if (t) t->transform.set_local_scale(vec3(mathf::clamp01(1 - 2 * break_tower)));
  }
}

// ---- tree ----

void obst_tree::on_enable() {
  eng::object& go = game_object();
  const float k = static_cast<float>(eng::random::range(0, 4));
  go.transform.set_euler_angles(vec3(270, k * 90.0f + eng::random::range(-5.0f, 5.0f), 0));
  const float s = eng::random::range(0.85f, 1.15f);
  go.transform.set_local_scale(vec3(s));
  radius = 1.1f * s;
  if (eng::object* sh = shadow.try_get())
    sh->transform.set_position(go.transform.position() + vec3(0, 0.075f, 0));
  old_bike = nullptr;
  swing = 0;
  hide_wall_timer = 2;
}

void obst_tree::start_swing(float angle) {
  swing = 1;
  eng::object* r = root.try_get();
  eng::object* m = mesh.try_get();
  eng::object* sh = shadow.try_get();
  if (r) r->transform.set_local_euler_angles(vec3(0));
  // The model and its shadow keep their drawn place while the tree turns toward the hit.
  if (m) m->transform.set_parent(nullptr, true);
  if (sh) sh->transform.set_parent(nullptr, true);
  game_object().transform.set_euler_angles(vec3(270, angle, 0));
  if (r) r->transform.set_local_euler_angles(vec3(0));
  if (m && r) m->transform.set_parent(&r->transform, true);
  if (sh) sh->transform.set_parent(&game_object().transform, true);
}

void obst_tree::update() {
  hide_walls_here(*this, hide_wall_timer);
  const vec3 pos = game_object().transform.position();
  if (obstacle_rules::left_behind(pos)) {
    game_object().set_active(false);
    return;
  }
  if (swing < 0.5f) {
    for (bike* v : obstacle_rules::vehicles()) {
      if (&v->game_object() == old_bike.try_get()) continue;
      const vec3 vp = v->game_object().transform.position();
      if (mathf::distance(vp, pos) >= radius) continue;
      start_swing(v->cur_movement_angle);
      if (_audio* au = audio()) au->play_rnd(au->SPECIAL.hit_wood);
      old_bike = &v->game_object();
      obstacle_rules::flash(vp + vec3(0, 0.5f, 0));
      obstacle_rules::hit(*v);
    }
  }
  if (swing > 0) {
    swing = mathf::clamp01(swing - 0.5f * eng::time::delta_time());
    if (eng::object* r = root.try_get()) r->transform.set_local_euler_angles(vec3(0, AC.evaluate(swing), 0));
  }
}

}  // namespace game
