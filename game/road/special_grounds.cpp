/*
 * Places special road props relative to `ground_build_x`, so the loader must have advanced that
 * value before a builder runs. Hangar, bridge, corners and ramps are taken from the pool and
 * moved, which pulls them away from wherever they last stood; only the floating mines are created
 * and destroyed here. A builder whose prop is absent does nothing. Reflections are shifted along
 * the camera's view vector as it is at the moment of placing.
 */
#include "game/road/special_grounds.h"

#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "game/core/S.h"
#include "game/core/player.h"
#include "game/missions/angar.h"
#include "game/road/gr_pointers_turn_ground.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/vehicles/my_camera.h"

namespace game {
namespace {

using eng::vec3;

vec3 view_back() {
  const my_camera* cam = S::cam_root_s.try_get();
  return cam ? cam->wiev_vec : vec3(0.0f);
}

// Null past the last child, so a prop without a reflection is simply skipped.
eng::object* child(eng::object& o, int i) {
  return i < o.transform.child_count() ? &o.transform.child(i)->game_object() : nullptr;
}

// The hangar's yaw is set before it is switched off and on, since its enable-time set-up reads it.
angar* place_hangar(pool& p, float yaw, vec3 at) {
  angar* a = p.flight_mission_angar.try_get();
  if (!a) return nullptr;
  eng::object& o = a->game_object();
  o.transform.set_euler_angles(vec3(0, yaw, 0));
  o.transform.set_position(at);
  pool::off_on(&o);
  if (eng::object* r = a->reflect.try_get()) r->transform.set_position(at - 120.0f * view_back());
  return a;
}

float build_x() {
  const levels* lv = S::LVLS.try_get();
  return lv ? lv->ground_build_x : 0.0f;
}

}  // namespace

// With length 3, x 30 and a ground length of 15 the result is slot 1; x 0 gives -1, which wraps to
// slot 2. The early return avoids dividing by zero.
int special_grounds::old_queue_special(int length, float x) {
  const levels* lv = S::LVLS.try_get();
  const float L = lv ? lv->ground_length : 15.0f;
  if (length <= 0 || L == 0) return 0;
  return static_cast<int>(eng::mathf::repeat((x - L) / L, static_cast<float>(length)));
}

void special_grounds::build_turn_ground(pool& p, float side) {
  if (side == 0) return;
  // Advances the pool's own cursor, so successive corners use successive entries; a negative slot
  // means there is none to take.
  const int slot = pool::ring_next(p.gr_turn_Q, static_cast<int>(p.gr_turn.size()));
  gr_pointers_turn_ground* t = slot < 0 ? nullptr : p.gr_turn[static_cast<std::size_t>(slot)].try_get();
  if (!t) return;
  const levels* lv = S::LVLS.try_get();
  const float bx = build_x();
  eng::object& o = t->game_object();
  o.set_active(true);
  o.transform.set_position(vec3(bx - 5, 0, 0));
  if (eng::renderer* r = t->MR_turn_ground.try_get())
    r->game_object().set_active(!lv || lv->cur_zone_type != levels::zones_types::river);
  // Left (-1) clamps to yaw 0 and right gives -90, whereas `angle` below is 90 for left and -90
  // for right.
  o.transform.set_euler_angles(vec3(0, -90 * eng::mathf::clamp01(side), 0));
  t->angle = -90 * side;
  if (eng::object* a = t->arrow.try_get()) {
    a->transform.set_position(vec3(bx - 5, 0.21f, -3 * side));
    a->transform.set_euler_angles(vec3(270, 180 - 90 * side, 0));
    a->transform.set_local_scale(vec3(0));
  }
  t->reset_this();
  if (eng::object* l = t->autoline.try_get()) {
    l->transform.set_position(vec3(bx - 15, 0.06f, 0));
    l->transform.set_euler_angles(vec3(90 * side, 0, 0));
  }
  // Set after `reset_this`, so the player's setting has the last word on what shows: the line with
  // auto-rotation, the arrow without. No player counts as auto-rotation.
  const player* pl = S::PL.try_get();
  const bool autorot = !pl || pl->auto_rotation;
  if (eng::object* a = t->arrow.try_get()) a->set_active(!autorot);
  if (eng::object* l = t->autoline.try_get()) l->set_active(autorot);
  if (eng::object* w = t->wall.try_get()) w->tag = autorot ? "crash" : "crash_fall";
  // With the build end at 100 this is centred on 87.5 and reaches along the middle of the road
  // from 77.5 to 97.5.
  p.crash_walls_point(vec3(bx - 12.5f, 0, 0), 10);
}

// Decals lie in pairs, slot k at 2k and 2k + 1. A ground length of 15 gives k = 1, hence entries 2
// and 3; the bounds test covers the second of the pair.
void special_grounds::rebuild_turned_ground(pool& p) {
  const int k = old_queue_special(3, 30);
  const std::size_t a = static_cast<std::size_t>(2 * k);
  if (a + 1 >= p.border_decals.size()) return;
  if (eng::object* d = p.border_decals[a].try_get()) d->transform.set_local_position(vec3(0, 0, 10));
  if (eng::object* d = p.border_decals[a + 1].try_get()) d->transform.set_local_position(vec3(0, 0, -10));
}

void special_grounds::build_takeoff_ground(pool& p) {
  if (angar* a = place_hangar(p, 0, vec3(build_x() - 3, 0.125f, 0))) a->reset_angar(bike::_Ttype::air);
}

void special_grounds::build_angar_start(pool& p) {
  // `decor` is raised after the hangar was switched off and on, so its enable-time set-up runs
  // before the flag is set.
  if (angar* a = place_hangar(p, 180, vec3(build_x() - 4.5f, 0.125f, 0))) a->decor = true;
}

void special_grounds::build_landing_ground(pool& p) {
  const float z = static_cast<float>(eng::random::range_inclusive(-2, 2));
  const vec3 at(build_x() - 13, 0.125f, z);
  angar* a = place_hangar(p, 180, at);
  if (!a) return;
  const levels* lv = S::LVLS.try_get();
  const bool river = lv && lv->cur_zone_type == levels::zones_types::river;
  a->reset_angar(river ? bike::_Ttype::water : bike::_Ttype::ground);
  // With the build end at 100 the hangar stands at 87 and the boosts at 99.5 and 107, the second
  // beyond the build end. Their sideways positions are drawn independently of the hangar's lane.
  for (float dx : {12.5f, 20.0f})
    p.add_short_boost(vec3(at.x + dx, 0, eng::random::range(-3.0f, 3.0f)), false);
}

void special_grounds::build_in_air_ground(pool& p) {
  const float x = build_x();
  // Sweeps on every call, even if no mine follows. With the build end at 300, mines behind 240 are
  // destroyed and their entries dropped, as are entries whose object is already gone.
  std::erase_if(p.air_mines, [x](const eng::ref<eng::object>& m) {
    eng::object* o = m.try_get();
    if (o && o->transform.position().x < x - 60) eng::destroy(o);
    return !o || o->destroy_marked() || o->transform.position().x < x - 60;
  });
  // An independent coin toss per piece, so several in a row may have a mine or none.
  if (!p.air_mine || eng::random::range_inclusive(0, 1) == 0) return;
  // Its body bobs 0.5 above its point: level with the flying plane.
  const vec3 at(x - 7.5f, 1, static_cast<float>(eng::random::range_inclusive(-2, 2)));
  if (eng::object* m = eng::instantiate(*p.air_mine, at)) p.air_mines.emplace_back(m);
}

void special_grounds::add_bridge(pool& p, vec3 at, float angle) {
  eng::object* b = p.bridge.try_get();
  if (!b) return;
  b->set_active(true);
  b->transform.set_position(vec3(at.x, 0, at.z));
  b->transform.set_euler_angles(vec3(0, angle, 0));
  // The root stays at height 0 and the children carry the height: for `at.y` 2 the deck sits at
  // 2.1 and the reflection at -2.
  if (eng::object* deck = child(*b, 0)) deck->transform.set_local_position(vec3(0, at.y + 0.1f, 0));
  if (eng::object* refl = child(*b, 1)) refl->transform.set_local_position(vec3(0, -at.y, 0));
}

eng::object* special_grounds::add_tramplin(pool& p, bool large, vec3 at, float ang) {
  // Each size has its own ring and cursor, bound by reference so that the advance is kept in the
  // pool.
  auto& ring = large ? p.tramplins_x150 : p.tramplins_x100;
  int& cur = large ? p.cur_trump_x150 : p.cur_trump_x100;
  const int i = pool::ring_next(cur, static_cast<int>(ring.size()));
  eng::object* r = i < 0 ? nullptr : ring[static_cast<std::size_t>(i)].try_get();
  if (!r) return nullptr;
  r->set_active(true);
  r->transform.set_position(at);
  r->transform.set_euler_angles(vec3(0, ang, 0));
  // The small ramp's reflection mirrors it in the road; the large one's (sunk in the river) sits at it.
  const vec3 base = large ? at : vec3(at.x, -at.y, at.z);
  // A world position, so it is set after the ramp itself has moved; moving the parent later would
  // carry the reflection along.
  if (eng::object* refl = child(*r, 0)) refl->transform.set_position(base - 12.0f * view_back());
  return r;
}

}  // namespace game
