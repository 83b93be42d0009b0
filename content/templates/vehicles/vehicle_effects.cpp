#include "content/templates/vehicles/vehicle_effects.h"

// Index: helpers / textures / pads and strip / fireball / oil / dirt plume and trails / hearts, shield and
// parachutes

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/templates/build_parts.h"
#include "content/templates/combat/combat_looks.h"
#include "engine/fx/particle_system.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/texture2d.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/vehicles/bike_dirt.h"
#include "game/vehicles/fire_speed_up.h"
#include "game/vehicles/heart_life.h"
#include "game/vehicles/oils.h"
#include "game/vehicles/parasuit.h"
#include "game/vehicles/shield_restart_trail.h"
#include "game/vehicles/speed_up.h"
#include "game/vehicles/speed_up_long.h"
#include "game/vehicles/wheel_trail.h"

namespace content {
namespace {

using eng::color;
using eng::mesh_builder;
using eng::primitives;
using eng::vec2;
using eng::vec3;

// ---- helpers ----

using build_parts::make;

eng::object* part(const std::string& name, eng::object* parent, vec3 at = vec3(0.0f),
                  vec3 euler = vec3(0.0f)) {
  eng::object* o = eng::scene::create_object(name, parent);
  o->transform.set_local_position(at);
  o->transform.set_local_euler_angles(euler);
  return o;
}

using build_parts::look;

std::shared_ptr<eng::material> mat(const char* shader, std::shared_ptr<eng::texture2d> tex = nullptr,
                                   color tint = color::white()) {
  auto m = std::make_shared<eng::material>(shader);
  if (tex) m->set_main_texture(std::move(tex));
  m->set_color("_TintColor", tint);
  return m;
}

// A flat rectangle on y = 0 facing up, length along x, width along z; v runs along x (forward), so a
// texture scrolled in v moves along the road.
std::shared_ptr<eng::mesh> ground_quad(float length, float width, float v_repeat) {
  auto m = std::make_shared<eng::mesh>("ground_quad");
  const float x = length / 2, z = width / 2;
  m->set_vertices({{-x, 0, -z}, {x, 0, -z}, {x, 0, z}, {-x, 0, z}});
  m->set_uvs({{0, 0}, {0, v_repeat}, {1, v_repeat}, {1, 0}});
  m->set_normals({{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}});
  m->set_colors({color::white(), color::white(), color::white(), color::white()});
  m->set_indices({0, 2, 1, 0, 3, 2, 0, 1, 2, 0, 2, 3});
  m->recalculate_bounds();
  return m;
}

// A chevron pointing +x, flat on y = 0: two bars meeting at the tip.
std::shared_ptr<eng::mesh> chevron_mesh(float span, float bar, color c) {
  mesh_builder b;
  const float half = span / 2;
  const float len = std::sqrt(half * half + half * half * 0.36f);
  const float ang = std::atan2(half, 0.6f * half) * 57.2958f;
  for (float s : {1.0f, -1.0f})
    b.add(*primitives::box({len, 0.03f, bar}),
          mesh_builder::trs({-0.3f * half, 0.015f, s * half / 2}, {0, s * (90 - ang), 0}), c);
  return b.build("chevron");
}

// A burst of a few dozen sparks in a colour, played when switched on.
eng::particle_system* burst_on_enable(eng::object& o, color c, int count, float speed, float size) {
  auto* ps = add_burst_system(o, c, size, speed, 0.6f, count + 8);
  ps->play_on_awake = true;
  ps->bursts.push_back({0, count});
  ps->gravity_modifier = -0.1f;
  ps->shape.type = eng::emitter_type::hemisphere;
  ps->shape.radius = 0.5f;
  ps->set_shared_material(mat("additive"));
  return ps;
}

// ---- textures ----

float soft(float d) { return std::clamp(d, 0.0f, 1.0f); }

using build_parts::painted;

// White chevrons on clear, pointing along +v, repeating in v.
std::shared_ptr<eng::texture2d> chevron_texture() {
  static std::shared_ptr<eng::texture2d> t = painted(32, 32, [](float u, float v) {
    float d = v + 0.6f * std::fabs(u - 0.5f);  // the chevron's centre line, its tip toward +v
    d = d - std::floor(d);
    const float a = soft(8 * (0.3f - std::fabs(d - 0.5f)));
    return color(1, 1, 1, a * soft(10 * std::min(u, 1 - u)));
  });
  return t;
}

// Wavy tongues: noise stripes across u, fading up v.
std::shared_ptr<eng::texture2d> flame_texture() {
  static std::shared_ptr<eng::texture2d> t = painted(64, 32, [](float u, float v) {
    const float wave = 0.5f + 0.25f * std::sin(u * 6.2832f * 3) + 0.15f * std::sin(u * 6.2832f * 7 + 1);
    return color(1, 0.6f + 0.4f * (1 - v), 0.25f * (1 - v), soft(3 * (wave - v) + 0.5f));
  });
  return t;
}

// Puffs of dust, thinning toward the top and the far end.
std::shared_ptr<eng::texture2d> dust_texture() {
  static std::shared_ptr<eng::texture2d> t = painted(64, 32, [](float u, float v) {
    const float puff = 0.55f + 0.25f * std::sin(u * 6.2832f * 4) * std::sin(v * 6.2832f * 2 + u * 9);
    return color(0.62f, 0.5f, 0.36f, 0.85f * soft(2.5f * (puff - v * 0.8f)));
  });
  return t;
}

// A soft glossy disc: the slick, dark with a sheen toward one edge.
std::shared_ptr<eng::texture2d> slick_texture() {
  static std::shared_ptr<eng::texture2d> t = painted(64, 64, [](float u, float v) {
    const float dx = u * 2 - 1, dy = v * 2 - 1;
    const float r = std::sqrt(dx * dx + dy * dy) + 0.08f * std::sin(7 * std::atan2(dy, dx));
    const float sheen = soft(1 - 3 * std::fabs(r - 0.55f)) * soft(dx + dy + 0.3f);
    return color(0.06f + 0.3f * sheen, 0.05f + 0.2f * sheen, 0.1f + 0.45f * sheen,
                 0.92f * soft(6 * (0.92f - r)));
  });
  return t;
}

// A band fading in and out along u, for a beam that the offset slides out of sight.
std::shared_ptr<eng::texture2d> beam_texture() {
  static std::shared_ptr<eng::texture2d> t = [] {
    auto tex =
        painted(64, 4, [](float u, float) { return color(1, 1, 1, soft(4 * (0.5f - std::fabs(u - 0.5f)))); });
    tex->set_wrap_mode(eng::texture_wrap::clamp);
    return tex;
  }();
  return t;
}

// ---- pads and strip ----

// Colours are drawn as vertex colour times the tint, and the pads' tints are set to 3.5 times their
// colour: the surfaces carry 1 / 3.5 so that the product is the colour itself.
constexpr float kTintBase = 1 / 3.5f;

void build_pads(game::pool& p, int count) {
  const color base(kTintBase, kTintBase, kTintBase, 0.95f);
  const auto surface = ground_quad(1.4f, 1.6f, 2);
  const auto plate = [] {
    mesh_builder b;
    b.add(*primitives::box({1.6f, 0.04f, 1.8f}), mesh_builder::trs({0, -0.08f, 0}), color::hex(0x303438));
    return b.build("pad_plate");
  }();
  for (int i = 0; i < count; ++i) {
    eng::object* o = make("short_boost", &p.game_object(), false);
    auto* pad = o->add_component<game::speed_up>();
    // The pad object lies turned -90 about x (the pool's set_type): its look is turned back under it.
    eng::object* flat = part("look", o, vec3(0), vec3(90, 0, 0));
    look(*part("plate", flat), plate, mat("lit"));
    auto* r = look(*part("surface", flat, {0, -0.05f, 0}), surface, mat("transparent", chevron_texture()));
    r->material().set_color("_Color", base);
    pad->Mat = r;
    eng::object* up = part("speed_up_prts", flat);
    burst_on_enable(*up, color(1, 0.45f, 0.2f, 1), 24, 3, 0.25f);
    eng::object* down = part("speed_down_prts", flat);
    burst_on_enable(*down, color(0.3f, 0.6f, 1, 1), 24, 2, 0.25f);
    pad->speed_up_prts = up;
    pad->speed_down_prts = down;
    p.short_boost.push_back(o);
  }
}

void build_strip(game::pool& p) {
  eng::object* o = make("long_boost", &p.game_object(), false);
  auto* strip = o->add_component<game::speed_up_long>();
  const auto chev = chevron_mesh(9, 0.7f, color(kTintBase, kTintBase, kTintBase, 1));
  for (int i = 0; i < 4; ++i) {
    eng::object* c =
        part("chevron_" + std::to_string(i), o, {-2.4f + 1.6f * static_cast<float>(i), 0.02f, 0});
    look(*c, chev, mat("unlit"));
    strip->CHS.push_back(c);
  }
  eng::object* up = part("speed_up_prts", o);
  burst_on_enable(*up, color(1, 0.45f, 0.2f, 1), 40, 4, 0.3f);
  eng::object* down = part("speed_down_prts", o);
  burst_on_enable(*down, color(0.3f, 0.6f, 1, 1), 40, 3, 0.3f);
  strip->speed_up_prts = up;
  strip->speed_down_prts = down;
  p.long_boost = o;
}

// ---- fireball ----

void build_fireball(game::pool& p) {
  eng::object* o = make("fire_speedUP", &p.game_object(), false);
  auto* fire = o->add_component<game::fire_speed_up>();
  // Child 0: the flame body round the vehicle, two shells scrolling at their own rates.
  eng::object* body = part("flames", o, {0, 0.45f, 0});
  mesh_builder shell;
  shell.add(*primitives::sphere(0.7f, 14, 8),
            mesh_builder::trs({-0.15f, 0, 0}, {0, 0, 0}, {1.35f, 0.9f, 0.8f}));
  const auto shell_mesh = shell.build("flame_shell");
  for (int i = 0; i < 2; ++i) {
    eng::object* s = part("flame_" + std::to_string(i), body, vec3(0), vec3(0, 0, i ? -90.0f : 90.0f));
    s->transform.set_local_scale(vec3(i ? 0.8f : 1.0f));
    auto* r = look(*s, shell_mesh, mat("additive", flame_texture(), color(1, 0.55f, 0.2f, 0.9f)));
    fire->SMR.push_back(r);
  }
  // Child 1: the trail, its +x turned toward the vehicle; a cone whose tip streams away behind.
  eng::object* trail = part("trail", o);
  mesh_builder tongue;
  tongue.add(*primitives::cone(0.35f, 2.2f, 10), mesh_builder::trs({-0.6f, 0, 0}, {0, 0, 90}));
  auto* tr = look(*part("tongue", trail, {0, 0.4f, 0}), tongue.build("fire_tongue"),
                  mat("additive", flame_texture(), color(1, 0.4f, 0.1f, 0.8f)));
  fire->SMR.push_back(tr);
  fire->trail = trail;
  // The sparks, emitted by rate while the fire is at its strongest.
  eng::object* sparks = part("sparks", body);
  auto* ps = sparks->add_component<eng::particle_system>();
  ps->looping = true;
  ps->play_on_awake = true;
  ps->emission_rate = 0;
  ps->start_lifetime = eng::min_max(0.3f, 0.6f);
  ps->start_speed = eng::min_max(1.0f, 3.0f);
  ps->start_size = eng::min_max(0.06f, 0.14f);
  ps->start_color = eng::min_max_color(color::hex(0xffe080), color::hex(0xff6010));
  ps->shape.type = eng::emitter_type::sphere;
  ps->shape.radius = 0.5f;
  ps->gravity_modifier = -0.2f;
  ps->set_max_particles(120);
  ps->set_shared_material(mat("additive"));
  fire->PS = ps;
  p.fire_speedUP = o;
}

// ---- oil ----

// Two slicks per zone, laid among the zone's road obstacles: a dark disc on the road and its patches.
void build_oil_slicks(game::pool& p, int per_zone) {
  const int zones = static_cast<int>(game::levels::zones_types::air) + 1;
  if (static_cast<int>(p.obstacles.size()) < zones) p.obstacles.resize(static_cast<std::size_t>(zones));
  const auto disc = ground_quad(2.8f, 2.4f, 1);
  const auto disc_mat = mat("transparent", slick_texture());
  for (int z = 0; z < zones; ++z) {
    // The river is water and the sky has no road: no oil there.
    if (z == static_cast<int>(game::levels::zones_types::river) ||
        z == static_cast<int>(game::levels::zones_types::air))
      continue;
    for (int i = 0; i < per_zone; ++i) {
      eng::object* o = make("oils", &p.game_object(), false);
      look(*part("slick", o, {0, 0.012f, 0}), disc, disc_mat);
      auto* ps = o->add_component<eng::particle_system>();
      ps->looping = false;
      ps->play_on_awake = false;  // the slick lays its time-0 burst itself when it is woken
      ps->duration = 1;
      ps->emission_rate = 0;
      ps->bursts.push_back({0, 6});
      ps->start_lifetime = eng::min_max(40.0f);
      ps->start_speed = eng::min_max(0.0f);
      ps->start_size = eng::min_max(0.05f, 0.12f);
      ps->start_color = eng::min_max_color(color(0.7f, 0.6f, 1, 0.6f), color(0.5f, 1, 0.8f, 0.6f));
      ps->shape.type = eng::emitter_type::box;
      ps->shape.box_size = vec3(1.8f, 0, 1.4f);
      ps->gravity_modifier = 0;
      ps->set_max_particles(6);
      ps->set_shared_material(mat("additive"));
      auto* oil = o->add_component<game::oils>();
      oil->PS = ps;
      p.obstacles[static_cast<std::size_t>(z)].GO.push_back(o);
    }
  }
}

// ---- dirt plume and trails ----

void build_dirt_plume(game::pool& p) {
  eng::object* o = make("bike_dirt_plume", &p.game_object(), true);
  auto* d = o->add_component<game::bike_dirt>();
  // A fan opening behind the wheel along -x; the object's x scale is the plume's length.
  mesh_builder b;
  b.add(*primitives::cone(0.22f, 1.0f, 10), mesh_builder::trs({-0.5f, 0, 0}, {0, 0, -90}));
  auto* r =
      look(*part("plume", o, {0, -0.35f, 0}), b.build("dirt_plume"), mat("transparent", dust_texture()));
  d->SMR = r;
  eng::object* t1 = part("tail1", o, {-0.4f, 0, 0});
  eng::object* t2r = part("tail2_root", o, {-0.7f, 0, 0});
  eng::object* t2 = part("tail2", t2r);
  d->tail1 = t1;
  d->tail2 = t2;
  d->tail2_root = t2r;
}

void build_wheel_trails(game::pool& p, int count) {
  eng::object* holder = eng::scene::create_object("wheel_trails", &p.game_object());
  p.wheel_trails_root = holder;
  auto m = mat("transparent");
  for (int i = 0; i < count; ++i) {
    eng::object* o = make("wheel_trail", holder, false);
    o->tag = "wheel_trail";
    auto* tr = o->add_component<eng::trail_renderer>();
    tr->time = 1.0f;
    tr->start_width = 0.11f;
    tr->end_width = 0.09f;
    tr->start_color = color(0.08f, 0.07f, 0.06f, 0.55f);
    tr->end_color = color(0.08f, 0.07f, 0.06f, 0);
    tr->min_vertex_distance = 0.2f;
    tr->set_shared_material(m);
    o->add_component<game::wheel_trail>()->pooled = true;
    p.wheel_trails.push_back(o);
  }
}

// ---- hearts, shield and parachutes ----

void build_hearts(game::pool& p, int count) {
  const auto heart = heart_mesh();
  mesh_builder glow;
  glow.add(*heart, mesh_builder::trs(vec3(0.02f, 0, 0), vec3(0), vec3(1.35f)));
  const auto glow_mesh = glow.build("heart_glow");
  for (int i = 0; i < count; ++i) {
    eng::object* h = make("heart_life", &p.game_object(), false);
    auto* l = h->add_component<game::heart_life>();
    // The first child carries the display size the hearts' follow scales.
    eng::object* root = part("root", h);
    eng::object* wobble = part("wobble", root);
    eng::object* life = part("life", wobble);
    look(*life, heart, mat("unlit"));
    eng::object* g = part("life_glow", wobble);
    look(*g, glow_mesh, mat("additive", nullptr, color(1, 0.3f, 0.45f, 0.45f)));
    eng::object* bang = part("life_bang", wobble);
    bang->set_active(false);
    burst_on_enable(*bang, color(1, 0.25f, 0.4f, 1), 20, 2.5f, 0.18f);
    l->root = root;
    l->life = life;
    l->life_glow = g;
    l->life_bang = bang;
    p.heart_lifes.push_back(h);
  }
}

void build_shield_restart(game::pool& p) {
  eng::object* o = make("shield_restart", &p.game_object(), false);
  auto* s = o->add_component<game::shield_restart_trail>();
  // Child 0: the beam standing on the restart point, slid out of sight by its texture offset.
  mesh_builder beam;
  beam.add(*primitives::cylinder(0.45f, 3.0f, 12), mesh_builder::trs({0, 1.5f, 0}));
  look(*part("beam", o), beam.build("shield_beam"),
       mat("additive", beam_texture(), color(0.5f, 0.9f, 1, 0.8f)));
  s->MR = nullptr;  // taken from the first child at creation
  eng::object* trail = part("trail", o);
  auto* tr = trail->add_component<eng::trail_renderer>();
  tr->time = 0.45f;
  tr->start_width = 0.9f;
  tr->end_width = 0;
  tr->start_color = color(0.55f, 0.9f, 1, 0.8f);
  tr->end_color = color(0.55f, 0.9f, 1, 0);
  tr->min_vertex_distance = 0.2f;
  tr->set_shared_material(mat("additive"));
  s->TrailT = trail;
  s->lerp = eng::anim_curve::ease_in_out(0, 0, 1, 1);
  p.shield_restart = o;
}

void build_parachutes(game::pool& p, int count) {
  eng::object* chutes = eng::scene::create_object("parasuits", &p.game_object());
  p.parasuits_root = chutes;
  const color cloth = color::hex(0xf4f0e8);
  // The parts stand along local +z (the rig turns it up): the lines, the canopy's skirt, its crown.
  mesh_builder lines;
  for (int i = 0; i < 4; ++i) {
    const float y = i % 2 ? 0.3f : -0.3f, x = i < 2 ? 0.25f : -0.25f;
    lines.add(*primitives::cylinder(0.012f, 0.95f, 4),
              mesh_builder::trs({x * 0.5f, y * 0.5f, 0.45f}, {90 + y * 30, 0, -x * 30}),
              color::hex(0x404040));
  }
  const auto lines_mesh = lines.build("chute_lines");
  mesh_builder skirt;
  skirt.add(*primitives::sphere(0.8f, 14, 6), mesh_builder::trs({0, 0, 0}, {90, 0, 0}, {1, 0.35f, 1}), cloth);
  const auto skirt_mesh = skirt.build("chute_skirt");
  mesh_builder crown;
  crown.add(*primitives::sphere(0.45f, 12, 5), mesh_builder::trs({0, 0, 0}, {90, 0, 0}, {1, 0.4f, 1}),
            color::hex(0xe84030));
  const auto crown_mesh = crown.build("chute_crown");
  for (int i = 0; i < count; ++i) {
    eng::object* c = make("parasuit", chutes, false);
    auto* ch = c->add_component<game::parasuit>();
    eng::object* rig = part("rig", c, vec3(0), vec3(-90, 0, 0));
    eng::object* p0 = part("lines", rig);
    look(*p0, lines_mesh, mat("unlit"));
    eng::object* p1 = part("skirt", rig, {0, 0, 0.85f});
    ch->cupol = look(*p1, skirt_mesh, mat("transparent", nullptr, color(0.5f, 0.5f, 0.5f, 0.5f)));
    eng::object* p2 = part("crown", rig, {0, 0, 1.63f});
    look(*p2, crown_mesh, mat("transparent", nullptr, color(0.5f, 0.5f, 0.5f, 0.5f)));
    ch->root = {p0, p1, p2};
    p.parasuits.push_back(c);
  }
}

}  // namespace

void build_vehicle_effects(game::pool& p, const vehicle_effect_sizes& n) {
  build_pads(p, n.short_boosts);
  build_strip(p);
  build_fireball(p);
  build_oil_slicks(p, n.oil_slicks);
  build_dirt_plume(p);
  build_wheel_trails(p, n.wheel_trails);
  build_hearts(p, n.hearts);
  build_shield_restart(p);
  build_parachutes(p, n.parachutes);
}

}  // namespace content
