#include "content/templates/road/obstacle_looks.h"

// Index: helpers / tree / sand basket / the sets / meteors

#include <memory>
#include <string>

#include "content/templates/combat/combat_looks.h"
#include "engine/anim/anim_curve.h"
#include "engine/core/mathf.h"
#include "engine/fx/particle_system.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/primitives.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/combat/meteor.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/road/zone_obstacles.h"

namespace content {
namespace {

using eng::anim_curve;
using eng::color;
using eng::mesh_builder;
using eng::primitives;
using eng::vec3;

eng::object* node(const std::string& name, eng::object* parent, bool on) {
  eng::object* o = eng::scene::create_object(name, parent);
  if (!parent) o->transform.set_position(game::pool::park_road);
  o->set_active(on);
  return o;
}

// ---- tree ----

// Standing along +z: the obstacle object turns it up with its 270 degrees about x.
std::shared_ptr<eng::mesh> tree_mesh() {
  mesh_builder b;
  b.set_flat_shading(true);
  const vec3 up(90, 0, 0);
  b.add(*primitives::cylinder(0.22f, 1.4f, 7), mesh_builder::trs({0, 0, 0.7f}, up), color::hex(0x6a4a2a));
  b.add(*primitives::cone(1.0f, 1.5f, 8), mesh_builder::trs({0, 0, 1.5f}, up), color::hex(0x2f6b2a));
  b.add(*primitives::cone(0.8f, 1.3f, 8), mesh_builder::trs({0, 0, 2.2f}, up), color::hex(0x3a7d32));
  b.add(*primitives::cone(0.55f, 1.1f, 8), mesh_builder::trs({0, 0, 2.9f}, up), color::hex(0x4a9140));
  return b.build();
}

std::shared_ptr<eng::mesh> blob_shadow(float r) {
  mesh_builder b;
  b.add(*primitives::cylinder(r, 0.02f, 12), mesh_builder::trs({0, 0, 0}, {90, 0, 0}),
        color(0.1f, 0.12f, 0.08f, 1));
  return b.build();
}

eng::object* build_tree(eng::object* parent) {
  eng::object* o = node("obst_tree", parent, false);
  auto* t = o->add_component<game::obst_tree>();
  eng::object* root = node("root", o, true);
  eng::object* mesh = node("mesh", root, true);
  add_look(*mesh, tree_mesh());
  eng::object* shadow = node("shadow", o, true);
  add_look(*shadow, blob_shadow(1.0f));
  t->root = root;
  t->mesh = mesh;
  t->shadow = shadow;
  // A hard lean toward the hit, a swing back past upright, settling.
  t->AC = anim_curve::from_points({{0, 0}, {0.25f, -4}, {0.5f, 6}, {0.75f, -14}, {0.9f, 22}, {1, 0}});
  return o;
}

// ---- sand basket ----

std::shared_ptr<eng::mesh> basket_mesh() {
  mesh_builder b;
  b.set_flat_shading(true);
  b.add(*primitives::cylinder(0.35f, 0.45f, 10), mesh_builder::trs({0, 0.22f, 0}), color::hex(0xb8863b));
  b.add(*primitives::torus(0.36f, 0.05f, 10, 4), mesh_builder::trs({0, 0.45f, 0}), color::hex(0x8a5a24));
  b.add(*primitives::sphere(0.3f, 8, 4), mesh_builder::trs({0, 0.42f, 0}, vec3(0), {1, 0.4f, 1}),
        color::hex(0xe2c27a));
  return b.build();
}

// A castle of sand: a keep and four turrets.
std::shared_ptr<eng::mesh> tower_mesh() {
  mesh_builder b;
  b.set_flat_shading(true);
  const color sand = color::hex(0xd8b46a), dark = color::hex(0xc29c54);
  b.add(*primitives::cylinder(0.45f, 0.8f, 8), mesh_builder::trs({0, 0.4f, 0}), sand);
  b.add(*primitives::cone(0.5f, 0.5f, 8), mesh_builder::trs({0, 1.05f, 0}), dark);
  for (int i = 0; i < 4; ++i) {
    const float a = 45.0f + 90.0f * static_cast<float>(i);
    const vec3 at(0.5f * eng::mathf::sin(a), 0, 0.5f * eng::mathf::cos(a));
    b.add(*primitives::cylinder(0.16f, 0.6f, 6), mesh_builder::trs(at + vec3(0, 0.3f, 0)), sand);
    b.add(*primitives::cone(0.2f, 0.3f, 6), mesh_builder::trs(at + vec3(0, 0.75f, 0)), dark);
  }
  return b.build();
}

// A look made standing on y, under an object whose z is up (the obstacle's 270 degrees about x).
void upright_look(eng::object* parent, std::shared_ptr<eng::mesh> m) {
  eng::object* look = node("look", parent, true);
  look->transform.set_local_euler_angles(vec3(90, 0, 0));
  add_look(*look, std::move(m));
}

eng::object* build_basket(eng::object* parent) {
  eng::object* o = node("obst_basket", parent, false);
  // Turned like the tree: the basket's and the tower's z is up, the tower's height its third scale.
  o->transform.set_euler_angles(vec3(270, 0, 0));
  auto* k = o->add_component<game::obst_basket>();
  eng::object* basket = node("basket", o, true);
  upright_look(basket, basket_mesh());
  eng::object* tower = node("sand_tower", o, false);
  upright_look(tower, tower_mesh());
  eng::object* crash = node("crash", o, false);
  auto* dust = add_burst_system(*crash, color::hex(0xe0c080), 0.6f, 3, 0.8f, 24);
  dust->play_on_awake = true;
  dust->bursts.push_back({0, 20});
  k->basket = basket;
  k->sand_tower = tower;
  k->crash = crash;
  // The kicked basket arcs up and drops back to the road; the tower overshoots as it rises.
  k->basket_y = anim_curve::from_points({{0, 0.3f}, {0.5f, 2.2f}, {1, 0.2f}});
  k->tower_sc_X = anim_curve::from_points({{0, 0.2f}, {0.6f, 1.25f}, {1, 1}});
  k->tower_sc_Y = anim_curve::from_points({{0, 0}, {0.7f, 1.35f}, {1, 1}});
  return o;
}

}  // namespace

// ---- the sets ----

void build_zone_obstacles(game::pool& p, int per_zone) {
  using zt = game::levels::zones_types;
  eng::object* root = &p.game_object();
  // Beside what the sets already hold (the oil slicks).
  const std::size_t zones = static_cast<std::size_t>(zt::air) + 1;
  if (p.obstacles.size() < zones) p.obstacles.resize(zones);
  for (int i = 0; i < per_zone; ++i) {
    p.obstacles[static_cast<std::size_t>(zt::forest)].GO.push_back(build_tree(root));
    p.obstacles[static_cast<std::size_t>(zt::desert)].GO.push_back(build_basket(root));
  }
}

// ---- meteors ----

void build_meteors(game::pool& p) {
  eng::object* root = &p.game_object();
  // Emitted 30 above the target with no speed: gravity brings each down in 1.5 s, as its remaining
  // lifetime passes 1 (a lifetime of 2.5 s), when the meteor component lands it.
  eng::object* m = node("meteors", root, false);
  auto* ps = add_burst_system(*m, color::hex(0xff7a20), 1.6f, 0, 2.5f, 16);
  ps->start_speed = eng::min_max(0);
  ps->start_size = eng::min_max(1.3f, 1.7f);
  ps->start_lifetime = eng::min_max(2.5f);
  ps->start_color = eng::min_max_color(color::hex(0xffd040), color::hex(0xff4a10));
  ps->gravity_modifier = 60.0f / (9.81f * 1.5f * 1.5f);
  ps->shape.type = eng::emitter_type::point;
  auto* mt = m->add_component<game::meteor>();
  mt->PS = ps;
  p.meteors = ps;
  // The marker: a red glow on the target, standing until the meteor comes down.
  eng::object* t = node("meteors_target", root, false);
  auto* ts = add_burst_system(*t, color::hex(0xff2a10), 2.2f, 0, 1.5f, 16);
  ts->start_speed = eng::min_max(0);
  ts->start_size = eng::min_max(2.2f);
  ts->start_lifetime = eng::min_max(1.5f);
  ts->gravity_modifier = 0;
  ts->shape.type = eng::emitter_type::point;
  ts->size_over_lifetime = anim_curve::from_points({{0, 0.4f}, {0.8f, 1}, {1, 0.6f}});
  p.meteors_target = ts;
}

}  // namespace content
