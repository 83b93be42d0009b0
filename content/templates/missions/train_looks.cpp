/*
 * Models the raid train from primitive shapes and hands the results to the game as prefabs. Each
 * builder takes a root object, adds the mission component where the car has one, then hangs child
 * objects under it in a fixed order. That order is a contract with the mission, so the index notes
 * beside the calls must stay true when a child is added or moved. Most meshes are function-local
 * statics, made on the first call and shared by later cars, while the materials set here are made
 * anew on each call. The registry function at the end ties each builder to its slot.
 */
#include "content/templates/missions/train_looks.h"

// Index: helpers / the car base / the cabin / the prison / the gas tank / the tower / the container /
// the registry

#include <memory>
#include <string>

#include "content/templates/combat/combat_looks.h"
#include "content/templates/combat/fugitive_looks.h"
#include "engine/fx/particle_system.h"
#include "engine/physics/box_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/texture2d.h"
#include "engine/scene/object.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "game/core/instance_content.h"
#include "game/missions/mt05_base.h"
#include "game/missions/mt05_cabin.h"
#include "game/missions/mt05_gaz.h"
#include "game/missions/mt05_hostage.h"
#include "game/missions/mt05_tower.h"
#include "game/missions/mt09_eyes.h"

namespace content {
namespace {

using eng::color;
using eng::mesh_builder;
using eng::primitives;
using eng::vec2;
using eng::vec3;

// The shared palette. A colour goes in with each part as it is added, so one built mesh can carry
// several of these.
const color iron = color::hex(0x4a4a52), iron_dark = color::hex(0x2a2a30), rust = color::hex(0x8a4a2a),
            wood = color::hex(0x8a5a36), wood_dark = color::hex(0x5a3a22), brass = color::hex(0xc8a040),
            red = color::hex(0xb03020), bone = color::hex(0xe8e0cc);

// The rotation comes before the scale in the arguments, so a part that is only scaled must still
// pass a zero rotation, as the tank's domed ends do.
void part(mesh_builder& b, std::shared_ptr<eng::mesh> m, vec3 at, color c, vec3 euler = vec3(0),
          vec3 s = vec3(1)) {
  b.add(*m, mesh_builder::trs(at, euler, s), c);
}

// Children take their index from the order of these calls, even when created switched off. A plain
// node has no renderer, so it serves as a pivot, a marker or an emitter's holder.
eng::object* node(const std::string& name, eng::object* parent, vec3 at = vec3(0), bool on = true) {
  eng::object* o = eng::scene::create_object(name, parent);
  o->transform.set_local_position(at);
  o->set_active(on);
  return o;
}

// The look added here brings the mesh renderer that callers fetch straight afterwards without a
// null check, which a plain node would not give them.
eng::object* shape(const std::string& name, eng::object* parent, std::shared_ptr<eng::mesh> m,
                   vec3 at = vec3(0), bool on = true) {
  eng::object* o = node(name, parent, at, on);
  add_look(*o, std::move(m));
  return o;
}

// A looping emitter the mission drives by its rate (0 until the guns set it).
eng::particle_system* gun_emitter(eng::object& o, color c, float size, float speed, float lifetime) {
  auto* ps = add_burst_system(o, c, size, speed, lifetime, 40);
  ps->looping = true;
  ps->play_on_awake = true;
  // Lifetimes vary between 60 and 100 percent of the given value, so the particles do not all die
  // together: 0.12 for gun fire gives 0.072 to 0.12.
  ps->start_lifetime = eng::min_max(lifetime * 0.6f, lifetime);
  ps->shape.radius = 0.1f;
  // Negative gravity makes fire and smoke drift upward.
  ps->gravity_modifier = -0.1f;
  return ps;
}

// ---- the car base ----

std::shared_ptr<eng::mesh> chassis_mesh(bool water) {
  mesh_builder b;
  b.set_flat_shading(true);
  if (water) {
    // A flat barge hull riding the river.
    part(b, primitives::box({3.2f, 0.6f, 2.0f}), {0, 0.3f, 0}, wood_dark);
    // The barge deck tops out at 0.68 and the wheeled one at 0.73, close enough for the same
    // loads, whose heights are fixed, to fit either base.
    part(b, primitives::box({3.3f, 0.12f, 2.1f}), {0, 0.62f, 0}, wood);
  } else {
    part(b, primitives::box({3.1f, 0.22f, 1.9f}), {0, 0.62f, 0}, wood);
    part(b, primitives::box({3.2f, 0.18f, 0.24f}), {0, 0.45f, 0.8f}, iron_dark);
    part(b, primitives::box({3.2f, 0.18f, 0.24f}), {0, 0.45f, -0.8f}, iron_dark);
    for (float x : {-1.0f, 1.0f})
      for (float z : {-0.78f, 0.78f}) {
        // The wheel's centre height equals its radius, 0.34, so it touches the ground at y 0. The
        // 90 degrees about x lay the cylinder's axis along z, as an axle.
        part(b, primitives::cylinder(0.34f, 0.16f, 12), {x, 0.34f, z}, iron, {90, 0, 0});
        // The hub is 0.2 long against the wheel's 0.16, so the brass shows 0.02 beyond each face.
        part(b, primitives::cylinder(0.12f, 0.2f, 8), {x, 0.34f, z}, brass, {90, 0, 0});
      }
  }
  return b.build(water ? "train_barge" : "train_chassis");
}

// The bar starts at its own origin and runs 0.5 along +x, so turning or stretching its object
// works from the coupled end and not from the middle.
std::shared_ptr<eng::mesh> bar_mesh() {
  mesh_builder b;
  part(b, primitives::box({0.5f, 0.1f, 0.1f}), {0.25f, 0, 0}, iron_dark);
  return b.build("train_bar");
}

// Both kinds of base share one child layout, so the mission can treat them alike; only the body
// mesh and the animation speed differ, with 0 holding the barge's still.
void build_base(eng::object& r, bool water) {
  static const auto land = chassis_mesh(false), barge = chassis_mesh(true), bar = bar_mesh();
  auto* mb = r.add_component<game::mt05_base>();
  mb->anim_speed = water ? 0 : 1;
  shape("body", &r, water ? barge : land);     // 0
  node("hook", &r, vec3(-1.6f, 0.5f, 0));      // 1
  // The bar reaches from x 1.5 to 2.0. With cars 3.4 apart, the next car's hook lies at 3.4 - 1.6
  // = 1.8, inside that reach, so the bar bridges the gap of 0.2.
  shape("bar", &r, bar, vec3(1.5f, 0.5f, 0));  // 2
  node("front", &r, vec3(1.6f, 0.5f, 0));      // 3
  eng::object* sh = shape("shadow", &r, [] {   // 4
    mesh_builder b;
    part(b, primitives::box({3.4f, 0.01f, 2.2f}), {0, 0.02f, 0}, color(0, 0, 0, 1));
    return b.build("train_shadow");
  }());
  // The shadow mesh is opaque black, and the see-through 0.3 comes from this material's tint,
  // which needs the transparent shader in place of the look's own material.
  auto m = std::make_shared<eng::material>("transparent");
  m->set_color("_TintColor", color(0, 0, 0, 0.3f));
  sh->get_component<eng::mesh_renderer>()->set_shared_material(m);
}

// ---- the cabin ----

std::shared_ptr<eng::mesh> locomotive_mesh() {
  mesh_builder b;
  b.set_flat_shading(true);
  // The boiler along x, the cab at the back, the chimney and the cow-catcher at the front.
  part(b, primitives::cylinder(0.62f, 2.0f, 14), {0.4f, 1.35f, 0}, iron, {0, 0, 90});
  part(b, primitives::box({1.1f, 1.6f, 1.7f}), {-1.0f, 1.5f, 0}, red);
  part(b, primitives::box({1.3f, 0.16f, 1.9f}), {-1.0f, 2.36f, 0}, iron_dark);
  part(b, primitives::cylinder(0.2f, 0.7f, 10), {1.0f, 2.2f, 0}, iron_dark);
  // Turned upside down, the cone has its wide end on top and flares the chimney.
  part(b, primitives::cone(0.32f, 0.3f, 10), {1.0f, 2.62f, 0}, iron_dark, {180, 0, 0});
  part(b, primitives::wedge({1.6f, 0.5f, 0.5f}), {1.55f, 0.5f, 0}, rust, {0, 90, 0});
  // The boiler ends at x 1.4, so this thin disc, from 1.37 to 1.45, caps its front.
  part(b, primitives::cylinder(0.5f, 0.08f, 12), {1.41f, 1.35f, 0}, brass, {0, 0, 90});
  for (float z : {-0.86f, 0.86f})
    part(b, primitives::box({0.5f, 0.45f, 0.04f}), {-1.0f, 1.8f, z}, color::hex(0xffd880));
  return b.build("train_locomotive");
}

// Kept apart from the locomotive mesh, so the armour can change or vanish while the engine beneath
// stays whole.
std::shared_ptr<eng::mesh> armour_mesh() {
  mesh_builder b;
  b.set_flat_shading(true);
  // Riveted plates over the boiler and the cab's roof: the body the bombs break.
  part(b, primitives::box({2.2f, 0.22f, 1.5f}), {0.3f, 2.05f, 0}, iron_dark);
  for (float z : {-0.72f, 0.72f}) part(b, primitives::box({2.2f, 0.9f, 0.1f}), {0.3f, 1.45f, z}, iron_dark);
  for (float x : {-0.5f, 0.3f, 1.1f})
    for (float z : {-0.78f, 0.78f}) part(b, primitives::sphere(0.06f, 6, 3), {x, 1.8f, z}, brass);
  return b.build("train_armour");
}

// The pupil's centre is 0.14 along +x and its radius 0.1, so it reaches 0.24 and stands 0.04 out
// of the eyeball: the eye looks along +x.
std::shared_ptr<eng::mesh> eye_mesh() {
  mesh_builder b;
  part(b, primitives::sphere(0.2f, 10, 6), {0, 0, 0}, color::hex(0xf8f0e0));
  part(b, primitives::sphere(0.1f, 8, 4), {0.14f, 0, 0}, color::hex(0xd02010));
  return b.build("train_eye");
}

std::shared_ptr<eng::mesh> scoop_mesh() {
  mesh_builder b;
  b.set_flat_shading(true);
  // Turning the wedge 90 degrees about y puts its 1.9 width across the track and its 0.7 depth
  // along it.
  part(b, primitives::wedge({1.9f, 0.6f, 0.7f}), {0, 0.3f, 0}, rust, {0, 90, 0});
  for (float z : {-0.6f, 0.0f, 0.6f})
    part(b, primitives::cone(0.1f, 0.35f, 6), {0.4f, 0.05f, z}, iron, {0, 0, -90});
  return b.build("train_scoop");
}

// The plates stand at z 1.0 either side, their inner faces at 0.95, just clear of the cab roof's
// edge, which also ends at 0.95.
std::shared_ptr<eng::mesh> shields_mesh() {
  mesh_builder b;
  b.set_flat_shading(true);
  for (float z : {-1.0f, 1.0f}) {
    part(b, primitives::box({2.8f, 0.7f, 0.1f}), {0, 0.95f, z}, iron);
    for (float x : {-0.9f, 0.0f, 0.9f})
      part(b, primitives::cylinder(0.09f, 0.5f, 8), {x + 0.3f, 1.55f, z}, iron_dark, {0, 0, 90});
  }
  return b.build("train_shields");
}

void build_cabin(eng::object& r) {
  static const auto loco = locomotive_mesh(), armour = armour_mesh(), eye = eye_mesh(), scoop = scoop_mesh(),
                    shields = shields_mesh();
  auto* cb = r.add_component<game::mt05_cabin>();
  shape("locomotive", &r, loco);                    // 0
  eng::object* body = shape("armour", &r, armour);  // 1: its children are the eye ornaments
  // Side -1 is the left eye at z -0.35 and side 1 the right one at 0.35. Both hang from the
  // armour, so they move and switch off with it and take no index on the root.
  for (float side : {-1.0f, 1.0f}) {
    eng::object* e = shape(side < 0 ? "eye_l" : "eye_r", body, eye, vec3(1.2f, 2.15f, 0.35f * side));
    auto* ey = e->add_component<game::mt09_eyes>();
    ey->side = side;
    eng::object* flame = node("flame", e, vec3(0), false);
    auto* ps = gun_emitter(*flame, color::hex(0xffa030), 0.25f, 0.6f, 0.4f);
    // Unlike the guns' emitters, this one has its rate set from the start, and its object is off
    // instead. At 30 a second, living at most 0.4, about 12 particles burn at once.
    ps->emission_rate = 30;
    (side < 0 ? cb->eye_l : cb->eye_r) = e;
  }
  eng::object* engine = shape(
      "engine", &r,
      [] {  // 2
        mesh_builder b;
        b.set_flat_shading(true);
        part(b, primitives::cylinder(0.32f, 0.5f, 10), {0, 0, 0}, brass);
        return b.build("train_engine");
      }(),
      vec3(-0.65f, 1.644f, 0));
  cb->engine = engine;
  // The renderer is handed over beside the object, so the mission can reach the engine's look
  // without a lookup.
  cb->engineMR = engine->get_component<eng::mesh_renderer>();
  eng::object* sc = shape("scoop", &r, scoop, vec3(-0.115f, 0, 0));  // 3
  sc->transform.set_local_position(vec3(-0.115f, 0, 0));
  // The dirt is a child of the scoop, so it follows the scoop's movement and leaves the root's
  // indices alone. The mission gets its renderer and can show or hide the dirt by that alone.
  eng::object* dirt = shape("scoop_dirt", sc, [] {
    mesh_builder b;
    part(b, primitives::box({0.6f, 0.3f, 1.6f}), {1.2f, 0.1f, 0}, color::hex(0x7a5a3a));
    return b.build("train_scoop_dirt");
  }());
  cb->covsh = sc;
  cb->covsh_dirt_mesh = dirt->get_component<eng::mesh_renderer>();
  // The three guns: fire at the muzzles, smoke after a burst (children 4 to 9).
  for (int k = 0; k < 3; ++k) {
    // The guns stand across the front at z -0.9, 0 and 0.9 for k 0, 1 and 2.
    eng::object* f = node("fire" + std::to_string(k), &r, vec3(1.7f, 1.1f, -0.9f + 0.9f * k));
    cb->fire[static_cast<std::size_t>(k)] = gun_emitter(*f, color::hex(0xffc040), 0.35f, 3, 0.12f);
  }
  // A second loop, not a second step in the first one: all the fires must come before all the
  // smokes, giving indices 4 to 6 and 7 to 9. One merged loop would interleave them.
  for (int k = 0; k < 3; ++k) {
    eng::object* s = node("smoke" + std::to_string(k), &r, vec3(1.7f, 1.1f, -0.9f + 0.9f * k));
    cb->smoke[static_cast<std::size_t>(k)] =
        gun_emitter(*s, color(0.45f, 0.45f, 0.45f, 0.7f), 0.5f, 0.8f, 1.2f);
  }
  // An empty node, yet it must stay: without it the shields would slip from index 11 to 10.
  node("motor", &r);                                // 10
  eng::object* sh = shape("shields", &r, shields);  // 11: on exactly when armoured
  cb->shields = sh;
}

// ---- the prison ----

void build_prison(eng::object& r) {
  static const auto floor = [] {
    mesh_builder b;
    b.set_flat_shading(true);
    part(b, primitives::box({2.8f, 0.12f, 1.7f}), {0, 0.8f, 0}, wood_dark);
    return b.build("train_prison_floor");
  }();
  static const auto cage = [] {
    mesh_builder b;
    b.set_flat_shading(true);
    // Steps of 0.325 from -1.3 give nine bars along each long side. The limit is a little over 1.3
    // because the summed floats may land just past it and lose the last bar.
    for (float x = -1.3f; x <= 1.31f; x += 0.325f)
      for (float z : {-0.8f, 0.8f}) part(b, primitives::cylinder(0.04f, 1.5f, 6), {x, 1.6f, z}, iron_dark);
    for (float z = -0.8f; z <= 0.81f; z += 0.4f)
      for (float x : {-1.3f, 1.3f}) part(b, primitives::cylinder(0.04f, 1.5f, 6), {x, 1.6f, z}, iron_dark);
    return b.build("train_cage");
  }();
  static const auto roof = [] {
    mesh_builder b;
    b.set_flat_shading(true);
    // An open frame of beams, so the hostages show from the follow camera above.
    for (float z : {-0.85f, 0.85f}) part(b, primitives::box({2.9f, 0.12f, 0.14f}), {0, 2.4f, z}, wood);
    for (float x : {-1.35f, 0.0f, 1.35f}) part(b, primitives::box({0.14f, 0.12f, 1.8f}), {x, 2.4f, 0}, wood);
    return b.build("train_prison_roof");
  }();
  // The sprite is dropped 0.25 below its holder so the hostage stands on the floor: 1.6 - 0.25 -
  // 0.48 = 0.87, just over the floor's top at 0.86.
  static const auto quad = [] {
    mesh_builder b;
    b.add(*primitives::quad(vec2(0.72f, 0.96f)), mesh_builder::trs({0, -0.25f, 0}), color::white());
    return b.build("hostage_sprite");
  }();
  // The floor and the cage come first so that the hostages start at index 2. A full prison has six
  // children, the roof being the last, and losing hostages never shifts the first two.
  shape("floor", &r, floor);  // 0
  shape("cage", &r, cage);    // 1
  // One material serves the three hostages of this prison, so a change to its tint would show on
  // all of them.
  auto mat = std::make_shared<eng::material>("transparent");
  mat->set_texture("_MainTex", hostage_sheet());
  mat->set_color("_TintColor", color::white());
  for (int k = 0; k < 3; ++k) {  // 2 to 4: the hostages
    eng::object* h = node("hostage", &r, vec3(-0.8f + 0.8f * k, 1.6f, 0));
    h->add_component<game::mt05_hostage>();
    // The sheet's width lies along the holder's z, so a holder turned to the camera root shows it face on.
    eng::object* s = shape("sprite", h, quad);
    s->transform.set_local_euler_angles(vec3(0, -90, 0));
    s->get_component<eng::mesh_renderer>()->set_shared_material(mat);
  }
  // The roof stays with the prison, so an emptied prison holds three children.
  shape("roof", &r, roof);
}

// ---- the gas tank ----

void build_gaz(eng::object& r) {
  static const auto saddle = [] {
    mesh_builder b;
    b.set_flat_shading(true);
    // The blocks rise to 1.1 while the tank's underside is at 1.7 - 0.75 = 0.95, so the tank sits
    // sunk into them and not balanced on top.
    for (float x : {-1.0f, 1.0f}) part(b, primitives::box({0.3f, 0.4f, 1.4f}), {x, 0.9f, 0}, wood_dark);
    return b.build("train_gaz_saddle");
  }();
  static const auto tank_m = [] {
    mesh_builder b;
    b.set_flat_shading(true);
    part(b, primitives::cylinder(0.75f, 3.0f, 14), {0, 0, 0}, color::hex(0x3a6a3a), {0, 0, 90});
    for (float x : {-1.5f, 1.5f})
      part(b, primitives::sphere(0.75f, 12, 6), {x, 0, 0}, color::hex(0x3a6a3a), vec3(0), {0.3f, 1, 1});
    for (float x : {-0.8f, 0.8f})
      part(b, primitives::cylinder(0.78f, 0.1f, 14), {x, 0, 0}, brass, {0, 0, 90});
    part(b, primitives::box({0.6f, 0.02f, 0.5f}), {0, 0.76f, 0}, color::hex(0xe0c020));
    return b.build("train_gaz_tank");
  }();
  static const auto flame = [] {
    mesh_builder b;
    // The cone is raised by half its height so that its base is at the origin and a flame scaled
    // up grows from the tank, not into it.
    part(b, primitives::cone(0.18f, 0.5f, 8), {0, 0.25f, 0}, color::hex(0xff8020));
    return b.build("train_gaz_flame");
  }();
  static const auto valve_m = [] {
    mesh_builder b;
    b.set_flat_shading(true);
    part(b, primitives::torus(0.25f, 0.05f, 12, 4), {0, 0, 0}, red);
    part(b, primitives::box({0.5f, 0.05f, 0.06f}), {0, 0, 0}, red);
    part(b, primitives::box({0.06f, 0.05f, 0.5f}), {0, 0, 0}, red);
    return b.build("train_gaz_valve");
  }();
  // No child is handed to the component here, unlike in the cabin, so the order of the root's and
  // the tank's children is what identifies them.
  r.add_component<game::mt05_gaz>();
  shape("saddle", &r, saddle);                                      // 0
  eng::object* tank = shape("tank", &r, tank_m, vec3(0, 1.7f, 0));  // 1
  // The hero rides the tank from the ramp: its rays find it.
  auto* col = tank->add_component<eng::box_collider>();
  // The box spans the straight part of the tank, 3.0 long, with its flat top level with the tank's
  // at 2.45. The domed ends reach 0.225 further and lie outside it.
  col->set_size(vec3(3.0f, 1.5f, 1.5f));
  node("valve_lock", tank, vec3(0), false);  // 0: while on, the valve cannot be worked
  // The four flames sit at x -1.2, -0.4, 0.4 and 1.2 along the tank's top, all off until the fuse
  // lights them.
  for (int k = 0; k < 4; ++k)                // 1 to 4: the fuse's fire stages
    shape("fire" + std::to_string(k + 1), tank, flame, vec3(-1.2f + 0.8f * k, 0.7f, 0), false);
  // The wheel hangs on a pivot of its own and is modelled around its centre, so turning the pivot
  // about y spins it in place.
  eng::object* assembly = node("valve", tank, vec3(0, 0.9f, 0));  // 5
  shape("wheel", assembly, valve_m);
}

// ---- the tower ----

void build_tower(eng::object& r) {
  static const auto platform = [] {
    mesh_builder b;
    b.set_flat_shading(true);
    part(b, primitives::box({2.6f, 0.12f, 1.6f}), {0, 0.78f, 0}, wood_dark);
    return b.build("train_tower_floor");
  }();
  static const auto tower_m = [] {
    mesh_builder b;
    b.set_flat_shading(true);
    // The legs run from 0.8 to 2.2, their ends sunk into the car's floor below and the lookout's
    // deck above, so no gap shows.
    for (float x : {-0.55f, 0.55f})
      for (float z : {-0.5f, 0.5f}) part(b, primitives::cylinder(0.08f, 1.4f, 6), {x, 1.5f, z}, wood);
    part(b, primitives::box({1.5f, 0.14f, 1.3f}), {0, 2.25f, 0}, wood);
    for (float z : {-0.62f, 0.62f}) part(b, primitives::box({1.5f, 0.35f, 0.06f}), {0, 2.5f, z}, wood_dark);
    part(b, primitives::box({0.5f, 0.3f, 0.4f}), {0.7f, 1.0f, 0.5f}, iron_dark);
    part(b, primitives::sphere(0.16f, 8, 4), {0.7f, 1.3f, 0.5f}, iron_dark);
    part(b, primitives::cylinder(0.2f, 1.2f, 8), {-0.7f, 1.4f, -0.4f}, bone);
    return b.build("train_tower");
  }();
  // Centred on its holder at 2.85, the sprite ends at 2.33, just over the deck's top at 2.32, so
  // it needs no drop like the hostages'.
  static const auto quad = [] {
    mesh_builder b;
    b.add(*primitives::quad(vec2(0.78f, 1.04f)), mesh_builder::trs({0, 0, 0}), color::white());
    return b.build("tower_skeleton_sprite");
  }();
  auto* tw = r.add_component<game::mt05_tower>();
  shape("platform", &r, platform);                   // 0
  eng::object* tower = shape("tower", &r, tower_m);  // 1
  // The skeleton hangs from the tower and not from the root, so it goes along when the tower moves
  // or tips, while the platform stays with the car.
  eng::object* sk = node("skeleton", tower, vec3(0, 2.85f, 0));
  eng::object* s = shape("sprite", sk, quad);
  // The same quarter turn as the hostages' sprites, on the child, so the holder stays free to be
  // turned to the camera.
  s->transform.set_local_euler_angles(vec3(0, -90, 0));
  auto mat = std::make_shared<eng::material>("transparent");
  mat->set_texture("_MainTex", figure_sheet(figure_kind::skeleton));
  mat->set_color("_TintColor", color::white());
  s->get_component<eng::mesh_renderer>()->set_shared_material(mat);
  tw->tower = tower;
  tw->skelet = sk;
}

// ---- the container ----

void build_container(eng::object& r) {
  static const auto cargo = [] {
    mesh_builder b;
    b.set_flat_shading(true);
    part(b, primitives::box({2.8f, 1.4f, 1.6f}), {0, 1.45f, 0}, color::hex(0x3a5a8a));
    // Seven ribs a side, from -1.2 to 1.2, with the same slack in the limit as the cage's bars.
    for (float x = -1.2f; x <= 1.21f; x += 0.4f)
      for (float z : {-0.81f, 0.81f})
        part(b, primitives::box({0.06f, 1.36f, 0.02f}), {x, 1.45f, z}, color::hex(0x2a4068));
    // The sign spans z 0.82 to 0.84, in front of the ribs, which end at 0.82; set any deeper, the
    // middle rib at x 0 would cut through it.
    part(b, primitives::box({0.5f, 0.5f, 0.02f}), {0, 1.5f, -0.83f}, color::hex(0xe8c040));
    part(b, primitives::box({0.5f, 0.5f, 0.02f}), {0, 1.5f, 0.83f}, color::hex(0xe8c040));
    return b.build("train_container");
  }();
  static const auto floor = [] {
    mesh_builder b;
    part(b, primitives::box({2.9f, 0.1f, 1.7f}), {0, 0.78f, 0}, wood_dark);
    return b.build("train_container_floor");
  }();
  // The container gets no component of its own: it is plain cargo with two children.
  shape("floor", &r, floor);  // 0
  shape("cargo", &r, cargo);  // 1
}

}  // namespace

// ---- the registry ----

void fill_train_templates(game::instance_content& ic) {
  // The prefabs are static because the registry keeps bare pointers to them: they must outlive
  // this call, and a later call hands out the same ones. The lambdas fix the water flag, since a
  // builder takes only the root.
  static const eng::prefab b_ground("b_ground", [](eng::object& r) { build_base(r, false); });
  static const eng::prefab b_water("b_water", [](eng::object& r) { build_base(r, true); });
  static const eng::prefab cabin("part_cabin", build_cabin);
  static const eng::prefab prison("part_prison", build_prison);
  static const eng::prefab gaz("part_gaz", build_gaz);
  static const eng::prefab tower("part_tower", build_tower);
  static const eng::prefab container("part_container", build_container);
  // The registry does not own these. A new kind of car needs its builder, a static prefab above
  // and its slot filled here.
  ic.train.b_ground = &b_ground;
  ic.train.b_water = &b_water;
  ic.train.c_cabin = &cabin;
  ic.train.c_prizon = &prison;
  ic.train.c_gaz = &gaz;
  ic.train.c_tower = &tower;
  ic.train.c_container = &container;
}

}  // namespace content
