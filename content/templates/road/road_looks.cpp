#include "content/templates/road/road_looks.h"

// Index: helpers / zone palette / ground strip / edge decals / crash walls / filling a pool

#include <cmath>
#include <cstdint>
#include <vector>

#include "content/templates/build_parts.h"
#include "content/templates/combat/combat_looks.h"
#include "content/templates/road/roadside_looks.h"
#include "engine/core/mathf.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/scene/object.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "game/road/autoscrooll.h"
#include "game/road/border_wave.h"
#include "game/road/garbage.h"
#include "game/road/ice_scroll.h"
#include "game/road/pool.h"
#include "game/road/walls_crash.h"

namespace content {
namespace {

using eng::color;
using eng::mesh_builder;
using eng::primitives;
using eng::vec2;
using eng::vec3;

int clamp_zone(int zone) { return zone < 0 || zone > 5 ? 0 : zone; }

// A fixed hash in 0..1: the same cell always gets the same shade, so the strip repeats exactly.
float hash01(int a, int b, int c = 0) {
  std::uint32_t h = static_cast<std::uint32_t>(a) * 73856093u ^ static_cast<std::uint32_t>(b) * 19349663u ^
                    static_cast<std::uint32_t>(c) * 83492791u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xffffu) / 65535.0f;
}

color mix(color a, color b, float t) {
  return color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1);
}

// Position of x within its piece, 0..15, for hashing (the strip starts on a piece boundary).
int cell_in_piece(float x, float cell) {
  const float p = std::fmod(x - strip_back + 1500.0f, 15.0f);
  return static_cast<int>(std::floor(p / cell + 0.01f));
}

std::shared_ptr<eng::material> lit_material() {
  static std::shared_ptr<eng::material> m = [] {
    auto mat = std::make_shared<eng::material>("lit");
    mat->name = "road_look";
    return mat;
  }();
  return m;
}

void look(eng::object& o, std::shared_ptr<eng::mesh> m) {
  auto* r = o.add_component<eng::mesh_renderer>();
  r->set_mesh(std::move(m));
  r->set_shared_material(lit_material());
}

// A flat collider rectangle on y, its triangles facing up (what a downward ray meets).
void flat_collider(eng::object& o, float x0, float x1, float z0, float z1, float y) {
  auto* c = o.add_component<eng::mesh_collider>();
  const auto quad = primitives::plane(vec2(x1 - x0, z1 - z0));
  std::vector<vec3> pos = quad->vertices();
  for (vec3& v : pos) v += vec3((x0 + x1) * 0.5f, y, (z0 + z1) * 0.5f);
  c->set_mesh(pos, quad->indices());
}

// ---- roadside scenery, one set per piece ----

void add_tree(mesh_builder& b, vec3 at, float s, const road_palette& pal, float shade) {
  b.add(*primitives::cylinder(0.18f, 1.0f, 5), mesh_builder::trs(at + vec3(0, 0.5f * s, 0), vec3(0), vec3(s)),
        color::hex(0x6b4a2e));
  const color leaf = mix(pal.prop, pal.prop_alt, shade);
  b.add(*primitives::cone(1.0f, 2.0f, 6), mesh_builder::trs(at + vec3(0, 1.9f * s, 0), vec3(0), vec3(s)),
        leaf);
  b.add(*primitives::cone(0.75f, 1.5f, 6),
        mesh_builder::trs(at + vec3(0, 2.9f * s, 0), vec3(0, 30, 0), vec3(s)),
        mix(leaf, color::white(), 0.1f));
}

void add_rock(mesh_builder& b, vec3 at, float s, color c) {
  b.add(*primitives::sphere(0.6f, 6, 3),
        mesh_builder::trs(at + vec3(0, 0.2f * s, 0), vec3(0, 40 * s, 0), vec3(1.3f * s, 0.7f * s, s)), c);
}

void add_crystal(mesh_builder& b, vec3 at, float s, color c) {
  b.add(*primitives::cone(0.5f, 2.4f, 4),
        mesh_builder::trs(at + vec3(0, 1.1f * s, 0), vec3(8, 45, 0), vec3(s)), c);
  b.add(*primitives::cone(0.35f, 1.5f, 4),
        mesh_builder::trs(at + vec3(0.5f * s, 0.7f * s, 0.3f * s), vec3(-15, 10, 20), vec3(s)),
        mix(c, color::white(), 0.3f));
}

void add_cactus(mesh_builder& b, vec3 at, float s, color c) {
  b.add(*primitives::cylinder(0.3f, 2.2f, 6), mesh_builder::trs(at + vec3(0, 1.1f * s, 0), vec3(0), vec3(s)),
        c);
  b.add(*primitives::cylinder(0.2f, 0.9f, 6),
        mesh_builder::trs(at + vec3(0.45f * s, 1.3f * s, 0), vec3(0, 0, -30), vec3(s)), c);
}

void add_reed(mesh_builder& b, vec3 at, float s, color c) {
  for (int i = 0; i < 3; ++i)
    b.add(*primitives::cylinder(0.05f, 1.2f, 4),
          mesh_builder::trs(at + vec3(0.15f * static_cast<float>(i), 0.4f * s, 0),
                            vec3(0, 0, -10.0f + 10.0f * i), vec3(s)),
          c);
}

void add_prop(mesh_builder& b, int zone, vec3 at, float s, float shade, const road_palette& pal) {
  switch (zone) {
    case 0:
      add_tree(b, at, s, pal, shade);
      break;
    case 1:
      if (shade > 0.5f)
        add_tree(b, at, s, pal, shade);
      else
        add_crystal(b, at, s, mix(pal.prop, pal.prop_alt, shade));
      break;
    case 2:
      if (shade > 0.6f)
        add_cactus(b, at, s, pal.prop);
      else
        add_rock(b, at, s * 1.4f, pal.prop_alt);
      break;
    case 3:
      add_reed(b, at, s, pal.prop);
      break;
    case 4:
      add_rock(b, at, s * 1.6f, mix(pal.prop, pal.prop_alt, shade));
      break;
    default:
      add_rock(b, at, s, pal.prop);
      break;
  }
}

}  // namespace

// ---- zone palette ----

const road_palette& road_palette_of(int zone) {
  static const road_palette p[6] = {
      // forest: packed earth between grass and pines
      {color::hex(0xc9a56b), color::hex(0xb48f58), color::hex(0x6fae4a), color::hex(0x5e9a3e),
       color::hex(0x8fc95a), color::hex(0x2f7d3a), color::hex(0x3f9648), color::hex(0xa8683a),
       color::hex(0x7d4a26)},
      // ice: trodden snow, blue drifts, crystals
      {color::hex(0xdfe8f0), color::hex(0xc9d6e4), color::hex(0xf4f8fc), color::hex(0xdce8f4),
       color::hex(0xa9c8e8), color::hex(0x8ec3ea), color::hex(0x5d8fc4), color::hex(0x9fd3f0),
       color::hex(0x6aa8d8)},
      // desert: pale sand road through orange dunes
      {color::hex(0xf0d8a0), color::hex(0xe4c68a), color::hex(0xe3a55a), color::hex(0xd4924a),
       color::hex(0xc07a3c), color::hex(0x5f9a48), color::hex(0xb06a3a), color::hex(0xd09858),
       color::hex(0xa86c38)},
      // river: a sand bar between water
      {color::hex(0xe6d29a), color::hex(0xd6c088), color::hex(0x3a8fc4), color::hex(0x337fb2),
       color::hex(0xf2e4b4), color::hex(0x5a9a44), color::hex(0x4a8a3a), color::hex(0x9a6a42),
       color::hex(0x7a5030)},
      // hell: ash road across black basalt, glowing rims
      {color::hex(0x5a4a48), color::hex(0x4a3c3a), color::hex(0x2a2222), color::hex(0x3a2a28),
       color::hex(0xff6a1a), color::hex(0x3a2e2e), color::hex(0x5a2a1a), color::hex(0x8a3426),
       color::hex(0xd04a1a)},
      // air: a runway-grey road over cloud fields
      {color::hex(0xb8bcc4), color::hex(0xa8acb4), color::hex(0xeef2f8), color::hex(0xdde4ee),
       color::hex(0xffffff), color::hex(0xc8ccd4), color::hex(0x9aa0aa), color::hex(0x8a96a8),
       color::hex(0x6a7688)},
  };
  return p[clamp_zone(zone)];
}

// ---- ground strip ----

std::shared_ptr<eng::mesh> road_surface_mesh(int zone) {
  const road_palette& pal = road_palette_of(zone);
  mesh_builder b;
  b.set_flat_shading(true);
  const float cx = 1.5f, cz = 13.0f / 10.0f;
  const auto cell = primitives::plane(vec2(cx, cz));
  for (int i = 0; i < 10; ++i) {
    const float x = cx * static_cast<float>(i);
    const int ix = cell_in_piece(strip_back + x, cx);
    for (int iz = 0; iz < 10; ++iz) {
      const float z = -road_surface_half_width + cz * (static_cast<float>(iz) + 0.5f);
      // Worn middle, darker patches toward the sides.
      const float edge = std::abs(static_cast<float>(iz) - 4.5f) / 4.5f;
      const float t = eng::mathf::clamp01(0.55f * hash01(ix, iz, zone) + 0.45f * edge * edge);
      b.add(*cell, mesh_builder::trs(vec3(x + cx * 0.5f, 0, z)), mix(pal.road, pal.road_alt, t));
    }
  }
  return b.build("road_surface");
}

std::shared_ptr<eng::mesh> shoulder_mesh(int zone) {
  const road_palette& pal = road_palette_of(zone);
  const int z = clamp_zone(zone);
  mesh_builder b;
  b.set_flat_shading(true);
  const float c = 3.0f;
  const auto cell = primitives::plane(vec2(c, c));
  const float y = z == 3 ? -0.3f : -0.01f;  // river water lies below the sand bar
  for (int side = -1; side <= 1; side += 2)
    for (int i = 0; i < 5; ++i) {
      const float x = c * static_cast<float>(i);
      const int ix = cell_in_piece(strip_back + x, c);
      for (int iz = 0; iz < 13; ++iz) {
        const float zz =
            static_cast<float>(side) * (road_surface_half_width + c * (static_cast<float>(iz) + 0.5f));
        b.add(*cell, mesh_builder::trs(vec3(x + c * 0.5f, y, zz)),
              mix(pal.ground, pal.ground_alt, hash01(ix, iz * side, 7 + z)));
      }
    }
  // Scenery: the same few props on every piece, beyond where walls and rims reach.
  for (int k = 0; k < 6; ++k) {
    const int side = k % 2 == 0 ? 1 : -1;
    const float fx = 1.5f + 2.4f * static_cast<float>(k) + 1.5f * hash01(k, 3, z);
    const float fz = static_cast<float>(side) * (11.0f + 9.0f * hash01(k, 5, z));
    const float s = 0.8f + 0.6f * hash01(k, 9, z);
    add_prop(b, z, vec3(fx, z == 3 ? -0.3f : 0.0f, fz), s, hash01(k, 11, z), pal);
  }
  return b.build("road_shoulders");
}

// ---- edge decals ----

std::shared_ptr<eng::mesh> edge_decal_mesh(int zone, int side) {
  const road_palette& pal = road_palette_of(zone);
  const int z = clamp_zone(zone);
  const float s = side < 0 ? -1.0f : 1.0f;
  mesh_builder b;
  b.set_flat_shading(true);
  // On the river the rim is the shallows' edge at the waterline, and the shallows lie just above the water.
  const bool river = z == 3;
  const float y = river ? -0.305f : 0.015f;
  const float rim_y = river ? -0.3f : 0.02f;
  const color rim = river ? mix(pal.ground, color(1, 1, 1), 0.55f) : pal.rim;
  const color beyond = river ? mix(pal.ground, pal.rim, 0.3f) : pal.ground;
  // The rim: a band of short segments whose inner edge wanders a little.
  for (int i = 0; i < 10; ++i) {
    const float x = -9.0f + 1.5f * (static_cast<float>(i) + 0.5f);
    const float inset = 0.25f * hash01(i, side, z);
    b.add(*primitives::plane(vec2(1.5f, 0.9f - inset)),
          mesh_builder::trs(vec3(x, rim_y, s * (0.45f + inset * 0.5f))),
          mix(rim, pal.ground, 0.25f * hash01(i, 2, z)));
  }
  // The ground beyond the rim covers the road surface out to the shoulders.
  b.add(*primitives::plane(vec2(15, 7.2f)), mesh_builder::trs(vec3(-1.5f, y, s * 4.5f)), beyond);
  // A few tufts or stones along the rim.
  for (int i = 0; i < 4; ++i) {
    const float x = -8.0f + 3.6f * static_cast<float>(i) + hash01(i, 4, z);
    const vec3 at(x, river ? -0.3f : 0.02f, s * (1.3f + 1.2f * hash01(i, 6, z)));
    if (river)
      add_reed(b, at, 0.7f, pal.prop);
    else if (z == 0)
      b.add(*primitives::cone(0.35f, 0.6f, 5), mesh_builder::trs(at + vec3(0, 0.3f, 0)), pal.prop_alt);
    else
      add_rock(b, at, 0.45f + 0.3f * hash01(i, 8, z), mix(pal.rim, pal.prop, 0.5f));
  }
  return b.build(side < 0 ? "edge_decal_minus" : "edge_decal_plus");
}

// ---- crash walls ----

std::shared_ptr<eng::mesh> wall_mesh(int zone) {
  const road_palette& pal = road_palette_of(zone);
  const int z = clamp_zone(zone);
  const vec3 sz = wall_local_size;
  mesh_builder b;
  b.set_flat_shading(true);
  b.add(*primitives::box(sz), mesh_builder::trs(vec3(0, sz.y * 0.5f, 0)), pal.wall);
  switch (z) {
    case 1:  // ice block: a lighter cap
    case 5:
      b.add(*primitives::box(vec3(sz.x * 1.04f, sz.y * 0.18f, sz.z * 1.04f)),
            mesh_builder::trs(vec3(0, sz.y * 0.93f, 0)), mix(pal.wall, color::white(), 0.5f));
      break;
    case 4:  // basalt with a glowing seam
      b.add(*primitives::box(vec3(sz.x * 1.02f, sz.y * 0.12f, sz.z * 1.02f)),
            mesh_builder::trs(vec3(0, sz.y * 0.45f, 0)), pal.rim);
      break;
    default:  // a crate: dark frame bands and a cross plank
      for (float yy : {0.08f, 0.92f})
        b.add(*primitives::box(vec3(sz.x * 1.03f, sz.y * 0.12f, sz.z * 1.03f)),
              mesh_builder::trs(vec3(0, sz.y * yy, 0)), pal.wall_alt);
      b.add(*primitives::box(vec3(sz.x * 1.04f, sz.y * 0.14f, sz.z * 0.2f)),
            mesh_builder::trs(vec3(0, sz.y * 0.5f, 0), vec3(0, 0, 32)), pal.wall_alt);
      b.add(*primitives::box(vec3(sz.x * 0.2f, sz.y * 0.14f, sz.z * 1.04f)),
            mesh_builder::trs(vec3(0, sz.y * 0.5f, 0), vec3(32, 0, 0)), pal.wall_alt);
      break;
  }
  return b.build("crash_wall");
}

eng::object* make_wall(eng::object* parent, int zone) {
  static std::shared_ptr<eng::mesh> meshes[6];
  const int z = clamp_zone(zone);
  if (!meshes[z]) meshes[z] = wall_mesh(z);
  eng::object* w = eng::scene::create_object("wall", parent);
  w->tag = "crash";
  w->transform.set_position(game::pool::park_road);
  look(*w, meshes[z]);
  // The collider is the block itself; the bands are only looks.
  auto* mc = w->add_component<eng::mesh_collider>();
  const auto box = primitives::box(wall_local_size);
  std::vector<vec3> pos = box->vertices();
  for (vec3& v : pos) v.y += wall_local_size.y * 0.5f;
  mc->set_mesh(pos, box->indices());
  const road_palette& pal = road_palette_of(z);
  eng::object* debris = eng::scene::create_object("debris", w);
  add_burst_system(*debris, pal.wall, 0.25f, 4, 0.8f, 24);
  debris->set_active(false);
  eng::object* refl = eng::scene::create_object("reflection", w);
  (void)refl;
  // The collapse waits switched off until something breaks the wall.
  w->add_component<game::walls_crash>()->set_enabled(false);
  return w;
}

const eng::prefab& garbage_template() {
  static const eng::prefab tpl("garbage", [](eng::object& o) {
    static const std::shared_ptr<eng::mesh> shard = [] {
      mesh_builder b;
      b.set_flat_shading(true);
      b.add(*primitives::box(vec3(0.6f, 0.17f, 0.06f)), mesh_builder::trs(vec3(0)), color::white());
      b.add(*primitives::box(vec3(0.26f, 0.13f, 0.05f)),
            mesh_builder::trs(vec3(0.2f, 0.12f, 0), vec3(0, 0, 35)), color(0.8f, 0.8f, 0.8f, 1));
      b.add(*primitives::box(vec3(0.08f, 0.22f, 0.07f)), mesh_builder::trs(vec3(-0.18f, 0, 0)),
            color(0.65f, 0.65f, 0.65f, 1));
      return b.build("garbage_shard");
    }();
    o.add_component<game::garbage>();
    eng::object* c = eng::scene::create_object("shard", &o);
    c->transform.set_local_euler_angles(vec3(30, 0, 0));
    auto* r = c->add_component<eng::mesh_renderer>();
    r->set_mesh(shard);
    r->set_shared_material(std::make_shared<eng::material>("transparent"));
  });
  return tpl;
}

eng::object* make_edge_decal(eng::object* parent, int zone, int side) {
  static std::shared_ptr<eng::mesh> meshes[6][2];
  const int z = clamp_zone(zone);
  const int k = side < 0 ? 1 : 0;
  if (!meshes[z][k]) meshes[z][k] = edge_decal_mesh(z, side);
  eng::object* d = eng::scene::create_object(side < 0 ? "border_decal_minus" : "border_decal_plus", parent);
  d->transform.set_position(game::pool::park_road);
  eng::object* l = eng::scene::create_object("look", d);
  look(*l, meshes[z][k]);
  return d;
}

// ---- the river ----
namespace {

constexpr float river_mid_x = (strip_back + strip_front) * 0.5f;
constexpr float river_length = strip_front - strip_back + 30;  // a piece more at each end
constexpr float water_y = -0.32f;
// A bank's profile in its own space, reaching toward +z from the waterline: the slope and the dry top.
constexpr float bank_foot_y = -0.45f, bank_top_y = 0.2f, bank_slope = 2.0f, bank_reach = 45.0f;

// Open water: blue cells with a few lighter ripples, repeating every piece.
std::shared_ptr<eng::mesh> water_mesh() {
  const road_palette& pal = road_palette_of(3);
  mesh_builder b;
  b.set_flat_shading(true);
  const float cx = 1.5f, cz = 2.5f;
  const auto cell = primitives::plane(vec2(cx, cz));
  const int nx = static_cast<int>(river_length / cx), nz = static_cast<int>(100 / cz);
  for (int i = 0; i < nx; ++i) {
    const float x = -river_length * 0.5f + cx * (static_cast<float>(i) + 0.5f);
    const int ix = cell_in_piece(river_mid_x + x, cx);
    for (int iz = 0; iz < nz; ++iz) {
      const float z = -50 + cz * (static_cast<float>(iz) + 0.5f);
      const float t = hash01(ix, iz, 31);
      const color c = t > 0.93f ? mix(pal.ground, pal.rim, 0.18f) : mix(pal.ground, pal.ground_alt, t);
      b.add(*cell, mesh_builder::trs(vec3(x, 0, z)), c);
    }
  }
  return b.build("river_water");
}

// A bank: the wet slope, the sand at its top, the grass beyond and reeds at the water.
std::shared_ptr<eng::mesh> bank_mesh() {
  const road_palette& pal = road_palette_of(3);
  mesh_builder b;
  b.set_flat_shading(true);
  const float rise = bank_top_y - bank_foot_y;
  const float tilt = -std::atan2(rise, bank_slope) * eng::mathf::rad2deg;
  const float slope_len = std::sqrt(rise * rise + bank_slope * bank_slope);
  for (int i = 0; i < 10; ++i) {
    const float x = -river_length * 0.5f + river_length * (static_cast<float>(i) + 0.5f) / 10;
    const float w = river_length / 10;
    b.add(*primitives::plane(vec2(w, slope_len)),
          mesh_builder::trs(vec3(x, (bank_foot_y + bank_top_y) * 0.5f, bank_slope * 0.5f), vec3(tilt, 0, 0)),
          mix(pal.road, pal.road_alt, hash01(i, 1, 41)));
    b.add(*primitives::plane(vec2(w, 1.5f)), mesh_builder::trs(vec3(x, bank_top_y, bank_slope + 0.75f)),
          mix(pal.rim, pal.road, hash01(i, 2, 41)));
    b.add(*primitives::plane(vec2(w, bank_reach)),
          mesh_builder::trs(vec3(x, bank_top_y - 0.01f, bank_slope + 1.5f + bank_reach * 0.5f)),
          mix(pal.prop_alt, pal.prop, hash01(i, 3, 41)));
  }
  for (int k = 0; k < 24; ++k) {
    const float x = -river_length * 0.5f + 6.0f * static_cast<float>(k) + 3 * hash01(k, 4, 41);
    const float z = 0.4f + 1.2f * hash01(k, 5, 41);
    add_reed(b, vec3(x, bank_foot_y + 0.12f + 0.3f * z, z), 0.6f + 0.4f * hash01(k, 6, 41), pal.prop);
    if (k % 3 == 0)
      add_tree(b, vec3(x + 1, bank_top_y, 6 + 8 * hash01(k, 7, 41)), 1.2f, pal, hash01(k, 8, 41));
  }
  return b.build("river_bank");
}

// Foam along the waterline.
std::shared_ptr<eng::mesh> foam_mesh() {
  mesh_builder b;
  const int n = static_cast<int>(river_length / 1.5f);
  for (int i = 0; i < n; ++i) {
    const float x = -river_length * 0.5f + 1.5f * (static_cast<float>(i) + 0.5f);
    const float w = 0.25f + 0.35f * hash01(cell_in_piece(river_mid_x + x, 1.5f), 9, 41);
    b.add(*primitives::plane(vec2(1.45f, w)), mesh_builder::trs(vec3(x, 0, 0.15f + w * 0.5f)));
  }
  return b.build("river_foam");
}

// The slope and the top as one collider, named as the river's walls are: a boat that runs onto a bank
// is turned back toward the middle.
void bank_collider(eng::object& bank) {
  eng::object* c = eng::scene::create_object("wall_hit", &bank);
  auto* mc = c->add_component<eng::mesh_collider>();
  const float x0 = -river_length * 0.5f, x1 = river_length * 0.5f;
  const float zt = bank_slope + 1.5f + bank_reach;
  const std::vector<vec3> pos{{x0, bank_foot_y, 0},         {x1, bank_foot_y, 0},
                              {x0, bank_top_y, bank_slope}, {x1, bank_top_y, bank_slope},
                              {x0, bank_top_y, zt},         {x1, bank_top_y, zt}};
  // Wound to face up, as the flat colliders' planes are.
  const auto quad = primitives::plane(vec2(1, 1));
  const std::vector<std::uint32_t>& q = quad->indices();
  const std::vector<vec3>& qv = quad->vertices();
  // Map the plane's corners (x -0.5/0.5, z -0.5/0.5) onto two strips of the profile.
  std::vector<std::uint32_t> idx;
  for (std::uint32_t strip = 0; strip < 2; ++strip)
    for (std::uint32_t k : q) {
      const vec3 v = qv[k];
      const std::uint32_t col = v.x > 0 ? 1u : 0u;
      const std::uint32_t row = v.z > 0 ? 1u : 0u;
      idx.push_back((strip + row) * 2 + col);
    }
  mc->set_mesh(pos, idx);
}

std::shared_ptr<eng::material> foam_material() {
  static std::shared_ptr<eng::material> m = [] {
    auto mat = std::make_shared<eng::material>("transparent");
    mat->set_color(color(1, 1, 1, 0.6f));
    return mat;
  }();
  return m;
}

std::shared_ptr<eng::material> water_material() {
  static std::shared_ptr<eng::material> m = [] {
    auto mat = std::make_shared<eng::material>("transparent");
    mat->name = "river_water";
    mat->set_color("_TintColor", color(1, 1, 1, 0.62f));
    return mat;
  }();
  return m;
}

// The waves take the zone's water colour as their tint; their own colour lifts it toward white foam, and
// their alpha of 2 doubles the tint's fade-in, so a wave is plain white foam from half-way in.
std::shared_ptr<eng::material> wave_material() {
  static std::shared_ptr<eng::material> m = [] {
    auto mat = std::make_shared<eng::material>("transparent");
    mat->name = "shore_wave";
    mat->set_color(color(1.6f, 1.25f, 1.1f, 2));
    return mat;
  }();
  return m;
}

// A band lying across the shore, double-sided: along x the whole strip (its scale x of 45 stretches it),
// 0.7 wide along its local y, which the wave's holder turns onto the water toward the bank. Its leading
// edge (toward the bank) is a crisp foam crest, the water behind it a wash that fades out.
std::shared_ptr<eng::mesh> shore_wave_mesh() {
  auto m = std::make_shared<eng::mesh>("shore_wave");
  const float x = river_length / 45 / 2;
  const float rows[] = {0, 0.45f, 0.56f, 0.7f};
  const float alpha[] = {0, 0.45f, 1, 1};
  std::vector<vec3> v;
  std::vector<vec2> uv;
  std::vector<vec3> n;
  std::vector<color> c;
  for (int i = 0; i < 4; ++i)
    for (float sx : {-x, x}) {
      v.push_back({sx, rows[i], 0});
      uv.push_back({sx > 0 ? 1.0f : 0.0f, rows[i] / 0.7f});
      n.push_back({0, 0, -1});
      c.push_back(color(1, 1, 1, alpha[i]));
    }
  std::vector<std::uint32_t> idx;
  for (std::uint32_t r = 0; r < 3; ++r) {
    const std::uint32_t a = 2 * r, b = a + 1, d = a + 2, e = a + 3;
    for (std::uint32_t k : {a, d, b, b, d, e, a, b, d, b, e, d}) idx.push_back(k);
  }
  m->set_vertices(v);
  m->set_uvs(uv);
  m->set_normals(n);
  m->set_colors(c);
  m->set_indices(idx);
  m->recalculate_bounds();
  return m;
}

// Two waves a shore, half a cycle apart, rolling in from the open water to the waterline and flattening
// there (border_wave runs them on the run director's wave curve and tints them with the zone's water).
void add_shore_waves(eng::object& bank) {
  static const std::shared_ptr<eng::mesh> band = shore_wave_mesh();
  eng::object* holder = eng::scene::create_object("shore_waves", &bank);
  // Just over the shallows, which lie a hair above the water.
  holder->transform.set_local_position(vec3(0, water_y + 0.04f, 0.3f));
  for (float offset : {0.0f, 1.5f}) {
    eng::object* w = eng::scene::create_object("border_wave", holder);
    w->transform.set_local_euler_angles(vec3(90, 0, 0));
    auto* r = w->add_component<eng::mesh_renderer>();
    r->set_mesh(band);
    r->set_shared_material(wave_material());
    // Over the clear water, which would otherwise be sorted over the waves and wash them out.
    r->sorting_order = 5;
    auto* bw = w->add_component<game::border_wave>();
    bw->offset = offset;
    bw->MR = r;
  }
}

// The current: pale flow lines over the open water, sliding downstream (autoscrooll). A tile is half a
// piece long, so the strip's jump of one piece does not show in them.
void add_current(eng::object& water) {
  static const std::shared_ptr<eng::texture2d> lines = build_parts::painted(64, 64, [](float u, float v) {
    // Six dashes a tile, each on its own line across and its own stretch along the flow.
    float a = 0;
    for (int k = 0; k < 6; ++k) {
      const float lv = 0.08f + 0.155f * static_cast<float>(k) + 0.06f * hash01(k, 1, 51);
      const float lu = hash01(k, 2, 51), len = 0.25f + 0.2f * hash01(k, 3, 51);
      const float du = std::fmod(u - lu + 1.0f, 1.0f);
      if (du > len) continue;
      const float along = std::sin(du / len * eng::mathf::pi);
      const float across = std::max(0.0f, 1 - std::fabs(v - lv) / 0.015f);
      a = std::max(a, along * across);
    }
    return color(1, 1, 1, a);
  });
  static const std::shared_ptr<eng::material> m = [] {
    auto mat = std::make_shared<eng::material>("transparent");
    mat->name = "river_current";
    mat->set_main_texture(lines);
    mat->set_main_texture_scale(vec2(river_length / 7.5f, 100 / 11.0f));
    mat->set_color("_TintColor", color(1, 1, 1, 0.35f));
    return mat;
  }();
  static const std::shared_ptr<eng::mesh> sheet = [] {
    auto mesh = primitives::plane(vec2(river_length, 100));
    mesh->recalculate_bounds();
    return mesh;
  }();
  eng::object* c = eng::scene::create_object("current", &water);
  c->transform.set_local_position(vec3(0, 0.015f, 0));
  auto* r = c->add_component<eng::mesh_renderer>();
  r->set_mesh(sheet);
  r->set_shared_material(m);
  // Over the water, under the shore waves.
  r->sorting_order = 2;
  // Downstream, toward -x, at a fifth of a tile (1.5) a second.
  c->add_component<game::autoscrooll>()->speed = -0.2f;
}

// The river's objects ride on the strip's "waves": a wave strip at each waterline (the zone look puts
// them at -b and +b), each holding a shore that is on only in the river, with the bank, its foam, and on
// the +z side the open water.
void build_river(game::pool& p, eng::object& waves) {
  static const std::shared_ptr<eng::mesh> water = water_mesh(), bank = bank_mesh(), foam = foam_mesh();
  for (int side : {-1, 1}) {
    eng::object* wave = eng::scene::create_object(side < 0 ? "waveL" : "waveR", &waves);
    eng::object* shore = eng::scene::create_object(side < 0 ? "shore_L" : "shore_R", wave);
    shore->transform.set_local_position(vec3(river_mid_x, 0, 0));
    // Each shore reaches outward in its own +z; the strip is symmetric in x, so turning it is enough.
    if (side < 0) shore->transform.set_local_euler_angles(vec3(0, 180, 0));
    eng::object* border = eng::scene::create_object(side < 0 ? "wave_border_L" : "wave_border_R", shore);
    look(*border, bank);
    bank_collider(*border);
    eng::object* f = eng::scene::create_object("foam", border);
    f->transform.set_local_position(vec3(0, water_y + 0.03f, 0));
    auto* fr = f->add_component<eng::mesh_renderer>();
    fr->set_mesh(foam);
    fr->set_shared_material(foam_material());
    if (side > 0) {
      eng::object* w = eng::scene::create_object("water", shore);
      w->transform.set_local_position(vec3(0, water_y, 0));
      // Clear enough that the mirror copies sunk under it show through as reflections.
      auto* wr = w->add_component<eng::mesh_renderer>();
      wr->set_mesh(water);
      wr->set_shared_material(water_material());
      add_current(*w);
    }
    add_shore_waves(*border);
    shore->set_active(false);
    (side < 0 ? p.waveL : p.waveR) = wave;
    (side < 0 ? p.wave_border_L : p.wave_border_R) = border;
  }
}

}  // namespace

// ---- filling a pool ----

std::shared_ptr<eng::material> surface_sheen_material(float alpha) {
  // Pale streaks across the road, wider than tall, so a slide along u reads as light gliding over ice.
  static const std::shared_ptr<eng::texture2d> streaks = build_parts::painted(64, 64, [](float u, float v) {
    const float band = std::fabs(std::sin((u * 2 + v) * eng::mathf::pi * 2));
    const float fine = std::fabs(std::sin((u * 9 + v * 4) * eng::mathf::pi));
    const float a = std::pow(band, 12.0f) * 0.9f + std::pow(fine, 40.0f) * 0.4f;
    return color(1, 1, 1, std::min(a, 1.0f));
  });
  auto m = std::make_shared<eng::material>("transparent");
  m->name = "surface_sheen";
  m->set_main_texture(streaks);
  m->set_main_texture_scale(vec2(6, 1));
  m->set_color("_TintColor", color(1, 1, 1, alpha));
  return m;
}

std::shared_ptr<eng::material> road_surface_material(int zone) {
  if (clamp_zone(zone) != 1) return lit_material();
  // Clear ice: the mirror copies sunk under the road show through it as reflections.
  static std::shared_ptr<eng::material> ice = [] {
    auto mat = std::make_shared<eng::material>("transparent");
    mat->name = "ice_road";
    mat->set_color("_TintColor", color(1, 1, 1, 0.8f));
    return mat;
  }();
  return ice;
}

namespace {

void add_surface_sheen(eng::object& strip) {
  auto m = std::make_shared<eng::mesh>("surface_sheen");
  const float x0 = strip_back, x1 = strip_front, z = road_surface_half_width - 0.5f, y = 0.01f;
  m->set_vertices({{x0, y, -z}, {x1, y, -z}, {x1, y, z}, {x0, y, z}});
  m->set_uvs({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  m->set_normals({{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}});
  m->set_colors({color::white(), color::white(), color::white(), color::white()});
  m->set_indices({0, 2, 1, 0, 3, 2});
  m->recalculate_bounds();
  auto* r = strip.add_component<eng::mesh_renderer>();
  r->set_mesh(m);
  // Clear until a zone look hands the strip its ground material (only the ice's shows).
  r->set_shared_material(surface_sheen_material(0));
  strip.add_component<game::ice_scroll>()->set_enabled(false);
}

}  // namespace

void build_ground_strip(game::pool& p, int zone) {
  eng::object* root = &p.game_object();
  const int z = clamp_zone(zone);
  eng::object* ground = eng::scene::create_object("ground", root);
  eng::object* strip = eng::scene::create_object("ground_root", root);
  eng::object* surface = eng::scene::create_object("road", strip);
  flat_collider(*surface, strip_back, strip_front, -road_surface_half_width, road_surface_half_width, 0);
  eng::object* shoulders = eng::scene::create_object("ground_side", strip);
  // One renderer per piece, all sharing the piece's mesh: a camera draws only the pieces it sees, and
  // those in one instanced call, where one strip-long mesh sent every triangle of all eight pieces.
  static std::shared_ptr<eng::mesh> surfaces[6], sides[6];
  if (!surfaces[z]) surfaces[z] = road_surface_mesh(z);
  if (!sides[z]) sides[z] = shoulder_mesh(z);
  for (int k = 0; k < strip_pieces; ++k) {
    const vec3 at(strip_back + piece_length * static_cast<float>(k), 0, 0);
    eng::object* road_piece = eng::scene::create_object("road_piece", surface);
    road_piece->transform.set_local_position(at);
    look(*road_piece, surfaces[z]);
    // A clear surface (the ice's) draws first among the clear things, under the shadows and waves on it.
    road_piece->get_component<eng::mesh_renderer>()->sorting_order = -10;
    eng::object* side_piece = eng::scene::create_object("ground_piece", shoulders);
    side_piece->transform.set_local_position(at);
    look(*side_piece, sides[z]);
  }
  // Water has nothing to ride on: the boat's rays find nothing there and it floats.
  if (z != 3)
    for (float s : {-1.0f, 1.0f})
      flat_collider(*shoulders, strip_back, strip_front, s > 0 ? road_surface_half_width : -45.0f,
                    s > 0 ? 45.0f : -road_surface_half_width, -0.01f);
  add_surface_sheen(*strip);
  eng::object* waves = eng::scene::create_object("waves", root);
  build_river(p, *waves);
  for (eng::object* o : {ground, strip, waves}) o->transform.set_position(game::pool::park_road);
  p.ground = ground;
  p.ground_root = strip;
  p.waves = waves;
}

void fill_road_walls_and_decals(game::pool& p, int zone, int walls, int decals) {
  eng::object* root = &p.game_object();
  for (int i = 0; i < walls; ++i) p.walls.push_back(make_wall(root, zone));
  p.garbage = &garbage_template();
  if (decals % 2) ++decals;
  for (int i = 0; i < decals; ++i) {
    const int side = i % 2 == 0 ? 1 : -1;
    eng::object* d = make_edge_decal(root, zone, side);
    dress_edge_decal(p, *d, i, side);
    p.border_decals.push_back(d);
  }
}

}  // namespace content
