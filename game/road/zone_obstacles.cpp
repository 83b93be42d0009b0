/*
 * Runs five road obstacles, each a small state machine that update steps through float counters
 * and that on_enable puts back to its start with a fresh random look, so a switched-off object can
 * be used again. They share obstacle_rules: each lists the vehicles, tests distance, and sends a
 * contact through hit, which treats the hero and the others differently. The fish ends with its
 * jump, while the others also switch off once left behind the camera. Sounds, splashes and wall
 * breaking go through the shared objects in S and are skipped when those are missing.
 */
#include "game/road/zone_obstacles.h"

// Index: shared rules / sand basket / tree / fish / lava hole / ice spike

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/core/S.h"
#include "game/core/_audio.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/vehicles/bike.h"
#include "game/vehicles/biker.h"
#include "game/vehicles/my_camera.h"

namespace game {

using eng::mathf;
using eng::vec3;

namespace {

void show(const eng::ref<eng::object>& r, bool on) {
  if (eng::object* o = r.try_get()) o->set_active(on);
}

_audio* audio() { return S::AU.try_get(); }

// The hero's vehicle object, or none between runs and at a reset.
const eng::object* hero_vehicle() {
  const player* pl = S::PL.try_get();
  return pl ? pl->HeroBikeT.try_get() : nullptr;
}

void crash_walls(vec3 at) {
  if (pool* po = S::POOL.try_get()) po->crash_walls_point(at, 2.0f);
}

// A phase step that passes a mark: old at most the mark, new at least it.
bool passes(float before, float after, float mark) { return before <= mark && after >= mark; }

}  // namespace

// ---- shared rules ----

namespace obstacle_rules {

bool vehicle_list::push(bike* b) {
  // A full list refuses the bike without storing it, and vehicles() takes the false as its sign to
  // warn once and stop.
  if (count_ == capacity) return false;
  items_[static_cast<std::size_t>(count_++)] = b;
  return true;
}

vehicle_list vehicles() {
  vehicle_list out;
  // Reused: obstacles ask every frame, and only this loop reads it, so a nested call cannot clobber it.
  static std::vector<eng::object*> tagged;
  eng::scene::find_all_with_tag("bike", tagged);
  for (eng::object* o : tagged) {
    bike* b = o->get_component<bike>();
    if (!b || b->crashed()) continue;
    if (!out.push(b)) {
      static bool told = false;
      if (!told) eng::log::warning("obstacles: more vehicles on the road than they check; the rest pass");
      told = true;
      break;
    }
  }
  return out;
}

// The hero's outcome is left to the player's hit_rule, while another bike with god set ignores the
// hit and otherwise crashes with its own velocity. Callers flash separately, so the flash shows
// even when the hit does no harm.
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

// Behind means more than 15 below the camera root in x: at camera x 100 the limit is 85. Without a
// camera nothing counts as behind, so obstacles stay.
bool left_behind(vec3 pos) {
  const eng::object* cr = S::cam_root.try_get();
  return cr && pos.x < cr->transform.position().x - 15.0f;
}

// Starting from 2, the first call leaves 1 and the second returns true at 0, so the walls are
// hidden in the second update after enabling; later calls find 0 and do nothing.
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
  // xturn and yturn are the degrees the basket tumbles over its whole flight, as update multiplies
  // them by hit.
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

// hit holds the stage: 0 waits for a vehicle, up to 1 is the flight, 1 to 2 raises the tower, and
// from 2 the tower stands. break_tower above 0 is the crumbling. on_enable has to reset both, or a
// reused basket would start mid-act.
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
      // 15 units a second; with several vehicles in reach in one frame the last one sets the
      // direction.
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
    // Turning the tower on makes this test fail from the next frame, so the landing is flashed,
    // sounded and scored once.
    if (!tower_shown()) {
      const vec3 bp = b ? b->transform.position() : pos;
      obstacle_rules::flash(bp);
      const levels* lv = S::LVLS.try_get();
      const float border = lv ? lv->water_border_new : 6.0f;
      // The road's middle is taken as z 0.5: with a border of 6, landing at 6.5 or beyond, or at
      // -5.5 or below, ends the basket.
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
    // Four a second raises the tower in a quarter of a second, and it can already be hit while it
    // grows.
    hit += 4.0f * dt;
  }

  if (tower_shown() && break_tower == 0 && t) {
    const vec3 tp = t->transform.position();
    if (obstacle_rules::left_behind(tp)) {
      game_object().set_active(false);
      return;
    }
    for (bike* v : obstacle_rules::vehicles()) {
      // Every vehicle in reach this frame is hit; break_tower then leaves 0 and closes this block,
      // so the ruin hurts nobody later.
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
    // The tower is gone at break_tower 0.5, with scale 0.5 at 0.25, and the second half leaves the
    // crash effect time to show.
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
  // The hit radius follows the drawn size: 1.1 at scale 1, 1.265 at 1.15.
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
  // Any lean left from an earlier swing is cleared before the model is detached, or the detach
  // would bake it into the model's pose.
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
  // A new hit needs swing below 0.5, a full second after the last one at 0.5 a second. The bike
  // hit last is still skipped then, so one resting against the trunk is not hit again.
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

// ---- fish ----

void obst_fish::on_enable() {
  // phase 0 waits, up to 1 swims, 1 to 2 jumps, and past 2 the object switches off.
  phase = 0;
  show(fish_swim, false);
  show(fish_jump, false);
  if (eng::object* j = fish_jump.try_get())
    j->transform.set_local_euler_angles(vec3(0, 270.0f + eng::random::range(-80.0f, 80.0f), 180));
  hit = false;
  if (eng::object* sh = shadow.try_get()) sh->transform.set_local_scale(vec3(0));
  // The jump's first hit test is made where the pivot rests: on the fish, not where the last leap left it.
  if (eng::object* jr = fish_jump_root.try_get()) jr->transform.set_local_position(vec3(0));
}

void obst_fish::update() {
  // Once begun the act goes on without the hero: it is what ends the fish.
  if (phase <= 0) {
    const eng::object* h = hero_vehicle();
    if (!h || h->transform.position().x <= game_object().transform.position().x - 15.0f) return;
  }
  const float dt = eng::time::delta_time();
  if (phase < 1)
    swim(dt);
  else
    jump(dt);
}

void obst_fish::swim(float dt) {
  const levels* lv = S::LVLS.try_get();
  const float speed = lv ? lv->cur_lvl_speed : 7.0f;
  const float before = phase;
  // At level speed 7 the swim takes about 1.67 seconds, at 14 half that, so the act keeps pace
  // with the run.
  phase += dt * 0.6f * (speed / 7.0f);
  const float p = phase;
  const vec3 pos = game_object().transform.position();
  const float back = fish_swim_pos.evaluate(p);
  if (eng::object* f = fish_swim.try_get()) {
    f->set_active(true);
    // The sideways sine is 0 at p 1, so the swim ends on the fish's own z, where the jump starts.
    f->transform.set_position(pos - vec3(back, 0, std::sin(5 * p - 5)));
    f->transform.set_local_euler_angles(
        vec3(0, -15.0f * std::sin(5 * p), 80.0f * mathf::clamp01(1 - 0.4f * back)));
  }
  if (eng::object* tail = fish_swim_tail.try_get())
    tail->transform.set_local_euler_angles(vec3(0, 0, 40.0f * std::sin(30 * p)));
  // Testing both ends of the step catches the mark on a slow frame too, such as one from 0.96 to
  // 1.01.
  if (passes(before, p, 0.975f)) {
    if (pool* po = S::POOL.try_get()) po->add_splash(vec3(pos.x, -0.25f, pos.z));
    crash_walls(pos);
  }
}

void obst_fish::jump(float dt) {
  eng::object* jr = fish_jump_root.try_get();
  const float q = phase;
  // The reach is tested where the pivot stood after the last frame, before phase moves on. Height
  // is left out, so a bike under the leaping fish counts.
  if (q <= 1.8f && !hit && jr) {
    const vec3 at = jr->transform.position();
    for (bike* v : obstacle_rules::vehicles()) {
      const vec3 vp = v->game_object().transform.position();
      if (mathf::distance(vec3(vp.x, 0, vp.z), vec3(at.x, 0, at.z)) >= radius) continue;
      // Everything in reach this frame is hit; the rest of the jump hurts nobody.
      hit = true;
      obstacle_rules::flash(vp + vec3(0, 0.5f, 0));
      obstacle_rules::hit(*v);
    }
  }
  phase += dt;
  const float p = phase;
  if (passes(q, p, 1.2f))
    if (_audio* au = audio()) au->play_rnd(au->SPECIAL.fish);
  if (eng::object* j = fish_jump.try_get(); j && !j->active_self()) {
    show(fish_swim, false);
    j->set_active(true);
  }
  const vec3 pos = game_object().transform.position();
  // u is the jump's own 0 to 1, and the x shift carries the fish one unit forward over it.
  const float u = p - 1;
  if (jr) {
    jr->transform.set_position(pos + vec3(u, 0.75f * fish_jump_pos.evaluate(u), 0));
    jr->transform.set_local_euler_angles(vec3(0, 0, fish_jump_ang.evaluate(u)));
  }
  if (eng::object* jaw = fish_jump_jaw.try_get())
    jaw->transform.set_local_euler_angles(vec3(fish_jump_jaw_ang.evaluate(u), 0, 0));
  const vec3 at = jr ? jr->transform.position() : pos;
  // Comes before the exit below, so a long step over both 1.9 and 2 still splashes.
  if (passes(q, p, 1.9f))
    if (pool* po = S::POOL.try_get()) po->add_splash(vec3(at.x, -0.25f, at.z));
  if (p > 2) {
    game_object().set_active(false);
    return;
  }
  if (eng::object* sh = shadow.try_get()) {
    sh->transform.set_local_scale(vec3(3.0f * mathf::clamp01(fish_jump_pos.evaluate(u))));
    sh->transform.set_position(vec3(at.x, 0, at.z));
  }
}

// ---- lava hole ----

void obst_hell::on_enable() {
  game_object().transform.set_euler_angles(vec3(0, static_cast<float>(eng::random::range(0, 360)), 0));
  show(lava, false);
  if (eng::object* r = root.try_get()) r->transform.set_local_scale(vec3(0.5f));
  old_b = nullptr;
  emit_timer = 0;
}

void obst_hell::update() {
  const vec3 pos = game_object().transform.position();
  eng::object* lv = lava.try_get();
  const bool open = lv && lv->active_self();
  // Opens once the hero is less than 3 short of the hole in x or past it; open keeps this to a
  // single time.
  if (const eng::object* h = hero_vehicle(); h && lv && !open && pos.x < h->transform.position().x + 3.0f) {
    if (_audio* au = audio()) au->play_rnd(au->FX.lava_hole);
    crash_walls(pos);
    lv->set_active(true);
  }
  // The hole hurts for its first second only, starting in the frame it opens; it stays visible
  // afterwards until left behind.
  if (lv && lv->active_self() && emit_timer < 1) {
    emit_timer += eng::time::delta_time();
    if (eng::object* r = root.try_get())
      r->transform.set_local_scale(vec3(mathf::clamp01(3 * emit_timer + 0.5f)));
    player* pl = S::PL.try_get();
    for (bike* v : obstacle_rules::vehicles()) {
      // Remembering the last bike keeps one that stays in the hole from being hit every frame.
      if (&v->game_object() == old_b.try_get()) continue;
      const vec3 vp = v->game_object().transform.position();
      if (mathf::distance(vp, pos) >= radius) continue;
      old_b = &v->game_object();
      obstacle_rules::flash(vp + vec3(0, 0.5f, 0));
      // The hero burns even when the hit itself is taken by invulnerability.
      if (pl && pl->Hero_bike.try_get() == v) {
        v->burning = 1;
        if (biker* r = pl->Hero_biker.try_get()) r->burning = 1;
      }
      obstacle_rules::hit(*v);
    }
  }
  if (obstacle_rules::left_behind(pos)) game_object().set_active(false);
}

// ---- ice spike ----

void obst_ice::get_pos() {
  // Stores where the pieces rest. It has to run before the first shatter moves them, hence
  // geted_pos lets on_enable call it once.
  for (_prts& pr : prts)
    if (const eng::object* g = pr.GO.try_get()) pr.pos = g->transform.local_position();
  geted_pos = true;
}

void obst_ice::on_enable() {
  if (!geted_pos) get_pos();
  show(reflect, true);
  grow = 0;
  if (eng::object* r = root.try_get()) {
    r->transform.set_local_scale(vec3(1, 0.4f, 1));
    r->set_active(false);
  }
  game_object().transform.set_euler_angles(vec3(0, static_cast<float>(eng::random::range(0, 360)), 0));
  crash = 0;
  for (_prts& pr : prts) {
    eng::object* g = pr.GO.try_get();
    if (!g) continue;
    g->set_active(true);
    show(pr.reflect, true);
    // Physics is taken off the piece before it is put back, so it stays where the next steps place
    // it.
    if (eng::rigidbody* rb = pr.RB.try_get()) rb->set_is_kinematic(true);
    g->transform.set_local_position(pr.pos);
    g->transform.set_local_euler_angles(vec3(270, 0, 0));
    g->transform.set_local_scale(vec3(1));
    if (eng::object* rf = pr.reflect.try_get()) {
      rf->transform.set_local_position(pr.pos + vec3(0, 0.05f, 0));
      rf->transform.set_local_rotation(g->transform.local_rotation());
      rf->transform.set_local_scale(g->transform.local_scale());
    }
  }
}

void obst_ice::update() {
  const vec3 pos = game_object().transform.position();
  if (obstacle_rules::left_behind(pos)) game_object().set_active(false);
  // From the shatter on, late_update alone drives the pieces.
  if (crash != 0) return;
  if (grow <= 0) {
    const eng::object* h = hero_vehicle();
    // A spike at x 100 waits until the hero passes 92.
    if (!h || h->transform.position().x <= pos.x - 8.0f) return;
    crash_walls(pos);
    if (_audio* au = audio()) au->play_rnd(au->SPECIAL.ice_up);
    show(root, true);
    // Matches the y scale on_enable gave the root; the remaining 0.6 at 5 a second takes 0.12
    // seconds.
    grow = 0.4f;
  }
  grow = mathf::clamp01(grow + 5.0f * eng::time::delta_time());
  if (eng::object* r = root.try_get()) r->transform.set_local_scale(vec3(1, grow, 1));
  // clamp01 makes grow exactly 1 at the top, so the equality holds; a half-grown spike hits
  // nobody.
  if (grow != 1) return;
  for (bike* v : obstacle_rules::vehicles()) {
    const vec3 vp = v->game_object().transform.position();
    if (mathf::distance(vp, pos) >= radius) continue;
    // Several in one frame shatter it in turn: the last one's velocity throws the pieces.
    ice_crash(v->bike_velocity);
    obstacle_rules::flash(vp + vec3(0, 0.5f, 0));
    obstacle_rules::flash(pos + vec3(0, 1.5f, 0));
    obstacle_rules::hit(*v);
  }
}

void obst_ice::ice_crash(vec3 v) {
  if (_audio* au = audio()) au->play_rnd(au->SPECIAL.hit_ice);
  crash = 0.01f;
  show(reflect, false);
  for (_prts& pr : prts) {
    eng::rigidbody* rb = pr.RB.try_get();
    if (!rb) continue;
    rb->set_is_kinematic(false);
    rb->set_velocity(v * eng::random::range(0.0f, 1.0f));
    rb->set_angular_velocity(vec3(0));
  }
}

void obst_ice::late_update() {
  if (crash <= 0) return;
  crash += eng::time::delta_time();
  const my_camera* cam = S::cam_root_s.try_get();
  const vec3 away = cam ? cam->wiev_vec : vec3(0.0f);
  for (_prts& pr : prts) {
    eng::object* g = pr.GO.try_get();
    if (!g) continue;
    // At crash 1.5 the scale is 0.5, and it reaches its floor of 0.2 at 1.8, when the object goes
    // off.
    if (crash > 1) g->transform.set_local_scale(vec3(mathf::clamp(2 - crash, 0.2f, 1.0f)));
    eng::object* rf = pr.reflect.try_get();
    if (g->transform.position().y <= 0) {
      // Fallen through the road: gone with its reflection.
      g->set_active(false);
      if (rf) rf->set_active(false);
    } else if (rf) {
      rf->transform.set_local_position(g->transform.local_position());
      rf->transform.set_local_rotation(g->transform.local_rotation());
      rf->transform.set_local_scale(g->transform.local_scale());
      // The local position was just copied from the piece, so this shift does not add up over
      // frames; without a camera it is zero.
      rf->transform.set_position(rf->transform.position() - away);
    }
  }
  if (crash > 1.8f) game_object().set_active(false);
}

}  // namespace game
