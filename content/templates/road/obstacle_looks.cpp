#include "content/templates/road/obstacle_looks.h"

// Index: helpers / tree / sand basket / fish / lava hole / ice spike / the sets / meteors

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "content/templates/combat/combat_looks.h"
#include "content/templates/missions/lava_looks.h"
#include "engine/anim/anim_curve.h"
#include "engine/core/mathf.h"
#include "engine/fx/particle_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/texture2d.h"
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

// A radial texture painted once: alpha by the distance from the centre (0 at the centre, 1 at the edge).
template <class F>
std::shared_ptr<eng::texture2d> radial(F alpha_at) {
  constexpr int n = 64;
  auto tex = std::make_shared<eng::texture2d>(n, n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f) / n * 2 - 1,
                  dy = (static_cast<float>(y) + 0.5f) / n * 2 - 1;
      tex->set_pixel(x, y, color(1, 1, 1, std::clamp(alpha_at(std::sqrt(dx * dx + dy * dy)), 0.0f, 1.0f)));
    }
  tex->apply();
  return tex;
}

std::shared_ptr<eng::material> particle_mat(const char* shader, std::shared_ptr<eng::texture2d> tex) {
  auto m = std::make_shared<eng::material>(shader);
  m->set_main_texture(std::move(tex));
  return m;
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

// ---- fish ----

// Nose along +x, back up +y, about 1.3 long.
std::shared_ptr<eng::mesh> fish_body_mesh(float length) {
  mesh_builder b;
  b.set_flat_shading(true);
  const color back = color::hex(0x3f6f86), belly = color::hex(0xb9d3d6);
  b.add(*primitives::sphere(0.5f, 10, 6), mesh_builder::trs({0, 0, 0}, vec3(0), {length, 0.42f, 0.3f}), back);
  b.add(*primitives::sphere(0.4f, 8, 4),
        mesh_builder::trs({0.05f, -0.06f, 0}, vec3(0), {length * 0.9f, 0.3f, 0.25f}), belly);
  b.add(*primitives::cone(0.12f, 0.35f, 4), mesh_builder::trs({-0.05f, 0.28f, 0}, {0, 0, -20}, {1, 1, 0.3f}),
        color::hex(0x2c5466));
  for (float z : {-0.14f, 0.14f})
    b.add(*primitives::sphere(0.05f, 6, 3), mesh_builder::trs({0.42f * length, 0.06f, z}),
          color::hex(0x101010));
  return b.build("fish_body");
}

std::shared_ptr<eng::mesh> fish_tail_mesh() {
  mesh_builder b;
  b.set_flat_shading(true);
  b.add(*primitives::cone(0.28f, 0.4f, 4), mesh_builder::trs({-0.2f, 0, 0}, {0, 0, 90}, {1, 1, 0.25f}),
        color::hex(0x2c5466));
  return b.build("fish_tail");
}

std::shared_ptr<eng::mesh> fish_jaw_mesh() {
  mesh_builder b;
  b.set_flat_shading(true);
  b.add(*primitives::wedge(vec3(0.22f, 0.08f, 0.3f)), mesh_builder::trs({0.12f, -0.04f, 0}, {0, 90, 0}),
        color::hex(0xc86060));
  return b.build("fish_jaw");
}

// A look made nose along +x under a node that the fish turns by (0, 270 + f, 180): it faces the root's +x
// at f 0, back up.
eng::object* fish_look(eng::object* parent, std::shared_ptr<eng::mesh> m) {
  eng::object* look = node("look", parent, true);
  look->transform.set_local_rotation(glm::inverse(eng::mathf::euler(0, 270, 180)));
  add_look(*look, std::move(m));
  return look;
}

eng::object* build_fish(eng::object* parent) {
  eng::object* o = node("obst_fish", parent, false);
  auto* f = o->add_component<game::obst_fish>();
  // The swimmer rides just under the surface, only its back fin and top breaking the water.
  eng::object* swim = node("fish_swim", o, false);
  eng::object* body = node("body", swim, true);
  body->transform.set_local_position({0, -0.12f, 0});
  add_look(*body, fish_body_mesh(1.2f));
  eng::object* tail = node("fish_swim_tail", body, true);
  tail->transform.set_local_position({-0.55f, 0, 0});
  add_look(*tail, fish_tail_mesh());
  // The leaper: a pivot that rises and pitches, the fish turned across the road under it.
  eng::object* root = node("fish_jump_root", o, true);
  eng::object* jump = node("fish_jump", root, false);
  fish_look(jump, fish_body_mesh(1.4f));
  eng::object* jump_tail = node("tail", jump, true);
  jump_tail->transform.set_local_position(glm::inverse(eng::mathf::euler(0, 270, 180)) * vec3(-0.65f, 0, 0));
  fish_look(jump_tail, fish_tail_mesh());
  eng::object* jaw = node("fish_jump_jaw", jump, true);
  jaw->transform.set_local_position(glm::inverse(eng::mathf::euler(0, 270, 180)) * vec3(0.5f, -0.05f, 0));
  fish_look(jaw, fish_jaw_mesh());
  // Lying on the water (this obstacle is not turned like the tree): it grows as the fish rises.
  eng::object* shadow = node("shadow", o, true);
  mesh_builder sb;
  sb.add(*primitives::cylinder(0.25f, 0.01f, 12), mesh_builder::trs({0, 0.02f, 0}),
         color(0.08f, 0.14f, 0.2f, 1));
  add_look(*shadow, sb.build("fish_shadow"));
  f->fish_swim = swim;
  f->fish_swim_tail = tail;
  f->fish_jump_root = root;
  f->fish_jump = jump;
  f->fish_jump_jaw = jaw;
  f->shadow = shadow;
  // It closes in from 6 behind, slowing as it nears; the leap peaks at about 1.2 and comes down nose first.
  f->fish_swim_pos = anim_curve::from_points({{0, 6}, {0.6f, 2}, {1, 0}});
  f->fish_jump_pos = anim_curve::from_points({{0, -0.4f}, {0.45f, 1.6f}, {1, -0.4f}});
  f->fish_jump_ang = anim_curve::from_points({{0, 65}, {0.5f, 0}, {1, -70}});
  f->fish_jump_jaw_ang = anim_curve::from_points({{0, 0}, {0.3f, 35}, {0.6f, 35}, {1, 0}});
  return o;
}

// ---- lava hole ----

std::shared_ptr<eng::mesh> crack_mesh() {
  mesh_builder b;
  b.set_flat_shading(true);
  b.add(*primitives::cylinder(1.0f, 0.03f, 9), mesh_builder::trs({0, 0.015f, 0}), color::hex(0x241410));
  for (int i = 0; i < 5; ++i) {
    const float a = 72.0f * static_cast<float>(i) + 10.0f;
    b.add(*primitives::box(vec3(0.9f, 0.04f, 0.12f)),
          mesh_builder::trs({0.95f * eng::mathf::cos(a), 0.02f, 0.95f * eng::mathf::sin(a)}, {0, -a, 0}),
          color::hex(0x1a0c08));
  }
  return b.build("lava_crack");
}

std::shared_ptr<eng::mesh> lava_mesh() {
  mesh_builder b;
  b.add(*primitives::cylinder(0.92f, 0.02f, 12), mesh_builder::trs({0, 0.04f, 0}), color::hex(0xff6a10));
  b.add(*primitives::cylinder(0.55f, 0.02f, 10), mesh_builder::trs({0, 0.05f, 0}), color::hex(0xffc030));
  return b.build("lava_pool");
}

eng::object* build_lava_hole(eng::object* parent) {
  eng::object* o = node("obst_hell", parent, false);
  auto* h = o->add_component<game::obst_hell>();
  // A dark scorched crack until the hero nears; it then splits open onto glowing lava throwing embers.
  eng::object* root = node("root", o, true);
  add_look(*root, crack_mesh());
  eng::object* lava = node("lava", root, false);
  auto* r = lava->add_component<eng::mesh_renderer>();
  r->set_mesh(lava_mesh());
  static const auto glow = lava_glow_material();  // pulses with the lava mission's flow
  r->set_shared_material(glow);
  auto* embers = add_burst_system(*lava, color::hex(0xffa030), 0.25f, 3, 0.9f, 30);
  embers->play_on_awake = true;
  embers->bursts.push_back({0, 24});
  embers->shape.radius = 0.6f;
  embers->gravity_modifier = 0.4f;
  embers->start_color = eng::min_max_color(color::hex(0xffd060), color::hex(0xff4010));
  embers->set_shared_material(particle_mat("additive", radial([](float r) { return 1.5f * (1 - r); })));
  h->root = root;
  h->lava = lava;
  return o;
}

// ---- ice spike ----

// A shard standing along +z (the pieces are turned 270 about x), its centre at its origin.
std::shared_ptr<eng::mesh> shard_mesh(float r, float h, color c) {
  mesh_builder b;
  b.set_flat_shading(true);
  b.add(*primitives::cone(r, h, 5), mesh_builder::trs({0, 0, 0}, {90, 0, 0}), c);
  return b.build("ice_shard");
}

std::shared_ptr<eng::mesh> ice_sheen_mesh() {
  mesh_builder b;
  b.add(*primitives::cylinder(1.1f, 0.01f, 10), mesh_builder::trs({0, 0.012f, 0}),
        color(0.75f, 0.9f, 1, 0.5f));
  return b.build("ice_sheen");
}

eng::object* build_ice_spike(eng::object* parent) {
  eng::object* o = node("obst_ice", parent, false);
  auto* k = o->add_component<game::obst_ice>();
  eng::object* root = node("root", o, false);
  // A tall central spike with four smaller ones leaning out, each a piece the shatter throws.
  struct shard {
    vec3 at;
    float r, h;
    color c;
  };
  const shard shards[] = {
      {{0, 1.0f, 0}, 0.42f, 2.0f, color::hex(0xbfe8ff)},
      {{0.45f, 0.5f, 0.2f}, 0.25f, 1.0f, color::hex(0x9fd8f8)},
      {{-0.4f, 0.45f, 0.3f}, 0.22f, 0.9f, color::hex(0xd8f4ff)},
      {{0.1f, 0.55f, -0.45f}, 0.24f, 1.1f, color::hex(0xa8dcf8)},
      {{-0.3f, 0.4f, -0.35f}, 0.2f, 0.8f, color::hex(0xc8ecff)},
  };
  for (const shard& s : shards) {
    eng::object* g = node("piece", root, true);
    g->layer = 2;  // casts (the thrown rider's ground probes) look through flying ice
    g->transform.set_local_position(s.at);
    g->transform.set_local_euler_angles(vec3(270, 0, 0));
    add_look(*g, shard_mesh(s.r, s.h, s.c));
    auto* sc = g->add_component<eng::sphere_collider>();
    sc->set_radius(s.r);
    auto* rb = g->add_component<eng::rigidbody>();
    rb->set_mass(0.5f);
    rb->set_is_kinematic(true);
    eng::object* refl = node("reflection", root, true);
    k->prts.push_back({g, rb, refl, s.at});
  }
  eng::object* sheen = node("reflect", o, true);
  auto* sr = sheen->add_component<eng::mesh_renderer>();
  sr->set_mesh(ice_sheen_mesh());
  sr->set_shared_material(std::make_shared<eng::material>("transparent"));
  k->root = root;
  k->reflect = sheen;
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
    p.obstacles[static_cast<std::size_t>(zt::river)].GO.push_back(build_fish(root));
    p.obstacles[static_cast<std::size_t>(zt::hell)].GO.push_back(build_lava_hole(root));
    p.obstacles[static_cast<std::size_t>(zt::ice)].GO.push_back(build_ice_spike(root));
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
  // A white-hot core in a fiery glow.
  ps->set_shared_material(particle_mat("additive", radial([](float r) {
                                         const float d = std::max(0.0f, 1 - r);
                                         return 1.6f * d * d;
                                       })));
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
  // A warning ring with a faint fill where the meteor will strike.
  ts->set_shared_material(particle_mat(
      "transparent", radial([](float r) { return std::max(0.25f * (1 - r), 1 - 8 * std::abs(r - 0.8f)); })));
  p.meteors_target = ts;
}

}  // namespace content
