#include "content/templates/missions/general_looks.h"

#include <memory>

#include "content/templates/build_parts.h"
#include "content/templates/combat/combat_looks.h"
#include "engine/anim/anim_curve.h"
#include "engine/core/mathf.h"
#include "engine/fx/particle_system.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/missions/mt09_general.h"
#include "game/missions/mt09_general_parts.h"
#include "game/road/pool.h"

namespace content {
namespace {

using eng::color;
using eng::mesh_builder;
using eng::object;
using eng::primitives;
using eng::vec3;

// The giant's colours: dark iron legs and boots, a red sash, gold.
const color iron = color::hex(0x3c3a48);
const color iron_dark = color::hex(0x26242f);
const color boot = color::hex(0x4a2f22);
const color gold = color::hex(0xf2c230);
const color gold_dark = color::hex(0xa8780c);
const color blade = color::hex(0xd8dde6);

object* node(const char* name, object* parent, vec3 local = vec3(0), vec3 euler = vec3(0)) {
  object* o = eng::scene::create_object(name, parent);
  o->transform.set_local_position(local);
  o->transform.set_local_euler_angles(euler);
  return o;
}

eng::mesh_renderer* solid(object& o, std::shared_ptr<eng::mesh> m) {
  auto* r = o.add_component<eng::mesh_renderer>();
  r->set_mesh(std::move(m));
  return r;
}

eng::mesh_renderer* clear(object& o, std::shared_ptr<eng::mesh> m, const char* shader, color tint) {
  auto mat = std::make_shared<eng::material>(shader);
  mat->set_color("_TintColor", tint);
  return build_parts::look(o, std::move(m), mat);
}

std::shared_ptr<eng::mesh> one(const std::shared_ptr<eng::mesh>& part, vec3 at, vec3 euler, color c) {
  mesh_builder b;
  b.set_flat_shading(true);
  b.add(*part, mesh_builder::trs(at, euler), c);
  return b.build();
}

// A bone of length len along +z from its origin (the thigh), or along -y (the shin, as the knee's frame
// holds it): an armoured segment with a joint ball at its start.
std::shared_ptr<eng::mesh> bone(float len, bool down) {
  mesh_builder b;
  b.set_flat_shading(true);
  const vec3 mid = down ? vec3(0, -len / 2, 0) : vec3(0, 0, len / 2);
  const vec3 rot = down ? vec3(0) : vec3(90, 0, 0);
  b.add(*primitives::cylinder(0.55f, len, 8), mesh_builder::trs(mid, rot), iron);
  b.add(*primitives::cylinder(0.62f, len * 0.3f, 8), mesh_builder::trs(mid, rot), iron_dark);
  b.add(*primitives::sphere(0.75f, 8, 5), mesh_builder::trs(vec3(0)), iron_dark);
  return b.build();
}

// A boot about 3.6 long and 1.4 wide, its heel at the origin, the toe toward +x.
std::shared_ptr<eng::mesh> boot_mesh() {
  mesh_builder b;
  b.set_flat_shading(true);
  b.add(*primitives::box({3.6f, 0.7f, 1.4f}), mesh_builder::trs({1.8f, 0.35f, 0}), boot);
  b.add(*primitives::box({1.4f, 1.1f, 1.3f}), mesh_builder::trs({0.7f, 1.0f, 0}), boot);
  b.add(*primitives::wedge({1.4f, 0.5f, 1.2f}), mesh_builder::trs({3.0f, 0.9f, 0}, {0, 90, 0}), boot);
  b.add(*primitives::box({3.7f, 0.15f, 1.5f}), mesh_builder::trs({1.8f, 0.07f, 0}), iron_dark);
  return b.build();
}

std::shared_ptr<eng::mesh> flat_box(float len, float wide, color c) {
  return one(primitives::box({len, wide, 0.02f}), vec3(0), vec3(0), c);
}

// The crown, its axis along +z (the big crown is pitched 270 to stand it up).
std::shared_ptr<eng::mesh> crown_mesh(float r) {
  mesh_builder b;
  b.set_flat_shading(true);
  b.add(*primitives::cylinder(r, r * 0.7f, 10), mesh_builder::trs({0, 0, r * 0.35f}, {90, 0, 0}), gold);
  for (int i = 0; i < 5; ++i) {
    const float a = 72.0f * static_cast<float>(i);
    const float s = std::sin(a * 3.14159265f / 180), c = std::cos(a * 3.14159265f / 180);
    b.add(*primitives::cone(r * 0.28f, r * 0.8f, 4),
          mesh_builder::trs({c * r * 0.8f, s * r * 0.8f, r * 1.05f}, {90, 0, 0}), gold);
    b.add(*primitives::sphere(r * 0.14f, 6, 4), mesh_builder::trs({c * r * 0.8f, s * r * 0.8f, r * 1.5f}),
          color::hex(0xe0303a));
  }
  b.add(*primitives::torus(r * 0.98f, r * 0.1f, 12, 4), mesh_builder::trs({0, 0, 0.05f * r}, {90, 0, 0}),
        gold_dark);
  return b.build();
}

// A puff of dust or water that plays whenever its object is switched on.
eng::particle_system* puff(object& o, color c, float size, float speed, int count) {
  eng::particle_system* ps = add_burst_system(o, c, size, speed, 0.9f, count);
  ps->play_on_awake = true;
  ps->bursts.push_back({0, count});
  ps->shape.radius = 1.2f;
  return ps;
}

void build_foot(game::mt09_general& g, object* giant, int i) {
  const float z = i == 0 ? -2.0f : 2.0f;
  game::mt09_general::_step& s = g.step[static_cast<std::size_t>(i)];
  object* foot = node(i == 0 ? "foot_R" : "foot_L", giant, vec3(-2, -3, z));
  s.GO = foot;
  // The heel rolls about the foot's side axis: its frame is turned so that its y runs across the road.
  object* axes = node("heel_axes", foot, vec3(-1.44f, 0, 0), vec3(90, 0, 0));
  object* heel = node("Piatka", axes);
  s.Piatka = heel;
  object* mesh = node("boot", heel);
  mesh->transform.set_local_euler_angles(vec3(-90, 0, 0));
  solid(*mesh, boot_mesh());
  object* ankle = node("ankle", foot, vec3(0.7f, 1.5f, 0));
  object* hit = node("root", foot, vec3(0.36f, 0.5f, 0));
  s.root = hit;
  object* col = node("stopa_collider", foot);
  col->add_component<game::mt09_stopa_collider>();
  // The boot's top strap and its sole's rim: leather on land, dark and wet under the river's tint.
  auto strap_mat = [] {
    auto m = std::make_shared<eng::material>("lit");
    m->set_color("_TintColor", game::mt09_general::dry_tint);
    return m;
  };
  object* wet0 = node("strap", foot, vec3(0.7f, 1.5f, 0));
  s.underwater0 = build_parts::look(
      *wet0, one(primitives::box({1.5f, 0.16f, 1.4f}), vec3(0), vec3(0), color::hex(0x6a4630)), strap_mat());
  object* wet1 = node("sole_rim", foot, vec3(1.8f, 0.2f, 0));
  s.underwater1 = build_parts::look(
      *wet1, one(primitives::box({3.75f, 0.12f, 1.55f}), vec3(0), vec3(0), color::hex(0x2e2018)),
      strap_mat());
  object* drips = node("drips", foot, vec3(1.2f, 0.4f, 0));
  eng::particle_system* dp = add_burst_system(*drips, color::hex(0xb0e0ff), 0.25f, 2, 0.8f, 30);
  dp->play_on_awake = true;
  dp->looping = true;
  dp->emission_rate = 0;
  s.underwater2 = dp;
  // The stomps: dust on land, a splash in the river.
  for (int w = 0; w < 2; ++w) {
    object* fx = node(w == 0 ? "foot_hit" : "foot_hit_water", foot, vec3(1.2f, 0.2f, 0));
    fx->set_active(false);
    auto* fh = fx->add_component<game::mt09_foot_hit>();
    fh->PS1 = puff(*fx, color::hex(0x9a8060), 0.9f, 6, 24);
    object* ring = node("ring", fx);
    fh->PS2 = puff(*ring, color::hex(0x6a5a48), 0.5f, 10, 16);
    if (w == 1) {
      object* splash = node("splash", fx);
      puff(*splash, color::hex(0xbfe8ff), 0.7f, 8, 30);
      fh->splash = splash;
    }
    (w == 0 ? s.foot_hit : s.foot_hit_water) = fx;
  }
  // The leg: the hip (moved by the general each frame), the thigh as its first child, the knee at the
  // thigh's end; the rest pose reaches from the hip down to the ankle, so each bone is half of it.
  object* hip = node(i == 0 ? "leg_R" : "leg_L", giant, vec3(-2, 9, z));
  (i == 0 ? g.leg_R : g.leg_L) = hip;
  object* thigh = node("thigh", hip);
  const float a = 0.5f * eng::mathf::distance(vec3(-2, 9, z), vec3(-1.3f, -1.5f, z));
  solid(*thigh, bone(a, false));
  object* knee = node("knee", thigh, vec3(0, 0, a));
  solid(*knee, bone(a, true));
  auto* ik = giant->add_component<game::mt09_leg_ik>();
  ik->leg = hip;
  ik->knee = knee;
  ik->stopa_root = ankle;
}

// The sword's shock wave: 0 and 1 the waves running out sideways, 2 to 4 dust (or the river's water
// wave and sheets), 5 the crack that stays where the blow fell.
object* build_wave(object* giant, bool water) {
  object* fx = node(water ? "sword_hit_water" : "sword_hit", giant);
  fx->set_active(false);
  auto* sh = fx->add_component<game::mt09_sword_hit>();
  sh->dirt_color = !water;
  const color wave_c = water ? color(0.75f, 0.92f, 1, 0.7f) : color(0.85f, 0.75f, 0.55f, 0.75f);
  for (int i = 0; i < 2; ++i) {
    object* w = node("wave", fx);
    clear(*w, one(primitives::box({1, 1, 1}), vec3(0, 0.5f, 0), vec3(0), color::white()), "transparent",
          wave_c);
  }
  if (!water) {
    for (int i = 0; i < 3; ++i) {
      object* d = node("dust", fx, vec3(5.0f + 9.0f * static_cast<float>(i), 0.3f, 0));
      eng::particle_system* ps = puff(*d, color::hex(0x9a8060), 1.1f, 5, 30);
      ps->shape.radius = 3;
    }
  } else {
    object* rise = node("water_wave", fx, vec3(17.5f, 0, 0));
    clear(*rise, one(primitives::box({1, 1, 0.6f}), vec3(0, 0.5f, 0), vec3(0), color::white()), "transparent",
          color(0.7f, 0.9f, 1, 0.55f));
    object* sheet = node("sheet", fx, vec3(17.5f, 0.08f, 0));
    clear(*sheet, one(primitives::plane({30, 3}), vec3(0), vec3(0), color::white()), "transparent",
          color(0.098f, 0.262f, 0.301f, 0.25f));
    object* foam = node("foam", fx, vec3(17.5f, 0.1f, 0));
    clear(*foam, one(primitives::plane({30, 1.5f}), vec3(0), vec3(0), color::white()), "transparent",
          color(1, 1, 1, 0.35f));
  }
  object* crack = node("main_wave", fx);
  clear(*crack, one(primitives::box({28, 0.05f, 1.2f}), vec3(0, 0.35f, 0), vec3(0), color::white()),
        "transparent", water ? color(0.6f, 0.85f, 1, 0.5f) : color(0.1f, 0.07f, 0.05f, 0.55f));
  sh->main_wave = crack;
  return fx;
}

// The body laid on the road as a shadow, the figure lying ahead of the general (its root turned half
// round): the rest poses of the reset put the pelvis 10 ahead, the head 3 beyond it and the hands with
// the sword farther still, the arms stretched forward. In the pelvis's turned frame the road is its x-y
// plane, so the flat parts are thin in local z.
void build_shadow(game::mt09_general& g, object* giant) {
  game::mt09_general::_shadow& sh = g.shadow;
  auto mat = std::make_shared<eng::material>("transparent");
  mat->set_color("_Color", color(0, 0, 0, 0.35f));
  object* rig = node("shadow", giant, vec3(0, 0.05f, 0), vec3(0, 180, 0));
  sh.GO = rig;
  object* pelvis = node("pelvis", rig, vec3(-10.19f, 0, 0), vec3(270, 0, 0));
  sh.pelvis = pelvis;
  sh.mesh = build_parts::look(*pelvis, flat_box(3.2f, 5.2f, color::white()), mat);
  object* spine = node("spine", pelvis);
  sh.spine = spine;
  object* torso = node("torso", spine, vec3(-1.6f, 0, 0));
  build_parts::look(*torso, flat_box(3.6f, 6.4f, color::white()), mat);
  object* hends = node("hends", spine, vec3(-6.41f, 0, 0));
  sh.hends = hends;
  for (float side : {-1.0f, 1.0f}) {
    object* arm = node("arm", hends, vec3(2.2f, side * 2.2f, 0), vec3(0, 0, side * 18));
    build_parts::look(*arm, flat_box(5.6f, 1.1f, color::white()), mat);
  }
  object* fist = node("fists", hends);
  build_parts::look(*fist, flat_box(1.4f, 1.8f, color::white()), mat);
  object* head = node("head", spine, vec3(-3.07f, 0.151f, 0));
  sh.head = head;
  build_parts::look(*head, flat_box(2.0f, 2.0f, color::white()), mat);
  object* crown = node("crown", head, vec3(-0.655f, 0, 0));
  sh.crown = crown;
  build_parts::look(*crown, one(primitives::box({0.9f, 1.6f, 0.3f}), vec3(0), vec3(0), gold), mat);
  // The feet's marks on the road.
  object* marks = node("marks", giant);
  for (int i = 0; i < 2; ++i) {
    object* m = node(i == 0 ? "step_r" : "step_l", marks);
    build_parts::look(
        *m, one(primitives::box({3.4f, 0.02f, 1.5f}), vec3(0.6f, 0, 0), vec3(0), color::white()), mat);
    (i == 0 ? sh.step_r : sh.step_l) = m;
  }
}

void build_big_crown(game::mt09_general& g, object* giant) {
  game::mt09_general::_big_crown& c = g.big_crown;
  object* crown = node("big_crown", giant);
  crown->set_active(false);
  solid(*crown, crown_mesh(1.0f));
  c.GO = crown;
  object* refl = node("reflect", crown);
  clear(*refl, crown_mesh(1.0f), "transparent", color(1, 1, 1, 0.25f));
  refl->transform.set_local_scale(vec3(1, 1, -1));
  c.reflect = refl;
  object* shadow = node("crown_shadow", crown);
  c.shadow = clear(*shadow, one(primitives::cylinder(1.3f, 0.02f, 16), vec3(0), vec3(0), color::white()),
                   "transparent", color(0, 0, 0, 0));
  object* prts = node("sparks", crown);
  prts->set_active(false);
  eng::particle_system* sp = add_burst_system(*prts, gold, 0.25f, 2.5f, 1.2f, 60);
  sp->play_on_awake = true;
  sp->looping = true;
  sp->emission_rate = 25;
  sp->gravity_modifier = -0.2f;
  sp->shape.radius = 1.2f;
  c.prts = prts;
  object* glint = node("glint", crown);
  clear(*glint, one(primitives::sphere(1.6f, 10, 6), vec3(0), vec3(0), color::white()), "additive",
        color(1, 0.85f, 0.3f, 0.25f));
  c.glint = glint;
  // The curves: down from 50 onto the road by phase 0.3, a bounce, then at rest; the rising crown swells
  // and shrinks away.
  g.crown_fall_curve_y = eng::anim_curve::from_points(
      {{-0.25f, 50}, {0.0f, 32}, {0.3f, 0.9f}, {0.38f, 2.2f}, {0.46f, 0.9f}, {1.0f, 0.9f}},
      eng::tangent_mode::smooth);
  g.crown_fall_curve_scale = eng::anim_curve::from_points({{0, 1}, {0.25f, 1.5f}, {0.8f, 0.8f}, {1.1f, 0}},
                                                          eng::tangent_mode::smooth);
}

}  // namespace

void build_general(game::pool& p, object* root) {
  object* giant = build_parts::make("general", root, false);
  giant->transform.set_position(vec3(0));
  auto* g = giant->add_component<game::mt09_general>();
  object* pelvis = node("pelvis", giant, vec3(-2, 9, 0));
  g->pelvis = pelvis;
  // The belt and sash where the legs meet the body.
  solid(*pelvis, one(primitives::box({2.6f, 1.8f, 5.6f}), vec3(0, 0.4f, 0), vec3(0), color::hex(0x8a1c24)));
  for (int i = 0; i < 2; ++i) build_foot(*g, giant, i);
  object* sword = node("sword", giant);
  {
    // The blade along +z from the hilt (turned (0, 90, 90) it lies along the road ahead of the hands).
    mesh_builder b;
    b.set_flat_shading(true);
    b.add(*primitives::box({0.3f, 1.4f, 28}), mesh_builder::trs({0, 0, 15}), blade);
    b.add(*primitives::wedge({0.3f, 1.4f, 2}), mesh_builder::trs({0, 0, 30}, {180, 0, 0}), blade);
    b.add(*primitives::box({0.6f, 4, 0.8f}), mesh_builder::trs({0, 0, 1}), gold_dark);
    b.add(*primitives::cylinder(0.35f, 2.2f, 8), mesh_builder::trs({0, 0, -0.4f}, {90, 0, 0}), boot);
    solid(*sword, b.build());
  }
  g->sword = sword;
  g->general_sword_hit = build_wave(giant, false);
  g->general_sword_hit_water = build_wave(giant, true);
  object* danger = node("danger", giant);
  g->danger_mr = clear(
      *danger, one(primitives::cylinder(1.8f, 0.03f, 20), vec3(1.2f, 0.06f, 0), vec3(0), color::white()),
      "transparent", color(0.95f, 0.05f, 0, 0));
  g->danger = danger;
  build_shadow(*g, giant);
  build_big_crown(*g, giant);
  giant->transform.set_position(game::pool::park_near);
  p.general = g;
}

}  // namespace content
