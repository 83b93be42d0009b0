#include "content/templates/missions/tavern_looks.h"

#include <array>
#include <memory>
#include <string>

#include "content/templates/combat/combat_looks.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/texture2d.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/missions/mt04_tribuna.h"
#include "game/road/pool.h"
#include "game/vehicles/accel.h"

namespace content {
namespace {

using eng::color;
using eng::mesh_builder;
using eng::primitives;
using eng::vec3;

const color wood = color::hex(0x8a5a36), wood_dark = color::hex(0x5a3a22), roof = color::hex(0x7a2e22),
            stone = color::hex(0x8a8680), glow = color::hex(0xffd060), hay = color::hex(0xd8b850);

void part(mesh_builder& b, std::shared_ptr<eng::mesh> m, vec3 at, color c, vec3 euler = vec3(0),
          vec3 s = vec3(1)) {
  b.add(*m, mesh_builder::trs(at, euler, s), c);
}

std::shared_ptr<eng::mesh> inn_mesh() {
  mesh_builder b;
  b.set_flat_shading(true);
  // Stone ground floor, timber upper floor, a steep pyramid roof with a chimney.
  part(b, primitives::box({7, 2, 5}), {0, 1, 0}, stone);
  part(b, primitives::box({7.4f, 1.8f, 5.4f}), {0, 2.9f, 0}, wood);
  part(b, primitives::cone(5.3f, 2.6f, 4), {0, 5.1f, 0}, roof, {0, 45, 0}, {1, 1, 0.78f});
  part(b, primitives::box({0.7f, 2, 0.7f}), {2, 5.4f, 1}, stone);
  // The door and the lit windows face the road (-z).
  part(b, primitives::box({1.3f, 1.7f, 0.1f}), {0, 0.85f, -2.52f}, wood_dark);
  for (float x : {-2.4f, 2.4f}) part(b, primitives::box({1, 0.8f, 0.1f}), {x, 1.2f, -2.52f}, glow);
  for (float x : {-2.4f, 0.0f, 2.4f}) part(b, primitives::box({1, 0.7f, 0.1f}), {x, 3.0f, -2.72f}, glow);
  // Timber beams across the upper floor.
  for (float x : {-3.6f, -1.2f, 1.2f, 3.6f})
    part(b, primitives::box({0.2f, 1.8f, 0.12f}), {x, 2.9f, -2.74f}, wood_dark);
  // The hanging sign's bracket (the sign swings from it: tavern_sign), and barrels by the door.
  part(b, primitives::box({0.12f, 0.12f, 1.4f}), {-1.2f, 2.1f, -3.2f}, wood_dark);
  for (float x : {1.6f, 2.4f})
    part(b, primitives::cylinder(0.38f, 0.9f, 10), {x, 0.45f, -3.1f}, color::hex(0x7a4a28));
  part(b, primitives::cylinder(0.38f, 0.9f, 10), {2.0f, 1.35f, -3.1f}, color::hex(0x6a3e22));
  return b.build("tavern_inn");
}

std::shared_ptr<eng::mesh> yard_mesh() {
  mesh_builder b;
  b.set_flat_shading(true);
  // A hay wagon, bales and a fence along the far side of the road.
  part(b, primitives::box({3, 0.9f, 1.6f}), {0, 1.0f, 0}, wood);
  for (float x : {-1.0f, 1.0f})
    for (float z : {-0.85f, 0.85f})
      part(b, primitives::cylinder(0.5f, 0.12f, 12), {x, 0.5f, z}, wood_dark, {90, 0, 0});
  part(b, primitives::box({2.6f, 0.7f, 1.3f}), {0, 1.8f, 0}, hay);
  part(b, primitives::box({1.6f, 0.1f, 0.1f}), {-2.2f, 0.8f, 0}, wood_dark);
  for (float x : {3.2f, 4.6f}) part(b, primitives::box({1.1f, 0.7f, 0.8f}), {x, 0.35f, 0.4f}, hay);
  part(b, primitives::box({1.1f, 0.7f, 0.8f}), {3.9f, 1.05f, 0.4f}, hay);
  for (int i = 0; i < 9; ++i) {
    const float x = -9 + 2.0f * static_cast<float>(i);
    part(b, primitives::box({0.18f, 1.1f, 0.18f}), {x, 0.55f, 2.2f}, wood_dark);
    part(b, primitives::box({2.0f, 0.12f, 0.08f}), {x + 1, 0.85f, 2.2f}, wood);
    part(b, primitives::box({2.0f, 0.12f, 0.08f}), {x + 1, 0.45f, 2.2f}, wood);
  }
  // A lantern post at the yard's gate.
  part(b, primitives::cylinder(0.08f, 2.6f, 6), {-4, 1.3f, 0.6f}, wood_dark);
  part(b, primitives::box({0.35f, 0.4f, 0.35f}), {-4, 2.6f, 0.6f}, glow);
  return b.build("tavern_yard");
}

// The sign on its two chains, drawn from its hook: the board across the bracket with the inn's emblem.
std::shared_ptr<eng::mesh> sign_mesh() {
  mesh_builder b;
  b.set_flat_shading(true);
  for (float z : {-0.3f, 0.3f}) part(b, primitives::box({0.03f, 0.16f, 0.03f}), {0, -0.08f, z}, wood_dark);
  part(b, primitives::box({0.9f, 0.6f, 0.08f}), {0, -0.46f, 0}, color::hex(0xc89040), {0, 90, 0});
  part(b, primitives::sphere(0.22f, 8, 4), {0, -0.46f, -0.08f}, color::hex(0xe8e0c8));
  return b.build("tavern_sign");
}

eng::object* prop(const std::string& name, eng::object* parent, std::shared_ptr<eng::mesh> m, vec3 at) {
  eng::object* o = eng::scene::create_object(name, parent);
  add_look(*o, std::move(m));
  o->transform.set_local_position(at);
  return o;
}

// The sign hangs under the bracket's end and sways with the device's tilt (accel): the hook turns about
// the upright, its first child, the sign, rolls about the bracket. It rests while the device is still.
void build_tavern_sign(eng::object& inn) {
  static const auto sign = sign_mesh();
  eng::object* hook = eng::scene::create_object("tavern_sign", &inn);
  hook->transform.set_local_position(vec3(-1.2f, 2.04f, -3.7f));
  eng::object* swing = eng::scene::create_object("swing", hook);
  prop("board", swing, sign, vec3(0));
  hook->add_component<game::accel>();
}

eng::object* parked(const std::string& name, eng::object* parent) {
  eng::object* o = eng::scene::create_object(name, parent);
  o->transform.set_position(game::pool::park_road);
  o->set_active(false);
  return o;
}

void see_through(eng::object& o, color tint) {
  auto m = std::make_shared<eng::material>("transparent");
  m->set_color("_TintColor", tint);
  if (auto* r = o.get_component<eng::mesh_renderer>()) r->set_shared_material(m);
}

// The stand's crowd: one object per supporter at (x, 0, 0) on the stand, its figure drawn at its tier, so
// that a jump is a plain rise of the object. The figures share a strip whose second frame is the
// cheering one, brighter, shown while a supporter is in the air.
void build_supporters(eng::object& stand, game::mt04_tribuna& crowd) {
  static const std::array<color, 5> shirts = {color::hex(0xe05040), color::hex(0x4080e0),
                                              color::hex(0xe0c040), color::hex(0x50b060),
                                              color::hex(0xc060c0)};
  static const auto strip = [] {
    auto t = std::make_shared<eng::texture2d>(6, 1);
    t->set_filter_mode(eng::filter_mode::point);
    for (int i = 0; i < 6; ++i) t->set_pixel(i, 0, i == 1 ? color(1, 1, 0.8f) : color(0.72f, 0.72f, 0.72f));
    t->apply();
    return t;
  }();
  for (int t = 0; t < 3; ++t)
    for (int k = 0; k < 7; ++k) {
      const float y = 0.4f + 0.6f * static_cast<float>(t), z = -7.0f - 1.0f * static_cast<float>(t);
      const float x = -3 + static_cast<float>(k);
      const color shirt = shirts[static_cast<std::size_t>(k * 3 + t * 5) % shirts.size()];
      mesh_builder b;
      b.set_flat_shading(true);
      part(b, primitives::capsule(0.2f, 0.7f, 6, 2), {0, y + 0.75f, z}, shirt);
      part(b, primitives::sphere(0.16f, 6, 4), {0, y + 1.25f, z}, color::hex(0xf0c8a0));
      // Arms up, as a crowd waves.
      for (float s : {-1.0f, 1.0f})
        part(b, primitives::box({0.08f, 0.45f, 0.08f}), {0.22f * s, y + 1.2f, z}, shirt, {0, 0, -20 * s});
      eng::object* o = eng::scene::create_object("supporter", &stand);
      o->transform.set_local_position(vec3(x, 0, 0));
      auto* r = o->add_component<eng::mesh_renderer>();
      r->set_mesh(b.build("supporter"));
      auto m = std::make_shared<eng::material>("lit");
      m->set_texture("_MainTex", strip);
      m->set_texture_scale("_MainTex", eng::vec2(1.0f / 6, 1));
      r->set_shared_material(m);
      crowd.supporters.push_back({o, r, 0});
    }
}

}  // namespace

void build_tavern_house(eng::object& mission_root) {
  static const auto inn = inn_mesh();
  static const auto yard = yard_mesh();
  build_tavern_sign(*prop("tavern_inn", &mission_root, inn, vec3(4, 0, 10)));
  prop("tavern_yard", &mission_root, yard, vec3(3, 0, -9.5f));
}

void build_tavern_props(game::pool& p) {
  eng::object* root = &p.game_object();
  {
    // The race start line: a chequered band across the road.
    mesh_builder b;
    b.set_flat_shading(true);
    for (int i = 0; i < 18; ++i)
      for (int j = 0; j < 2; ++j)
        part(b, primitives::box({0.5f, 0.02f, 0.5f}),
             {0.5f * static_cast<float>(j), 0.02f, -4.25f + 0.5f * static_cast<float>(i)},
             (i + j) % 2 ? color::hex(0x101010) : color::hex(0xf0f0f0));
    for (float z : {-5.0f, 5.0f})
      part(b, primitives::cylinder(0.1f, 3.2f, 6), {0.25f, 1.6f, z}, color::hex(0xd0d0d0));
    part(b, primitives::box({0.3f, 0.6f, 10}), {0.25f, 3.2f, 0}, color::hex(0xd02020));
    eng::object* line = parked("race_start_line", root);
    add_look(*line, b.build("race_start_line"));
    p.race_start_line = line;
  }
  {
    // The race stand beside the road: three tiers of benches under a striped awning, and its crowd.
    mesh_builder b;
    b.set_flat_shading(true);
    for (int t = 0; t < 3; ++t) {
      const float y = 0.4f + 0.6f * static_cast<float>(t), z = -7.0f - 1.0f * static_cast<float>(t);
      part(b, primitives::box({8, 0.8f + 0.6f * static_cast<float>(t), 1}), {0, y * 0.5f + 0.2f, z}, wood);
    }
    for (int k = 0; k < 8; ++k)
      part(b, primitives::box({1, 0.1f, 3.6f}), {-3.5f + static_cast<float>(k), 3.4f, -8.0f},
           k % 2 ? color::hex(0xf0f0f0) : color::hex(0xd03030), {-10, 0, 0});
    eng::object* stand = parked("tribune", root);
    add_look(*stand, b.build("tribune"));
    auto* crowd = stand->add_component<game::mt04_tribuna>();
    build_supporters(*stand, *crowd);
    p.tribune = stand;
    p.mt_tribune = crowd;
  }
  {
    // The guide's plane passing overhead, seen only as its shadow.
    mesh_builder b;
    part(b, primitives::box({3.2f, 0.01f, 0.5f}), {0, 0.03f, 0}, color::hex(0x000000));
    part(b, primitives::box({0.6f, 0.01f, 4.2f}), {0.4f, 0.03f, 0}, color::hex(0x000000));
    part(b, primitives::box({0.4f, 0.01f, 1.4f}), {-1.4f, 0.03f, 0}, color::hex(0x000000));
    eng::object* shadow = parked("plane_shadow", root);
    add_look(*shadow, b.build("plane_shadow"));
    see_through(*shadow, color(0, 0, 0, 0.35f));
    p.plane_shadow = shadow;
  }
  {
    // The first run's grave the intro's bombardment breaks open, its glowing screen and its broken state.
    eng::object* grave = parked("help_BM_grave", root);
    grave->transform.set_position(vec3(8, 0, 1));
    mesh_builder b;
    b.set_flat_shading(true);
    part(b, primitives::box({1.4f, 0.3f, 2.4f}), {0, 0.15f, 0}, stone);
    part(b, primitives::box({0.3f, 1.6f, 1.2f}), {0.6f, 0.9f, 0}, stone);
    part(b, primitives::box({0.3f, 0.3f, 0.9f}), {0.6f, 1.4f, 0}, stone);
    add_look(*grave, b.build("help_BM_grave"));
    eng::object* screen = prop("screen", grave, primitives::box({1.2f, 0.05f, 2.2f}), vec3(0, 0.32f, 0));
    see_through(*screen, color(0, 0, 0, 1));
    p.help_BM_grave_screen = screen->get_component<eng::mesh_renderer>();
    mesh_builder d;
    d.set_flat_shading(true);
    for (int i = 0; i < 5; ++i)
      part(d, primitives::box({0.5f, 0.3f, 0.4f}),
           {-0.8f + 0.4f * static_cast<float>(i), 0.15f, -1 + 0.5f * static_cast<float>(i % 3)}, stone,
           {0, 30.0f * static_cast<float>(i), 15});
    eng::object* dead = parked("help_BM_grave_dead", root);
    dead->transform.set_position(vec3(8, 0, 1));
    add_look(*dead, d.build("help_BM_grave_dead"));
    p.help_BM_grave_dead = dead;
    p.help_BM_grave = grave;
  }
}

}  // namespace content
