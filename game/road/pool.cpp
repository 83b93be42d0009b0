/*
 * Hands out the run's reusable objects and particle bursts, and takes them back when the level is
 * reset. Most kinds sit in a fixed list used as a ring: a taking operation steps the list's
 * counter, resets whatever holds that slot and switches it on, even if it was still in use. Wheel
 * trails, life hearts and parachutes are instead searched for one that is switched off, so a busy
 * one is not taken away. Effects made of particles share one system per kind, which is moved to
 * the point and told to emit. clear_pool puts things back by parking, switching off or emptying
 * them, and runs once at the first frame. Road dressing and special grounds are passed on to their
 * own modules with the pool as an argument.
 */
#include "game/road/pool.h"

// Index: taking objects / first frame / clear_pool / hide operations / effects / pickups, props and places

#include <string>
#include <type_traits>

#include "engine/anim/animation.h"
#include "engine/anim/animation_state.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/fx/particle_system.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_text.h"
#include "game/combat/air_box_2.h"
#include "game/combat/bang.h"
#include "game/combat/bomb.h"
#include "game/combat/bomb_drop_place.h"
#include "game/combat/coin.h"
#include "game/combat/npc_life.h"
#include "game/combat/npc_scared.h"
#include "game/combat/npc_skeleton.h"
#include "game/combat/shot_place.h"
#include "game/combat/train_bullet_hole.h"
#include "game/core/S.h"
#include "game/core/_audio.h"
#include "game/core/instance_content.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/missions/angar.h"
#include "game/missions/miss_point_flag.h"
#include "game/missions/mission.h"
#include "game/missions/mt09_general.h"
#include "game/road/gr_pointers_turn_ground.h"
#include "game/road/levels.h"
#include "game/road/road_dressing.h"
#include "game/road/special_grounds.h"
#include "game/ui/NUI_elements.h"
#include "game/ui/NUI_help_arrow.h"
#include "game/ui/NUI_journal_special.h"
#include "game/vehicles/bike.h"
#include "game/vehicles/heart_life.h"
#include "game/vehicles/my_camera.h"
#include "game/vehicles/parasuit.h"
#include "game/vehicles/photocam.h"
#include "game/vehicles/speed_up.h"
#include "game/vehicles/speed_up_long.h"
#include "game/vehicles/wheel_trail.h"

namespace game {
namespace {

// Accepts a reference to an object or to a component and switches the object behind it; a
// reference that leads nowhere is skipped, so a scene may leave slots empty.
template <class T>
void set_on(const eng::ref<T>& r, bool on) {
  if (T* t = r.try_get()) {
    if constexpr (std::is_same_v<T, eng::object>)
      t->set_active(on);
    else
      t->game_object().set_active(on);
  }
}
// Moves the object without touching its switch, so callers that want it off as well must call
// set_on too.
template <class T>
void park(const eng::ref<T>& r, eng::vec3 where) {
  if (T* t = r.try_get()) {
    if constexpr (std::is_same_v<T, eng::object>)
      t->transform.set_position(where);
    else
      t->game_object().transform.set_position(where);
  }
}
// Removes the particles already out; the system's object and its emission rate stay as they were.
void empty(const eng::ref<eng::particle_system>& ps) {
  if (eng::particle_system* p = ps.try_get()) p->clear();
}
template <class T>
eng::object* obj(const eng::ref<T>& r) {
  if (T* t = r.try_get()) {
    if constexpr (std::is_same_v<T, eng::object>)
      return t;
    else
      return &t->game_object();
  }
  return nullptr;
}

}  // namespace

// ---- taking objects ----

int pool::ring_next(int& counter, int length) {
  // The counter steps before it is used, so one that stands at 0 in a list of 3 gives 1, 2, 0. An
  // empty list gives -1 and leaves the counter alone, which callers must test before indexing.
  if (length <= 0) return -1;
  counter += 1;
  if (counter >= length || counter < 0) counter = 0;
  return counter;
}

// Being switched off is what marks an object as free, so whoever is done with one must switch it
// off or it is lost to later calls. Gives nullptr when all are in use.
eng::object* pool::first_free(const std::vector<eng::ref<eng::object>>& list) {
  for (const eng::ref<eng::object>& r : list)
    if (eng::object* o = r.try_get(); o && !o->active_self()) return o;
  return nullptr;
}

// Switching off first matters for a ring object still on from its last use: switching on something
// already on would not restart it.
void pool::off_on(eng::object* o) {
  if (!o) return;
  o->set_active(false);
  o->set_active(true);
}

// The system is moved before it emits, so the new particles start from the point. A missing system
// makes the whole call do nothing.
void pool::burst(eng::particle_system* ps, eng::vec3 p, int n) {
  if (!ps) return;
  ps->game_object().transform.set_position(p);
  ps->emit(n);
}

// Effects add a multiple of this to their point to shift along the camera's view vector. Without a
// camera the zero vector leaves them at the point itself.
eng::vec3 pool::view_back() const {
  const my_camera* cam = S::cam_root_s.try_get();
  return cam ? cam->wiev_vec : eng::vec3(0.0f);
}

// ---- first frame ----

void pool::start() {
  // The walls get one common name whatever the scene called them, then the pool is put into its
  // cleared state before anything is taken from it.
  for (const eng::ref<eng::object>& w : walls)
    if (eng::object* o = w.try_get()) o->name = "wall";
  clear_pool("");
}

// ---- road dressing ----

void pool::ground_UPD() { road_dressing::ground_UPD(*this); }
void pool::border_decal_UPD() { road_dressing::border_decal_UPD(*this); }
void pool::switch_border_decor_mesh(const std::shared_ptr<eng::mesh>& m) {
  road_dressing::switch_border_decor_mesh(*this, m);
}
void pool::walls_UPD(int mod) { road_dressing::walls_UPD(*this, mod); }
eng::object* pool::add_wall(eng::vec3 point) { return road_dressing::add_wall(*this, point); }
eng::object* pool::add_obstacle(eng::vec3 point) { return road_dressing::add_obstacle(*this, point); }
void pool::crash_walls_point(eng::vec3 point, float range) {
  road_dressing::crash_walls_point(*this, point, range);
}
void pool::crash_ene_point(eng::vec3 point, float range) { road_dressing::crash_ene_point(point, range); }

// ---- special grounds ----

int pool::old_queue_special(int length, float x) { return special_grounds::old_queue_special(length, x); }
void pool::build_turn_ground(float side) { special_grounds::build_turn_ground(*this, side); }
void pool::rebuild_turned_ground() { special_grounds::rebuild_turned_ground(*this); }
void pool::build_takeoff_ground() { special_grounds::build_takeoff_ground(*this); }
void pool::build_landing_ground() { special_grounds::build_landing_ground(*this); }
void pool::build_angar_start() { special_grounds::build_angar_start(*this); }
void pool::build_in_air_ground() { special_grounds::build_in_air_ground(*this); }
void pool::add_bridge(eng::vec3 p, float angle) { special_grounds::add_bridge(*this, p, angle); }
// Both ramp sizes go through one routine, and the flag tells it which is wanted: false here, true
// in the x150 call.
eng::object* pool::add_tramplin_x100(eng::vec3 p, float ang) {
  return special_grounds::add_tramplin(*this, false, p, ang);
}
eng::object* pool::add_tramplin_x150(eng::vec3 p, float ang) {
  return special_grounds::add_tramplin(*this, true, p, ang);
}

// ---- clear_pool ----

void pool::clear_pool(std::string_view special) {
  if (photocam* pc = S::PC.try_get()) pc->shot_delay = 0;  // a pending moment photo is cancelled

  // From here on empty slots are skipped one by one, so a partly filled scene is still cleared to
  // the end. The ring counters are not reset: after a clear, taking goes on from the slot where
  // each ring had stopped.
  for (const _obstacles& set : obstacles)
    for (const auto& o : set.GO) set_on(o, false);
  for (const auto& o : plane_shot_trail) set_on(o, false);
  for (const auto& o : short_boost) set_on(o, false);
  for (const auto& o : splashes) set_on(o, false);

  // Walls and decals stay switched on where they are parked: a collapse that runs keeps running.
  for (const auto& o : border_decals) park(o, park_road);
  // The pieces under the ground object are parked one by one; the parent itself keeps its place.
  if (eng::object* g = ground.try_get())
    for (eng::transform* child : g->transform.children()) child->set_position(park_road);
  for (const auto& o : walls) park(o, park_road);

  for (const auto& c : _Coin) {
    park(c, park_road);
    set_on(c, false);
  }
  for (const auto& b : bombs) set_on(b, false);
  for (const auto& r : Rocks) set_on(r, false);
  for (const auto& d : B_drop_place) {
    park(d, park_road);
    set_on(d, false);
  }
  for (const auto& b : bangs) set_on(b, false);

  // A trail a vehicle left behind: the pool's own go back to it, one made from the template is the only
  // thing the pool destroys.
  for (const auto& r : wheel_trails)
    if (eng::object* t = r.try_get(); t && t->parent_object() == wheel_trails_root.try_get())
      park_wheel_trail(t);
  // This pass comes after the pool's own trails are back under their holder, so they have a parent
  // and are passed over. A trail still fixed to a wheel has one too. What is left are those that
  // let_go_wheel_trail set loose at the top level.
  for (eng::object* t : eng::scene::find_all_with_tag("wheel_trail"))
    if (!t->parent_object()) eng::destroy(t);

  const eng::object* root = S::cam_root.try_get();
  const float root_x = root ? root->transform.position().x : 0.0f;
  for (const auto& t : gr_turn) {
    eng::object* o = t ? &t->game_object() : nullptr;
    if (!o) continue;
    // With "turn" the pieces around the camera stay, since the hero is still on them. With the
    // camera root at x 100, a piece at 95 is kept and one at 110 is parked, as the limit of 10 is
    // itself outside.
    if (special == "turn" && eng::mathf::abs(o->transform.position().x - root_x) < 10) continue;
    o->transform.set_position(park_road);
    o->set_active(false);
  }

  for (const auto& o : hit_obstacles) set_on(o, false);
  for (const auto& m : air_mines)
    if (eng::object* o = m.try_get()) eng::destroy(o);
  // The mines were made for the run and are destroyed, so their references must go too, or the
  // list would keep growing with dead entries.
  air_mines.clear();
  for (const auto& o : tramplins_x100) set_on(o, false);
  for (const auto& o : tramplins_x150) set_on(o, false);
  for (const auto& o : train_bullet_holes) set_on(o, false);

  for (const auto& c : parasuits)
    if (eng::object* o = c.try_get()) {
      // A parachute may hang under something else, such as a supply box, so it is moved back
      // before it is switched off. Without a holder the pool's own object takes it.
      o->transform.set_parent(parasuits_root ? &parasuits_root->transform : &game_object().transform);
      o->set_active(false);
    }

  for (const auto& o : fire_spheres) set_on(o, false);
  for (const auto& o : skeleton) set_on(o, false);
  for (const auto& o : npc_scared) set_on(o, false);
  for (const auto& o : _airbox_bonus) set_on(o, false);
  for (const auto& o : shops) set_on(o, false);

  for (const auto* ps : {&ice_drift_trail, &speed_wind_trails})
    if (eng::particle_system* p = ps->try_get()) {
      p->clear();
      // Clearing removes just the particles that are out; with the rate left up, these two would
      // go on emitting. Whoever wants the trail again has to raise the rate.
      p->emission_rate = 0;
    }
  empty(mini_decals);
  empty(bang_decor.light);
  empty(bang_decor.minibang);
  empty(bang_decor.parts);
  empty(bang_decor.spheres);

  // These two are not switched off here but told through their status, as hide_finger does too.
  if (NUI_elements* h = helix.try_get()) h->status = false;
  if (NUI_elements* f = finger_el.try_get()) f->status = false;
  set_on(temp_block_screen, false);
  set_on(help_arrow, false);

  for (const auto* ps : {&skeleton_bones, &burning, &bike_dirt, &meteors, &meteors_target, &kiwi_rockets,
                         &falling_woman, &hearts, &air_bombs, &hit_coin})
    empty(*ps);
  // Unlike the systems emptied above, this one is switched off as well, which is why add_hearts
  // switches it on before its burst.
  set_on(hearts, false);

  set_on(race_start_line, false);
  set_on(fire_speedUP, false);
  set_on(minus_heart, false);
  set_on(S_place, false);
  hide_maincontrol();
  set_on(GunTrail, false);
  set_on(bridge, false);

  if (eng::animation* a = help_BM_grave_anim.try_get()) {
    if (eng::animation_state* st = a->state("Take 001")) {
      // Speed and time are zeroed before play, so the clip is held at its beginning rather than
      // where the last run left it. The animation is stopped further down, once its object is off.
      st->set_speed(0);
      st->set_time(0);
      a->play("Take 001");
    }
  }
  set_on(help_BM_grave, false);
  set_on(help_BM_grave_dead, false);
  if (eng::animation* a = help_BM_grave_anim.try_get()) a->stop();
  // The tint goes back to opaque black, so a screen that had faded does not start the next run
  // half clear.
  if (eng::renderer* r = help_BM_grave_screen.try_get())
    r->material().set_color("_TintColor", eng::color(0, 0, 0, 1));

  set_on(skyL, false);
  set_on(skyR, false);
  set_on(tribune, false);
  set_on(ene_plane, false);
  // The shot target belongs to the player, not the pool, but has to vanish with the rest.
  if (const player* pl = S::PL.try_get()) set_on(pl->shot_target, false);
  set_on(race_mission_flag, false);
  set_on(ground_txt, false);
  set_on(long_boost, false);
  park(long_boost, park_near);
  set_on(lava_mission_lavaGO, false);
  park(general, park_near);
  set_on(general, false);
  set_on(flight_mission_angar, false);
  set_on(miss_point, false);
  set_on(plane_shadow, false);
  set_on(shield_restart, false);

  for (const auto& b : airbox.all()) set_on(b, false);

  // Texts go back under the idle holder, keeping their local placement. Without that holder they
  // are still switched off, and add_addscore finds them through its list whatever their parent.
  eng::object* idle = addscore_pool.try_get();
  for (const auto& t : addscoreT)
    if (eng::object* o = t.try_get()) {
      if (idle) o->transform.set_parent(&idle->transform, false);
      o->set_active(false);
    }
}

// ---- hide operations ----

void pool::hide_maincontrol() { set_on(help_maincontrol, false); }

// Switches the object on and raises its status; hide_finger lowers the status alone, so the object
// must be switched on here again in case it was off. The drift flag is passed on even when the
// finger element is missing.
void pool::show_finger(bool drift) {
  if (NUI_elements* f = finger_el.try_get()) {
    f->game_object().set_active(true);
    f->status = true;
  }
  if (NUI_journal_special* j = finger_sc.try_get()) j->drift = drift;
}

void pool::hide_finger() {
  if (NUI_elements* f = finger_el.try_get()) f->status = false;
}

void pool::hide_all_bomb_drop_place() {
  for (const auto& r : B_drop_place) {
    bomb_drop_place* d = r.try_get();
    // A place that still has a bomb keeps its mark. The others are not switched off here: they
    // turn inactive and are left an effect time just above zero.
    if (!d || d->Bomb) continue;
    d->active = false;
    d->effect_time = 0.001f;
  }
}

// Walls closer than the range are switched off where they stand. clear_pool moves walls but does
// not switch them, so a wall hidden here stays off until something turns it on.
void pool::hide_walls_point(eng::vec3 pos, float range) {
  for (const auto& w : walls)
    if (eng::object* o = w.try_get(); o && eng::mathf::distance(o->transform.position(), pos) < range)
      o->set_active(false);
}

void pool::hide_score() {
  eng::object* shown = addscore.try_get();
  if (!shown) return;
  eng::object* idle = addscore_pool.try_get();
  // Moving a child out shifts the ones after it: take the list as it is when the call starts.
  const std::vector<eng::transform*> texts = shown->transform.children();
  for (eng::transform* t : texts) {
    // Switched off before the move, so a text is not seen under the other parent.
    t->game_object().set_active(false);
    if (idle) t->set_parent(&idle->transform, false);
  }
}

// ---- effects ----

eng::object* pool::add_bang(eng::vec3 point, bool decor, bool megabang) {
  // The ring moves on even when the slot turns out empty, so the next call tries another one.
  // Callers must expect nullptr.
  const int i = ring_next(cur_bang, static_cast<int>(bangs.size()));
  bang* b = i < 0 ? nullptr : bangs[static_cast<std::size_t>(i)].try_get();
  if (!b) return nullptr;
  // The size flag and the position are set before the restart, so they are in place when the
  // object comes on. The decor flag and the timer follow it, so they override whatever switching
  // on may have set.
  b->megabang = megabang;
  b->game_object().transform.set_position(point);
  off_on(&b->game_object());
  b->decor = decor;
  b->timer = 1;
  return &b->game_object();
}

eng::object* pool::add_hit_obstacle(eng::vec3 point) {
  const int i = ring_next(cur_hitObst, static_cast<int>(hit_obstacles.size()));
  eng::object* o = i < 0 ? nullptr : hit_obstacles[static_cast<std::size_t>(i)].try_get();
  if (!o) return nullptr;
  // Shifted by 20 view vectors from the point that was hit, so the flash is not placed inside the
  // thing it marks.
  o->transform.set_position(point + 20.0f * view_back());
  off_on(o);
  return o;
}

void pool::add_splash(eng::vec3 point) {
  const int i = ring_next(current_splash, static_cast<int>(splashes.size()));
  eng::object* o = i < 0 ? nullptr : splashes[static_cast<std::size_t>(i)].try_get();
  if (!o) return;
  // Off, moved, then on: the splash comes on at the new point and is not seen jumping there from
  // its last one.
  o->set_active(false);
  o->transform.set_position(point);
  o->set_active(true);
}

void pool::add_fire_sphere(eng::vec3 point) {
  const int i = ring_next(cur_fire_spheres, static_cast<int>(fire_spheres.size()));
  eng::object* o = i < 0 ? nullptr : fire_spheres[static_cast<std::size_t>(i)].try_get();
  if (!o) return;
  o->set_active(false);
  o->transform.set_position(point);
  o->set_active(true);
}

void pool::add_minus_heart(eng::vec3 point) {
  eng::particle_system* ps = minus_heart.try_get();
  if (!ps) return;
  // clear_pool leaves this system switched off, so it has to be on before it is asked to emit.
  if (!ps->game_object().active_self()) ps->game_object().set_active(true);
  burst(ps, point + 25.0f * view_back(), 1);
}

void pool::add_hearts(eng::vec3 point) {
  eng::particle_system* ps = hearts.try_get();
  if (!ps) return;
  ps->game_object().set_active(true);
  burst(ps, point, 1);
}

void pool::add_hit_coin(eng::vec3 point) { burst(hit_coin.try_get(), point, 2); }
void pool::add_burning(eng::vec3 point) { burst(burning.try_get(), point, 1); }
void pool::add_bike_dirt(eng::vec3 point) { burst(bike_dirt.try_get(), point, 1); }

void pool::add_skeleton_bones(eng::vec3 point, int rate) {
  // The sound does not depend on the particle system being there. The rate is the number of bones
  // thrown at once, not a number per second.
  if (_audio* au = S::AU.try_get()) au->play_rnd(au->SPECIAL.kill_skelet_combo);
  burst(skeleton_bones.try_get(), point, rate);
}

void pool::add_ice_drift_trail(eng::vec3 point) {
  // The height is fixed at 0.05 whatever the caller's point says, so the trail stays flat at road
  // level.
  burst(ice_drift_trail.try_get(), eng::vec3(point.x, 0.05f, point.z), 1);
}

// One call uses two systems: the meteor starts 30 above the point and the mark is laid near the
// point itself. For (40, 0, 2) the meteor begins at (40, 30, 2). Either system may be missing
// without stopping the other.
void pool::add_meteor(eng::vec3 point) {
  if (_audio* au = S::AU.try_get()) au->play_rnd(au->SPECIAL.meteor_falling);
  eng::particle_system* m = meteors.try_get();
  eng::particle_system* t = meteors_target.try_get();
  burst(m, point + eng::vec3(0, 30, 0), 1);
  burst(t, point + 5.0f * view_back(), 1);
  if (m) m->game_object().set_active(true);
  if (t) t->game_object().set_active(true);
}

void pool::add_kiwi_rockets(eng::vec3 point) {
  if (_audio* au = S::AU.try_get()) au->play_rnd(au->SPECIAL.meteor_falling);
  eng::particle_system* k = kiwi_rockets.try_get();
  if (!k) return;
  // The angles and the start offset belong together: going from 15, 21, 15 back to the point
  // covers about 21 sideways and 21 down, a slope of 45 degrees, towards heading 225. Changing one
  // alone would make the rockets miss. The random part spreads the heading from 205 to 245.
  k->game_object().transform.set_euler_angles(eng::vec3(45, 225 + eng::random::range(-20.0f, 20.0f), 0));
  burst(k, point + eng::vec3(15, 21, 15), 1);
  k->game_object().set_active(true);
}

void pool::add_airbomb(eng::vec3 point, float dist) {
  eng::particle_system* a = air_bombs.try_get();
  if (!a) return;
  a->game_object().set_active(true);
  // Zero means no launch speed at all and gets no spread. Other values vary by up to 5, so 20
  // gives 15 to 25. The speed is set before the burst, because a particle takes it when it is
  // emitted.
  const float v = dist != 0 ? dist + eng::random::range(-5.0f, 5.0f) : 0.0f;
  a->start_speed = eng::min_max(v);
  burst(a, point, 1);
}

void pool::add_falling_woman(eng::vec3 point) {
  eng::particle_system* f = falling_woman.try_get();
  if (f) burst(f, point, 1);
  // The statistic is stored encoded, so it must be decoded, raised and encoded again; adding 1 to
  // the stored value would spoil it. The count and the mission's notice happen even when the scene
  // has no particle system for the fall.
  if (player* pl = S::PL.try_get()) pl->cur_stat.bad = tovik::cod(tovik::decod(pl->cur_stat.bad) + 1);
  if (f) f->game_object().set_active(true);
  if (const levels* lv = S::LVLS.try_get())
    if (mission* m = levels::mission_of(lv->current_mission)) m->on_woman_dropped();
}

void pool::add_plane_shot_trail(eng::vec3 point, eng::vec3 angles) {
  const int i = ring_next(cur_plane_shot_trail, static_cast<int>(plane_shot_trail.size()));
  eng::object* o = i < 0 ? nullptr : plane_shot_trail[static_cast<std::size_t>(i)].try_get();
  if (!o) return;
  off_on(o);
  o->transform.set_position(point);
  o->transform.set_euler_angles(angles);
}

void pool::add_bang_decor(eng::vec3 point) {
  // Walls within 3 of the point are brought down along with the visual effect, so this call
  // changes the road and not just its looks.
  crash_walls_point(point, 3);
  if (eng::object* b = bang_decor.b_go.try_get()) b->transform.set_position(point);
  // The systems sit under b_go, so they emit where it now stands.
  if (eng::particle_system* ps = bang_decor.light.try_get()) ps->emit(2);
  if (eng::particle_system* ps = bang_decor.minibang.try_get()) ps->emit(8);
  if (eng::particle_system* ps = bang_decor.parts.try_get()) ps->emit(5);
  if (eng::particle_system* ps = bang_decor.spheres.try_get()) ps->emit(3);
  // No sound is played here; the audio object just gets one more bang on its count.
  if (_audio* au = S::AU.try_get()) au->bang_count += 1;
}

void pool::add_train_bullet_holes(eng::vec3 point) {
  const int i = ring_next(cur_tbh, static_cast<int>(train_bullet_holes.size()));
  train_bullet_hole* h = i < 0 ? nullptr : train_bullet_holes[static_cast<std::size_t>(i)].try_get();
  if (!h) return;
  eng::object& o = h->game_object();
  if (!o.active_self()) o.set_active(true);
  o.transform.set_position(point);
  // At most five parts are used: the first throws 5 particles in the zone's dirt colour and the
  // others 1 each, so a full hole throws 9.
  for (std::size_t k = 0; k < h->parts.size() && k < 5; ++k) {
    eng::particle_system* ps = h->parts[k].try_get();
    if (!ps) continue;
    if (k == 0) {
      const levels* lv = S::LVLS.try_get();
      // A negative zone number turns into a huge index here and fails the size test below, leaving
      // the colour as it was.
      const std::size_t zi = lv ? static_cast<std::size_t>(lv->cur_zone_Ground_Mat) : 0;
      if (lv && zi < lv->zone_theme.size())
        ps->start_color = eng::min_max_color(lv->zone_theme[zi].dirt_color);
      ps->emit(5);
    } else {
      ps->emit(1);
    }
  }

  // A shot that lands on the hero hurts it, and the hole flashes after every such hit.
  player* pl = S::PL.try_get();
  const eng::object* hero = pl ? pl->Hero.try_get() : nullptr;
  bike* v = pl ? pl->Hero_bike.try_get() : nullptr;
  // A protected or already crashed vehicle takes no hit and shows no flash. Past this test a shot
  // counts when it lands less than 0.5 from the hero; one at exactly 0.5 misses.
  if (!hero || !v || v->god || v->crashed()) return;
  if (eng::mathf::distance(hero->transform.position(), point) >= 0.5f) return;
  pl->hit_rule(*v, player::hit_variant::bullet_hole());
  add_hit_obstacle(point);
}

// Sources are handed out in turn, so the one given is the one taken longest ago, and it may still
// be playing.
eng::audio_source* pool::GetAudioSource() {
  const int i = ring_next(cur_audio_src, static_cast<int>(audio_src.size()));
  return i < 0 ? nullptr : audio_src[static_cast<std::size_t>(i)].try_get();
}

// Gives nullptr when all trails are out, and the caller then rides without one or makes its own.
eng::object* pool::take_wheel_trail(eng::object& wheel, eng::vec3 at) {
  eng::object* t = first_free(wheel_trails);
  if (!t) return nullptr;
  t->transform.set_parent(&wheel.transform, false);
  t->transform.set_position(at);
  if (wheel_trail* w = t->get_component<wheel_trail>()) w->timer = 2;
  // Cleared after the move and before switching on; otherwise the trail would draw a streak from
  // its last place to the wheel.
  if (eng::trail_renderer* r = t->get_component<eng::trail_renderer>()) r->clear();
  t->set_active(true);
  return t;
}

void pool::let_go_wheel_trail(eng::object& trail) {
  const wheel_trail* w = trail.get_component<wheel_trail>();
  eng::object* holder = wheel_trails_root.try_get();
  // The world position is kept, so the mark stays on the road while the wheel drives on. A pooled
  // trail goes under the holder, where clear_pool looks for it; one without the pooled mark ends
  // up with no parent, which is how clear_pool knows to destroy it.
  trail.transform.set_parent(w && w->pooled && holder ? &holder->transform : nullptr, true);
}

void pool::park_wheel_trail(eng::object* trail) {
  if (!trail) return;
  // Being off makes the trail free for take_wheel_trail again.
  trail->set_active(false);
  if (eng::object* holder = wheel_trails_root.try_get())
    trail->transform.set_parent(&holder->transform, false);
}

// ---- pickups, props and places ----

void pool::add_coin(eng::vec3 point, bool gold) {
  // The ring is 15 coins; a scene with fewer wraps at its own length instead of reading past the end.
  const int length = static_cast<int>(_Coin.size()) < coin_ring ? static_cast<int>(_Coin.size()) : coin_ring;
  // With 9 coins in the scene the ring has 9 slots; with 20 it still has 15, and the last five are
  // not dealt out.
  const int i = ring_next(cur_coin, length);
  coin* c = i < 0 ? nullptr : _Coin[static_cast<std::size_t>(i)].try_get();
  if (!c) return;
  eng::object& o = c->game_object();
  // The coin stays off while its burst parts are hidden, its target shown, its life put back to 1
  // and its kind set, so it comes on fully reset even if it was taken from the road a moment ago.
  o.set_active(false);
  o.transform.set_position(point);
  set_on(c->parts, false);
  set_on(c->target, true);
  if (npc_life* l = o.get_component<npc_life>()) l->life = 1;
  c->gold = gold;
  o.set_active(true);
}

void pool::add_short_boost(eng::vec3 point, bool speed_down) {
  const int i = ring_next(cur_short_boost, static_cast<int>(short_boost.size()));
  eng::object* o = i < 0 ? nullptr : short_boost[static_cast<std::size_t>(i)].try_get();
  if (!o) return;
  o->set_active(true);
  if (speed_up* pad = o->get_component<speed_up>()) pad->set_type(speed_down);
  // Only x and z come from the caller; the pad always lies at height 0.1.
  o->transform.set_position(eng::vec3(point.x, 0.1f, point.z));
}

void pool::add_rock(eng::vec3 point, float width, float height) {
  const int i = ring_next(cur_Rock, static_cast<int>(Rocks.size()));
  eng::object* o = i < 0 ? nullptr : Rocks[static_cast<std::size_t>(i)].try_get();
  if (!o) return;
  o->set_active(false);
  o->transform.set_position(eng::vec3(point.x, 0, point.z));
  // The width serves both ground axes: width 2 and height 5 give a scale of 2, 5, 2. The rock is
  // off meanwhile, so the change of size is not seen.
  o->transform.set_local_scale(eng::vec3(width, height, width));
  o->set_active(true);
}

eng::object* pool::add_bomb(eng::vec3 point, bool megabomb) {
  const int i = ring_next(cur_bomb, static_cast<int>(bombs.size()));
  bomb* b = i < 0 ? nullptr : bombs[static_cast<std::size_t>(i)].try_get();
  if (!b) return nullptr;
  b->game_object().set_active(true);
  b->game_object().transform.set_position(point);
  // Reset comes last, when the bomb is on and already at its new point.
  b->reset_bomb(megabomb);
  return &b->game_object();
}

void pool::add_bomb_drop_place(eng::vec3 point, float angle) {
  const int n = static_cast<int>(B_drop_place.size());
  if (n == 0) return;
  // This ring uses its slot first and advances after (the first place used is slot 0).
  if (cur_B_drop_place < 0 || cur_B_drop_place >= n) cur_B_drop_place = 0;
  bomb_drop_place* d = B_drop_place[static_cast<std::size_t>(cur_B_drop_place)].try_get();
  // Advances even when the slot is empty, so one missing place does not block the ring. With 3
  // places, slot 2 is followed by slot 0.
  cur_B_drop_place = cur_B_drop_place + 1 >= n ? 0 : cur_B_drop_place + 1;
  if (!d) return;
  eng::object& o = d->game_object();
  o.set_active(true);
  o.transform.set_position(eng::vec3(point.x, 0.125f, point.z));
  o.transform.set_euler_angles(eng::vec3(0, angle, 0));
  d->reset_bdp();
}

// Hands over the next one as it is: it is neither switched on, moved nor reset here, so the caller
// must do that.
game::npc_scared* pool::add_npc_scared() {
  const int i = ring_next(cur_scared, static_cast<int>(npc_scared.size()));
  return i < 0 ? nullptr : npc_scared[static_cast<std::size_t>(i)].try_get();
}

// Takes a heart that is off, so one still lying on the road is not pulled away. When all are out
// there is no heart and the caller gets nullptr.
eng::object* pool::add_life(eng::vec3 point) {
  eng::object* h = first_free(heart_lifes);
  if (!h) return nullptr;
  h->set_active(true);
  if (heart_life* l = h->get_component<heart_life>()) l->Restart();
  h->transform.set_position(point);
  return h;
}

eng::object* pool::get_parasuit() {
  // A pooled parachute is switched on and reset but not moved, and a newly made one stands at the
  // origin, so in both cases the caller has to place it.
  if (eng::object* c = first_free(parasuits)) {
    c->set_active(true);
    if (parasuit* chute = c->get_component<parasuit>()) chute->reset_p();
    return c;
  }
  const instance_content* ic = S::IC.try_get();
  if (!ic || !ic->effects.parasuit) return nullptr;
  // All in use: a new one, never pooled.
  return eng::instantiate(*ic->effects.parasuit, eng::vec3(0));
}

void pool::clear_parasuit(eng::object* chute) {
  if (!chute) return;
  // Back under the pool's holder, so a level reset never takes it for an object the run made.
  eng::object* holder = parasuits_root.try_get();
  chute->transform.set_parent(holder ? &holder->transform : nullptr);
  chute->transform.set_position(park_near);
  // A parachute folds and switches itself off; one without its component is folded away at once, as one
  // left on would never be free again.
  if (!chute->get_component<parasuit>()) chute->set_active(false);
}

void pool::clear_short_boost(std::string_view which) {
  const player* pl = S::PL.try_get();
  const eng::object* hv = pl ? pl->HeroBikeT.try_get() : nullptr;
  const bool near_hero = which == "near_hero";
  // Without a hero's vehicle "near the hero" has no reach: nothing is taken back.
  if (near_hero && !hv) return;
  const float hero_x = hv ? hv->transform.position().x : 0.0f;
  for (const auto& r : short_boost) {
    eng::object* o = r.try_get();
    if (!o) continue;
    // The test has no lower bound, so pads behind the hero go as well. With the hero at x 100,
    // pads at 80 and 114 are taken back and one at 115 stays. Any word other than "near_hero"
    // takes back all of them.
    if (!near_hero || o->transform.position().x - hero_x < 15) o->set_active(false);
  }
}

void pool::add_addscore(const std::string& text, int size) {
  const int i = ring_next(addscore_cur, static_cast<int>(addscoreT.size()));
  eng::object* o = i < 0 ? nullptr : addscoreT[static_cast<std::size_t>(i)].try_get();
  if (!o) {
    // A scene without its ring of texts shows no score pop-ups; say so once.
    static bool said = false;
    if (!said) eng::log::warning("pool: the scene has no floating score texts");
    said = true;
    return;
  }
  // Off while the text, size and parent change, so a pop-up reused early starts again with its new
  // words.
  o->set_active(false);
  if (eng::ui_text* t = o->get_component<eng::ui_text>()) {
    t->set_text(text);
    t->set_font_size(size);
  }
  if (eng::object* shown = addscore.try_get()) o->transform.set_parent(&shown->transform, false);
  o->set_active(true);
}

void pool::add_plane_shadow(eng::vec3 at, float angle) {
  eng::object* sh = plane_shadow.try_get();
  // There is one shadow, and a request made while it is still on is dropped before the sound
  // plays, so neither restarts midway.
  if (!sh || sh->active_self()) return;
  if (_audio* au = S::AU.try_get()) au->play_rnd(au->GIRL_PLANE.plane);
  sh->transform.set_position(at + 50.0f * view_back());
  sh->transform.set_euler_angles(eng::vec3(0, angle, 0));
  sh->set_active(true);
}

void pool::add_long_bost(eng::vec3 point, float direction) {
  eng::object* o = long_boost.try_get();
  if (!o) return;
  // An x below 1 stands for no place given: the strip then goes to the far end of the built road.
  // With the road built to 120, a zero point becomes (120, 0.1, 0).
  if (point.x < 1) {
    const levels* lv = S::LVLS.try_get();
    point = eng::vec3(lv ? lv->ground_build_x : 0.0f, 0.1f, 0);
  }
  o->set_active(true);
  speed_up_long* strip = o->get_component<speed_up_long>();
  if (strip) {
    strip->deactivated = false;
    strip->sc = 0;
    // A negative direction makes it a slowing strip, turned round by 180 degrees below; zero
    // counts as forward. The flag is set before set_color is called.
    strip->speed_down = direction < 0;
  }
  o->transform.set_euler_angles(eng::vec3(0, direction < 0 ? 180.0f : 0.0f, 0));
  if (strip) strip->set_color();
  o->transform.set_position(point);
}

void pool::add_miss_point(eng::vec3 point) {
  miss_point_flag* f = miss_point.try_get();
  if (!f) return;
  const levels* lv = S::LVLS.try_get();
  const mission* m = lv ? levels::mission_of(lv->current_mission) : nullptr;
  // The tavern lays its flag in silence.
  if (!m || !m->opens_run())
    if (_audio* au = S::AU.try_get()) au->play(au->SPECIAL.CPflag);
  f->game_object().set_active(true);
  f->Restart_flag();
  f->game_object().transform.set_position(eng::vec3(point.x, 0.05f, point.z));
}

void pool::get_help_arrow(eng::vec3 point, eng::vec3 offset, eng::object* parent) {
  NUI_help_arrow* a = help_arrow.try_get();
  if (!a) return;
  // There is a single arrow, so a new call takes it away from whatever it pointed at before.
  a->parent = parent;
  a->offset = offset;
  // Off and on again: switching on takes the new point and grows the arrow from nothing.
  a->game_object().set_active(false);
  a->game_object().transform.set_position(point);
  a->game_object().set_active(true);
}

void pool::add_S_place(eng::vec3 point, eng::object* target) {
  shot_place* s = S_place.try_get();
  if (!s) return;
  s->game_object().set_active(true);
  s->game_object().transform.set_position(eng::vec3(point.x, 0.125f, point.z));
  // Reset last, with the mark already on and in place, and given the target it is meant for.
  s->reset_bdp(target);
}

// Brings one of the standing boxes back to its untouched state and places it, whatever happened to
// it last time. The same box is used again, so a box still on the road is moved away from there.
void pool::get_airbox(air_box_2* box, eng::vec3 point, bool landed) {
  if (!box) return;
  eng::object& o = box->game_object();
  o.set_active(true);
  // Taking a box may have shrunk or shifted its inner root, so scale and height are restored.
  if (eng::object* r = box->root.try_get()) {
    r->transform.set_local_scale(eng::vec3(1.0f));
    r->transform.set_local_position(eng::vec3(0, 0.528f, 0));
  }
  box->active = false;
  box->take = 0.6f;
  box->content_null = false;
  // A parachute left from the last drop goes back to the pool before the reference is dropped;
  // otherwise it would stay in use with nobody holding it.
  if (eng::object* chute = box->parasuit.try_get()) clear_parasuit(chute);
  box->parasuit = nullptr;
  set_on(box->water, false);
  o.transform.set_position(point);
  // A landed box can be taken at once. A dropped one starts 500 above the point and stays
  // inactive: for (50, 0, 1) it begins at (50, 500, 1), the way add_airbox asks for it.
  if (landed)
    box->active = true;
  else
    o.transform.set_position(point + eng::vec3(0, 500, 0));
}

}  // namespace game
