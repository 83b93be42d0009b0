#include "content/templates/road/turn_piece_looks.h"

// Index: helpers / meshes / the pieces

#include <cmath>
#include <vector>

#include "content/templates/road/road_looks.h"
#include "engine/anim/anim_curve.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/road/gr_pointers_turn_ground.h"
#include "game/road/pool.h"
#include "game/ui/auto_GOoff.h"

namespace content {
namespace {

using eng::color;
using eng::mesh_builder;
using eng::primitives;
using eng::vec2;
using eng::vec3;

constexpr float barrier_height = 1.0f;
constexpr float barrier_depth = 0.35f;

std::shared_ptr<eng::material> plain_lit() {
  static std::shared_ptr<eng::material> m = [] {
    auto mat = std::make_shared<eng::material>("lit");
    mat->name = "turn_look";
    return mat;
  }();
  return m;
}

eng::mesh_renderer* show(eng::object& o, std::shared_ptr<eng::mesh> m, std::shared_ptr<eng::material> mat) {
  auto* r = o.add_component<eng::mesh_renderer>();
  r->set_mesh(std::move(m));
  r->set_shared_material(std::move(mat));
  return r;
}

// ---- meshes ----

// Cobbles in light greys, so the zone's tint gives their colour; a worn arc where wheels go round.
std::shared_ptr<eng::mesh> cobbles_mesh() {
  mesh_builder b;
  b.set_flat_shading(true);
  constexpr int n = 10;
  const float cell = 2 * turn_half_size / n;
  const auto stone = primitives::plane(vec2(cell * 0.96f, cell * 0.96f));
  for (int i = 0; i < n; ++i)
    for (int k = 0; k < n; ++k) {
      const float x = -turn_half_size + cell * (static_cast<float>(i) + 0.5f);
      const float z = -turn_half_size + cell * (static_cast<float>(k) + 0.5f);
      // Distance from the inner corner (local -x, +z) picks the worn band of the curve.
      const float r = std::sqrt((x + turn_half_size) * (x + turn_half_size) +
                                (z - turn_half_size) * (z - turn_half_size));
      const bool worn = std::fabs(r - turn_half_size) < cell * 1.2f;
      const float g = ((i + k) % 2 ? 0.86f : 0.94f) * (worn ? 0.82f : 1.0f);
      b.add(*stone, mesh_builder::trs(vec3(x, 0, z)), color(g, g, g, 1));
    }
  // The joint under the stones.
  b.add(*primitives::plane(vec2(2 * turn_half_size, 2 * turn_half_size)),
        mesh_builder::trs(vec3(0, -0.004f, 0)), color(0.55f, 0.55f, 0.55f, 1));
  return b.build("turn_cobbles");
}

// Red and white boards on posts along local +x and -z, the outer sides of the corner.
std::shared_ptr<eng::mesh> barrier_mesh() {
  mesh_builder b;
  b.set_flat_shading(true);
  const float e = turn_half_size + barrier_depth;
  const int boards = 7;
  const float len = 2 * e / boards;
  for (int s = 0; s < 2; ++s)
    for (int i = 0; i < boards; ++i) {
      const float t = -e + len * (static_cast<float>(i) + 0.5f);
      const vec3 at = s == 0 ? vec3(e, barrier_height * 0.55f, t) : vec3(t, barrier_height * 0.55f, -e);
      const vec3 size = s == 0 ? vec3(barrier_depth, barrier_height * 0.6f, len * 0.98f)
                               : vec3(len * 0.98f, barrier_height * 0.6f, barrier_depth);
      b.add(*primitives::box(size), mesh_builder::trs(at),
            i % 2 ? color::hex(0xf4f0e8) : color::hex(0xd8332a));
      // A chevron pointing the way round on each red board.
      if (i % 2 == 0) {
        const vec3 out = s == 0 ? vec3(-barrier_depth * 0.52f, 0, 0) : vec3(0, 0, barrier_depth * 0.52f);
        const vec3 face = s == 0 ? vec3(0.02f, barrier_height * 0.16f, len * 0.5f)
                                 : vec3(len * 0.5f, barrier_height * 0.16f, 0.02f);
        for (float d : {-1.0f, 1.0f})
          b.add(*primitives::box(face),
                mesh_builder::trs(at + out + vec3(0, d * barrier_height * 0.1f, 0),
                                  s == 0 ? vec3(d * 30, 0, 0) : vec3(0, 0, d * 30)),
                color::hex(0xf4f0e8));
      }
      const vec3 post = s == 0 ? vec3(e, barrier_height * 0.5f, t - len * 0.5f)
                               : vec3(t - len * 0.5f, barrier_height * 0.5f, -e);
      b.add(*primitives::box(vec3(0.18f, barrier_height, 0.18f)), mesh_builder::trs(post),
            color::hex(0x4a3a2a));
    }
  return b.build("turn_barrier");
}

// The arrow lies in its local xy plane pointing along +x, about one unit long (the piece grows it to 3).
std::shared_ptr<eng::mesh> arrow_mesh() {
  mesh_builder b;
  b.set_flat_shading(true);
  const color c = color::hex(0xffd23a);
  b.add(*primitives::box(vec3(0.6f, 0.22f, 0.03f)), mesh_builder::trs(vec3(-0.2f, 0, 0)), c);
  for (float d : {-1.0f, 1.0f})
    b.add(*primitives::box(vec3(0.45f, 0.2f, 0.03f)),
          mesh_builder::trs(vec3(0.2f, d * 0.13f, 0), vec3(0, 0, -d * 40)), c);
  return b.build("turn_arrow");
}

// Dashes in the local xy plane: along +x to the corner at x 10, round an arc, then along -y.
std::shared_ptr<eng::mesh> guide_line_mesh() {
  mesh_builder b;
  b.set_flat_shading(true);
  const auto dash = primitives::box(vec3(0.7f, 0.16f, 0.02f));
  const color c(1, 1, 1, 1);
  auto put = [&](vec2 at, float deg) {
    b.add(*dash, mesh_builder::trs(vec3(at.x, at.y, 0), vec3(0, 0, deg)), c);
  };
  constexpr float r = 4;
  for (float x = 0.5f; x < 10 - r; x += 1.2f) put(vec2(x, 0), 0);
  for (int i = 1; i < 5; ++i) {
    const float a = 90.0f * static_cast<float>(i) / 5;
    const float rad = a * 0.017453292f;
    put(vec2(10 - r + r * std::sin(rad), -r + r * std::cos(rad)), -a);
  }
  for (float y = -r - 0.2f; y > -10; y -= 1.2f) put(vec2(10, y), -90);
  return b.build("turn_guide_line");
}

}  // namespace

std::shared_ptr<eng::material> turn_road_material(int zone) {
  auto m = std::make_shared<eng::material>("lit");
  m->name = "turn_road";
  const road_palette& pal = road_palette_of(zone);
  m->set_color("_Color", pal.road);
  return m;
}

// ---- the pieces ----

void build_turn_pieces(game::pool& p) {
  static const auto cobbles = cobbles_mesh();
  static const auto barrier = barrier_mesh();
  static const auto arrow = arrow_mesh();
  static const auto guide = guide_line_mesh();
  eng::object* root = &p.game_object();
  for (int i = 0; i < 2; ++i) {
    eng::object* t = eng::scene::create_object("turn_piece", root);
    t->transform.set_position(game::pool::park_road);
    auto* g = t->add_component<game::gr_pointers_turn_ground>();
    // Out of sight once the camera rig is well past the turn.
    t->add_component<game::auto_GOoff>()->off_type = game::auto_GOoff::off_types::by_distance;

    // The surface is a road the vehicles ride on: the corner has no strip under it right after the re-base.
    eng::object* surface = eng::scene::create_object("road", t);
    surface->transform.set_local_position(vec3(0, 0.012f, 0));
    g->MR_turn_ground = show(*surface, cobbles, turn_road_material(0));
    {
      auto* c = surface->add_component<eng::mesh_collider>();
      const auto quad = primitives::plane(vec2(2 * turn_half_size, 2 * turn_half_size));
      c->set_mesh(quad->vertices(), quad->indices());
    }

    // The last stretch of the road the hero came in on, drawn after the corner (the piece sets the zone's
    // road surface on it): two pieces along local -x from the cobbles' edge.
    eng::object* old_road = eng::scene::create_object("old_road", t);
    for (int k = 1; k <= 2; ++k) {
      eng::object* piece = eng::scene::create_object("old_road_piece", old_road);
      piece->transform.set_local_position(vec3(-turn_half_size - 15.0f * static_cast<float>(k), 0.006f, 0));
      show(*piece, road_surface_mesh(0), plain_lit());
    }
    old_road->set_active(false);

    eng::object* wall = eng::scene::create_object("turn_wall", t);
    wall->tag = "crash";
    show(*wall, barrier, plain_lit());
    {
      auto* c = wall->add_component<eng::mesh_collider>();
      const float e = turn_half_size + barrier_depth;
      mesh_builder cb;
      cb.add(*primitives::box(vec3(barrier_depth, barrier_height, 2 * e)),
             mesh_builder::trs(vec3(e, barrier_height * 0.5f, 0)));
      cb.add(*primitives::box(vec3(2 * e, barrier_height, barrier_depth)),
             mesh_builder::trs(vec3(0, barrier_height * 0.5f, -e)));
      const auto m = cb.build("turn_barrier_collider");
      c->set_mesh(m->vertices(), m->indices());
    }
    g->wall = wall;

    eng::object* a = eng::scene::create_object("arrow", t);
    show(*a, arrow, plain_lit());
    a->transform.set_local_scale(vec3(0));
    a->set_active(false);
    g->arrow = a;

    eng::object* line = eng::scene::create_object("autoline", t);
    show(*line, guide, plain_lit());
    g->autoline = line;

    // The rig leans onto the corner's point while the hero is within 5 of it and lets go over the 10
    // after it: berp2 holds the approach at 1 up to 5.5 away, berp eases the weight.
    g->berp = eng::anim_curve::ease_in_out(0, 0, 1, 1);
    g->berp2 = eng::anim_curve({{0, 1, 0, 0}, {0.55f, 1, 0, 0}, {1, 0, 0, 0}});

    t->set_active(false);
    p.gr_turn.push_back(g);
  }
}

}  // namespace content
