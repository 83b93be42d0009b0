#include "game/road/road_dressing.h"

// Index: helpers / ground strip and decals / walls and obstacles / area operations

#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/fx/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/scene/object.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "game/combat/npc_life.h"
#include "game/core/S.h"
#include "game/core/tovik.h"
#include "game/road/garbage.h"
#include "game/road/ground_new.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/road/walls_crash.h"
#include "game/vehicles/my_camera.h"

namespace game {
namespace {

using eng::vec3;

void move(const eng::ref<eng::object>& r, vec3 p) {
  if (eng::object* o = r.try_get()) o->transform.set_position(p);
}

// The camera's backward vector (wiev_vec), which puts reflections behind what they mirror.
vec3 view_back() {
  const my_camera* cam = S::cam_root_s.try_get();
  return cam ? cam->wiev_vec : vec3(0.0f);
}

float camera_heading() {
  const my_camera* cam = S::cam_root_s.try_get();
  return cam ? cam->camera_ang : 0.0f;
}

// Child i of an object, or nullptr.
eng::object* child(eng::object& o, int i) {
  return i < o.transform.child_count() ? &o.transform.child(i)->game_object() : nullptr;
}

// Walks the component list itself: a wall is placed with every piece, and a found-list would allocate.
void set_colliders(eng::object& o, bool on) {
  for (const auto& c : o.components())
    if (auto* col = dynamic_cast<eng::collider*>(c.get())) col->set_enabled(on);
}

}  // namespace

// ---- ground strip and decals ----

void road_dressing::ground_UPD(pool& p) {
  const levels* lv = S::LVLS.try_get();
  if (!lv) return;
  const ground_new* gn = lv->cur_GN.try_get();
  const bool G = gn ? gn->ground_enable : true;
  const bool O = p.old_ground_enable;
  if (G && !O)
    p.ground_offset = 30;
  else if (!G && O)
    p.ground_offset = -15;
  else if (!G)
    p.ground_offset -= 15;
  else
    p.ground_offset = std::max(p.ground_offset - 15, 0.0f);
  const vec3 P(lv->ground_build_x - 22.5f + p.ground_offset, 0, 0);
  move(p.ground, P);
  move(p.ground_root, P);
  move(p.waves, P);
  p.old_ground_enable = G;
  if (eng::particle_system* md = p.mini_decals.try_get(); md && md->game_object().active_self()) {
    md->game_object().transform.set_position(P + vec3(15, 0.5f, 0));
    md->emit(10);
  }
}

void road_dressing::border_decal_UPD(pool& p) {
  using bt = pool::_border_type;
  if (p.border_type == bt::open) return;
  const levels* lv = S::LVLS.try_get();
  if (!lv) return;
  const float heading = camera_heading();
  auto draw = [] { return 3.0f * static_cast<float>(eng::random::range(0, 4)); };
  float A = 0, B = 0;
  switch (p.border_type) {
    case bt::random:
      A = draw();
      B = draw();
      break;
    case bt::coast:
      if (heading == 90) {
        A = 10;
      } else if (heading == 270) {
        B = 10;
      } else if (heading == 0 || heading == 180) {
        A = draw();
        B = draw();
      }
      break;
    case bt::help_start:
      A = B = lv->ground_build_x - 6 < 0 ? 3.0f : 10.0f;
      break;
    default:
      break;
  }
  const float X = lv->ground_build_x - 6;
  const float w = lv->water_border_new;
  const int n = static_cast<int>(p.border_decals.size());
  auto place = [&](float z, bool lowered) {
    const int i = pool::ring_next(p.border_decals_cur, n);
    if (i < 0) return;
    eng::object* d = p.border_decals[static_cast<std::size_t>(i)].try_get();
    if (!d) return;
    d->transform.set_local_position(vec3(X, 0, z));
    if (eng::object* c = child(*d, 0)) c->transform.set_local_position(vec3(0, lowered ? -0.5f : 0.0f, 0));
  };
  place(2.3f - w - B, heading == 270);
  place(w - 2.3f + A, heading == 90);
}

void road_dressing::switch_border_decor_mesh(pool& p, const std::shared_ptr<eng::mesh>& m) {
  for (const eng::ref<eng::object>& r : p.border_decor_mf)
    if (eng::object* o = r.try_get()) {
      if (auto* mr = o->get_component<eng::mesh_renderer>()) mr->set_mesh(m);
      // What a decor sets up when switched on (a post cap's tint of the zone road) follows the new zone.
      if (o->active_self()) pool::off_on(o);
    }
}

// ---- walls and obstacles ----

void road_dressing::walls_UPD(pool& p, int mod) {
  const levels* lv = S::LVLS.try_get();
  if (!lv) return;
  int N = lv->wall_hardness;
  const std::size_t zone = static_cast<std::size_t>(lv->cur_zone_Ground_Mat);
  if (mod == 1) N -= 4;
  if (mod == 0) {
    p.walls_invert = eng::random::range(0, 2) == 0 ? -1.0f : 1.0f;
    bool any_idle = false;
    if (zone < p.obstacles.size())
      for (const eng::ref<eng::object>& o : p.obstacles[zone].GO)
        if (const eng::object* ob = o.try_get(); ob && !ob->active_self()) any_idle = true;
    p.obstacle_skip = !any_idle;
    N = std::min(N, 4);
  }
  int K = p.obstacle_skip ? -1 : eng::random::range(0, 4);
  if (N <= 0) return;
  const int first = 4 * mod;
  // A level above the eight slots lays the slots there are, never past them.
  const int last = std::min(first + N, static_cast<int>(wall_slots.size()));
  for (int s = first; s < last; ++s, --K) {
    const slot& sl = wall_slots[static_cast<std::size_t>(s)];
    const float u = eng::random::range(-0.5f, 0.5f);
    const float v = eng::random::range(-0.5f, 0.5f);
    const vec3 jitter(u, 0, v);
    const vec3 pt = tovik::way_V3_wall_V3(1, vec3(sl.x, 0, sl.z * p.walls_invert) + jitter);
    if (!(pt.x > 0 && pt.x + 0.5f > lv->ground_build_x + lv->walls_from &&
          pt.x - 0.5f < lv->ground_build_x + lv->walls_to))
      continue;
    if (K == 0 && std::abs(pt.z) < lv->water_border_new - 0.5f)
      add_obstacle(p, pt);
    else
      add_wall(p, pt);
  }
}

eng::object* road_dressing::add_wall(pool& p, vec3 point) {
  const int i = pool::ring_next(p.cur_wall, static_cast<int>(p.walls.size()));
  if (i < 0) return nullptr;
  eng::object* w = p.walls[static_cast<std::size_t>(i)].try_get();
  if (!w) return nullptr;
  // A standing wall: its collapse off and at its start. Switched on without first off: a wall still
  // standing elsewhere is just moved.
  if (walls_crash* wc = w->get_component<walls_crash>()) {
    wc->set_enabled(false);
    wc->crash = 1;
  }
  w->set_active(true);
  w->transform.set_euler_angles(vec3(0, 90.0f * static_cast<float>(eng::random::range(0, 3)), 0));
  w->transform.set_position(point);
  w->transform.set_local_scale(wall_scale);
  set_colliders(*w, true);
  if (eng::object* debris = child(*w, 0)) debris->set_active(false);
  if (eng::object* refl = child(*w, 1)) refl->transform.set_position(point - 110.0f * view_back());
  return w;
}

eng::object* road_dressing::add_obstacle(pool& p, vec3 point) {
  const levels* lv = S::LVLS.try_get();
  const std::size_t zone = lv ? static_cast<std::size_t>(lv->cur_zone_Ground_Mat) : 0;
  if (zone >= p.obstacles.size()) return nullptr;
  for (const eng::ref<eng::object>& r : p.obstacles[zone].GO) {
    eng::object* o = r.try_get();
    if (!o || o->active_self()) continue;
    o->transform.set_position(point);
    pool::off_on(o);
    return o;
  }
  return nullptr;
}

// ---- area operations ----

void road_dressing::crash_walls_point(pool& p, vec3 point, float range) {
  // Parked or not: a collapse in progress is left alone (enabling it again does nothing).
  for (const eng::ref<eng::object>& r : p.walls) {
    eng::object* w = r.try_get();
    if (!w || eng::mathf::distance(w->transform.position(), point) >= range) continue;
    if (walls_crash* wc = w->get_component<walls_crash>()) wc->set_enabled(true);
  }
}

void road_dressing::throw_garbage(pool& p, vec3 point, eng::color c) {
  if (!p.garbage) return;
  static int thrown = 0;
  static const int tint = eng::shader::property_to_id("_TintColor");
  for (int i = 0; i < garbage_pieces; ++i, ++thrown) {
    // Round the wall, a quarter turn apart and a little off each time; some higher, some farther.
    const float a =
        (90.0f * static_cast<float>(i) + 37.0f * static_cast<float>(thrown % 10)) * eng::mathf::deg2rad;
    const float k = static_cast<float>((thrown * 7) % 5) / 4;
    eng::object* o = eng::instantiate(*p.garbage, point + vec3(0, 0.5f, 0));
    garbage* g = o ? o->get_component<garbage>() : nullptr;
    if (!g) continue;
    g->life = 0.99f;
    g->veloc = vec3(std::cos(a) * (2 + 2 * k), 7 + 3 * (1 - k), std::sin(a) * (2 + 2 * k));
    g->ang = (i % 2 == 0 ? 1.0f : -1.0f) * (300 + 200 * k);
    // Neutral grey, which the blink keeps: the wall's colour rides on the shard's own colour, doubled.
    if (o->transform.child_count() > 0)
      if (auto* r = o->transform.child(0)->game_object().get_component<eng::renderer>()) {
        r->material().set_color(eng::color(2 * c.r, 2 * c.g, 2 * c.b, 1));
        r->material().set_color(tint, eng::color(0.5f, 0.5f, 0.5f, 1));
      }
  }
}

void road_dressing::crash_ene_point(vec3 point, float range) {
  // Dead enemies in range are hit again: a kill at a point tests no life.
  npc_life::kill_near(point, range, npc_life::blow::away);
}

}  // namespace game
