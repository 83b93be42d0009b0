#include "content/templates/road/roadside_looks.h"

// Index: helpers / meshes / dressing a decal / zone scenery

#include <cmath>
#include <cstdint>
#include <memory>

#include "content/templates/build_parts.h"
#include "engine/core/types.h"
#include "engine/fx/particle_system.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/texture2d.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/road/border_starter.h"
#include "game/road/desert_scroll.h"
#include "game/road/gbx.h"
#include "game/road/pool.h"
#include "game/road/reflect_color.h"
#include "game/road/shadow_color.h"
#include "game/road/swing.h"
#include "game/road/swing_shaker.h"
#include "game/road/transform_randomizer.h"
#include "game/road/wall_decor_offset.h"
#include "game/road/z_way_hero_detector.h"
#include "game/vehicles/rotater.h"

namespace content {
namespace {

using eng::color;
using eng::mesh_builder;
using eng::primitives;
using eng::vec3;

// ---- helpers ----

std::shared_ptr<eng::material> lit() {
  static const std::shared_ptr<eng::material> m = [] {
    auto mat = std::make_shared<eng::material>("lit");
    mat->name = "roadside";
    return mat;
  }();
  return m;
}

eng::object* child(const char* name, eng::object* parent, vec3 at = vec3(0.0f)) {
  eng::object* o = eng::scene::create_object(name, parent);
  o->transform.set_local_position(at);
  return o;
}

// ---- meshes ----

// The cap on a post's top: a square in its own x-y plane (its object lies it flat), a hair thick.
std::shared_ptr<eng::mesh> cap_mesh() {
  static const std::shared_ptr<eng::mesh> m = [] {
    mesh_builder b;
    b.set_flat_shading(true);
    b.add(*primitives::box(vec3(1, 1, 0.05f)), mesh_builder::trs(vec3(0)));
    return b.build("post_cap");
  }();
  return m;
}

// A blob in its own x-y plane, small: border_starter grows it eightfold under its post.
std::shared_ptr<eng::mesh> post_shadow_mesh() {
  static const std::shared_ptr<eng::mesh> m = [] {
    mesh_builder b;
    b.add(*primitives::cylinder(0.075f, 0.002f, 12), mesh_builder::trs(vec3(0), vec3(90, 0, 0)));
    return b.build("post_shadow");
  }();
  return m;
}

std::shared_ptr<eng::material> shadow_material() {
  // The zone's shadow colour replaces this once the run is there (shadow_color).
  auto m = std::make_shared<eng::material>("transparent");
  m->set_color("_TintColor", color(0, 0, 0, 0.3f));
  return m;
}

// The hanging sign in its swing's child space: a post from its foot (the pivot it rocks about) and a board
// across the top, in the x-y plane the swing turns toward the camera; a chevron marks the way on.
std::shared_ptr<eng::mesh> sign_mesh() {
  static const std::shared_ptr<eng::mesh> m = [] {
    mesh_builder b;
    b.set_flat_shading(true);
    const color wood = color::hex(0x6a4a2e), board = color::hex(0xf2c230), ink = color::hex(0x2a2228);
    b.add(*primitives::box(vec3(0.12f, 1.9f, 0.12f)), mesh_builder::trs(vec3(0, 0.95f, 0)), wood);
    b.add(*primitives::box(vec3(1.3f, 0.08f, 0.08f)), mesh_builder::trs(vec3(0, 1.86f, 0)), wood);
    for (float x : {-0.45f, 0.45f})
      b.add(*primitives::box(vec3(0.03f, 0.22f, 0.03f)), mesh_builder::trs(vec3(x, 1.72f, 0)), ink);
    b.add(*primitives::box(vec3(1.15f, 0.62f, 0.06f)), mesh_builder::trs(vec3(0, 1.3f, 0)), board);
    b.add(*primitives::box(vec3(1.21f, 0.68f, 0.04f)), mesh_builder::trs(vec3(0, 1.3f, 0.02f)), ink);
    for (float s : {-1.0f, 1.0f})
      b.add(*primitives::box(vec3(0.42f, 0.1f, 0.02f)),
            mesh_builder::trs(vec3(0.05f, 1.3f + 0.13f * s, -0.04f), vec3(0, 0, -35 * s)), ink);
    return b.build("roadside_sign");
  }();
  return m;
}

// A wind gauge: a striped mast, and the rotor of three arms with cups (one red, so the spin shows).
std::shared_ptr<eng::mesh> gauge_mast_mesh() {
  static const std::shared_ptr<eng::mesh> m = [] {
    mesh_builder b;
    b.set_flat_shading(true);
    for (int i = 0; i < 4; ++i)
      b.add(*primitives::cylinder(0.06f, 0.45f, 6),
            mesh_builder::trs(vec3(0, 0.225f + 0.45f * static_cast<float>(i), 0)),
            i % 2 == 0 ? color::hex(0xe8e4dc) : color::hex(0xc8402c));
    b.add(*primitives::cylinder(0.22f, 0.06f, 8), mesh_builder::trs(vec3(0, 0.03f, 0)), color::hex(0x5a5a62));
    return b.build("gauge_mast");
  }();
  return m;
}

std::shared_ptr<eng::mesh> gauge_rotor_mesh() {
  static const std::shared_ptr<eng::mesh> m = [] {
    mesh_builder b;
    b.set_flat_shading(true);
    b.add(*primitives::sphere(0.1f, 8, 4), mesh_builder::trs(vec3(0)), color::hex(0x3a3a42));
    for (int i = 0; i < 3; ++i) {
      const float a = 120.0f * static_cast<float>(i);
      const eng::mat4 arm = mesh_builder::trs(vec3(0), vec3(0, a, 0));
      b.add(*primitives::box(vec3(0.55f, 0.04f, 0.04f)), arm * mesh_builder::trs(vec3(0.3f, 0, 0)),
            color::hex(0x3a3a42));
      b.add(*primitives::cone(0.13f, 0.22f, 8), arm * mesh_builder::trs(vec3(0.6f, 0, 0), vec3(0, 0, 90)),
            i == 0 ? color::hex(0xe03a2a) : color::hex(0xf0eee8));
    }
    return b.build("gauge_rotor");
  }();
  return m;
}

// ---- dressing a decal ----

enum class piece { post, sign, gauge };

// By ring slot: the first laid is slot 1 (-z), then 2 (+z), so pieces pair as (1, 2), (3, 4), (5, 6),
// (7, 0): posts both sides, a gauge across from a sign, a sign across from a gauge, posts again.
constexpr piece by_slot[8] = {piece::post, piece::post, piece::post,  piece::gauge,
                              piece::sign, piece::sign, piece::gauge, piece::post};

void scatter(eng::object& o, bool turn, float grow) {
  auto* r = o.add_component<game::transform_randomizer>();
  r->pos_from = vec3(-1.8f, 0, -0.3f);
  r->pos_to = vec3(1.8f, 0, 0.6f);
  if (turn) {
    r->ang_from = vec3(0, -25, 0);
    r->ang_to = vec3(0, 25, 0);
  }
  r->scale_from = vec3(-grow);
  r->scale_to = vec3(grow);
}

void add_post(game::pool& p, eng::object& holder) {
  eng::object* post = child("post", &holder);
  post->transform.set_local_scale(vec3(0.7f, 1.5f, 0.7f));
  build_parts::look(*post, border_post_mesh(0), lit());
  p.border_decor_mf.push_back(post);
  eng::object* shadow = child("post_shadow", &holder);
  shadow->transform.set_local_euler_angles(vec3(90, 0, 0));
  build_parts::look(*shadow, post_shadow_mesh(), shadow_material());
  shadow->add_component<game::shadow_color>()->alphacof = 0.8f;
  eng::object* cap = child("cap", post);
  cap->transform.set_local_euler_angles(vec3(90, 0, 0));
  build_parts::look(*cap, cap_mesh(), lit());
  cap->add_component<game::border_starter>()->shadow = shadow;
}

void add_sign(eng::object& holder, int side) {
  // Tall enough to stand over the road when the camera turns: it slides outward then.
  eng::object* slide = child("sign_slide", &holder);
  auto* wd = slide->add_component<game::wall_decor_offset>();
  wd->side = side > 0 ? game::wall_decor_offset::_side::left : game::wall_decor_offset::_side::right;
  eng::object* sign = child("sign", slide);
  auto* sw = sign->add_component<game::swing>();
  sign->add_component<game::swing_shaker>();
  eng::object* board = child("board", sign);
  build_parts::look(*board, sign_mesh(), lit());
  // The mirror copy under the water (hidden under solid ground), drawn in the zone's reflection colour.
  eng::object* refl = child("board_reflect", sign);
  refl->transform.set_local_scale(vec3(1, -1, 1));
  build_parts::look(*refl, sign_mesh(), lit());
  refl->add_component<game::reflect_color>();
  sw->reflect = refl;
}

void add_gauge(eng::object& holder, int slot) {
  eng::object* mast = child("gauge", &holder);
  build_parts::look(*mast, gauge_mast_mesh(), lit());
  eng::object* rotor = child("rotor", mast, vec3(0, 1.85f, 0));
  build_parts::look(*rotor, gauge_rotor_mesh(), lit());
  // Not in step: each gauge turns at its own pace and from its own angle.
  auto* r = rotor->add_component<game::rotater>();
  r->rot_speed = 150.0f + 45.0f * static_cast<float>(slot % 3);
  r->y = 37.0f * static_cast<float>(slot);
}

}  // namespace

// ---- meshes ----

std::shared_ptr<eng::mesh> border_post_mesh(int zone) {
  struct look {
    color body, band;
  };
  static const look looks[6] = {
      {color::hex(0x8a5a32), color::hex(0xf4f0e6)},  // forest: a wooden post, a white band
      {color::hex(0xbfe0f4), color::hex(0x3a78c0)},  // ice: an ice pillar, a deep blue band
      {color::hex(0xc8945a), color::hex(0x8a5a30)},  // desert: sandstone, a darker course
      {color::hex(0x5e4630), color::hex(0xd8c8a0)},  // river: a mooring pile with its rope
      {color::hex(0x2e2626), color::hex(0xff6a1a)},  // hell: basalt with a glowing seam
      {color::hex(0xe8ecf2), color::hex(0xd03028)},  // air: a white marker, a red band
  };
  const look& l = looks[zone < 0 || zone > 5 ? 0 : zone];
  mesh_builder b;
  b.set_flat_shading(true);
  b.add(*primitives::box(vec3(1, 1, 1)), mesh_builder::trs(vec3(0, 0.5f, 0)), l.body);
  b.add(*primitives::box(vec3(1.06f, 0.14f, 1.06f)), mesh_builder::trs(vec3(0, 0.78f, 0)), l.band);
  b.add(*primitives::box(vec3(1.12f, 0.1f, 1.12f)), mesh_builder::trs(vec3(0, 0.05f, 0)),
        color(l.body.r * 0.7f, l.body.g * 0.7f, l.body.b * 0.7f, 1));
  return b.build("border_post");
}

// ---- dressing a decal ----

void dress_edge_decal(game::pool& p, eng::object& decal, int slot, int side) {
  const float s = side < 0 ? -1.0f : 1.0f;
  eng::object* holder = child("roadside", &decal, vec3(-1.5f, 0, s * 2.6f));
  const piece k = by_slot[static_cast<unsigned>(slot) % 8];
  scatter(*holder, k == piece::post, k == piece::sign ? 0.05f : 0.15f);
  switch (k) {
    case piece::post:
      add_post(p, *holder);
      break;
    case piece::sign:
      add_sign(*holder, side);
      break;
    case piece::gauge:
      add_gauge(*holder, slot);
      break;
  }
}

// ---- zone scenery ----

namespace {

float grain_hash(int x, int y) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xffffu) / 65535.0f;
}

// Sparse soft grains on a 16 x 16 grid (one in eight cells holds one, off its centre) over faint wind
// streaks; it tiles, as the layer repeats it across the view.
std::shared_ptr<eng::texture2d> sand_texture() {
  return build_parts::painted(128, 128, [](float u, float v) {
    const int n = 16;
    const float cu = u * n, cv = v * n;
    const int ix = static_cast<int>(cu), iy = static_cast<int>(cv);
    float grain = 0;
    if (grain_hash(ix, iy) < 0.12f) {
      const float gx = 0.25f + 0.5f * grain_hash(ix, iy + 99), gy = 0.25f + 0.5f * grain_hash(ix + 99, iy);
      const float dx = cu - static_cast<float>(ix) - gx, dy = cv - static_cast<float>(iy) - gy;
      const float r = 0.12f + 0.1f * grain_hash(iy, ix);
      grain = std::max(0.0f, 1 - (dx * dx + dy * dy) / (r * r));
    }
    const float streak = std::pow(std::fabs(std::sin((u * 3 + v) * 3.14159f * 2)), 90.0f) * 0.18f;
    const float a = std::min(1.0f, grain + streak);
    return color(a, a * 0.86f, a * 0.62f, 1);
  });
}

}  // namespace

void build_desert_sand(game::pool& p, eng::object& lens) {
  eng::object* o = child("desert_sand", &lens, vec3(0, 0, 130));
  auto m = std::make_shared<eng::material>("scrolling_additive");
  m->name = "desert_sand";
  m->set_main_texture(sand_texture());
  // The quad is 60 across, of which a wide screen sees about 15: some two tiles across the view.
  m->set_main_texture_scale(eng::vec2(8, 8));
  m->set_color("_TintColor", color(0.3f, 0.27f, 0.22f, 1));
  // A steady wind across the road, on top of the camera's travel.
  m->set_vector("_ScrollSpeed", eng::vec4(0.09f, 0.02f, 0, 0));
  build_parts::look(*o, primitives::quad(eng::vec2(60, 60)), m);
  o->add_component<game::desert_scroll>();
  o->set_active(false);
  p.desert_sand = o;
}

void build_road_drift(game::pool& p) {
  eng::object* end = eng::scene::create_object("road_drift", &p.game_object());
  end->add_component<game::gbx>();
  // Over the whole last piece, a little above the walls, falling (the shape shoots along its forward).
  eng::object* e = child("drift", end, vec3(-7.5f, 3.5f, 0));
  e->transform.set_local_euler_angles(vec3(90, 0, 0));
  auto* ps = e->add_component<eng::particle_system>();
  ps->shape.type = eng::emitter_type::box;
  ps->shape.box_size = vec3(15, 26, 0.5f);
  // Long-lived and slow to fall: the hero reaches the build end some seconds after they are let go.
  ps->emission_rate = 14;
  ps->start_lifetime = eng::min_max(8, 11);
  ps->start_speed = eng::min_max(0.1f, 0.3f);
  ps->start_size = eng::min_max(0.14f, 0.26f);
  ps->start_rotation = eng::min_max(0, 360);
  ps->gravity_modifier = 0.005f;
  ps->set_max_particles(170);
  // In, then out before it would lie on the road.
  ps->color_over_lifetime = eng::color_gradient(
      {{0, color(1, 1, 1, 0)}, {0.1f, color(1, 1, 1, 1)}, {0.8f, color(1, 1, 1, 1)}, {1, color(1, 1, 1, 0)}});
  p.drift = ps;
}

void build_way_wisp(game::pool& p) {
  // Under the pool, so a level reset keeps it.
  eng::object* w = eng::scene::create_object("way_wisp", &p.game_object());
  w->transform.set_position(game::pool::park_road);
  w->add_component<game::z_way_hero_detector>();
  eng::object* orbit = child("orbit", w);
  orbit->add_component<game::rotater>()->rot_speed = 160;
  eng::object* glow = child("glow", orbit, vec3(0.35f, 0, 0));
  auto core = std::make_shared<eng::material>("additive");
  core->set_color("_TintColor", color(0.9f, 0.8f, 0.45f, 0.8f));
  mesh_builder b;
  b.add(*primitives::sphere(0.07f, 8, 4), mesh_builder::trs(vec3(0)));
  build_parts::look(*glow, b.build("wisp_core"), core);
  eng::object* halo = child("halo", glow);
  auto soft = std::make_shared<eng::material>("additive");
  soft->set_color("_TintColor", color(0.35f, 0.28f, 0.12f, 0.3f));
  mesh_builder h;
  h.add(*primitives::sphere(0.22f, 8, 4), mesh_builder::trs(vec3(0)));
  build_parts::look(*halo, h.build("wisp_halo"), soft);
}

}  // namespace content
