// Index: shared parts / the frame every vehicle has / bike / sled / tricycle / ATV / boat / plane / ball and
// shadow / the set
#include "content/templates/vehicles/vehicle_templates.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/templates/build_parts.h"
#include "content/templates/vehicles/small_effect_looks.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/combat/droped_gun.h"
#include "game/core/instance_content.h"
#include "game/road/shadow_color.h"
#include "game/vehicles/bike.h"
#include "game/vehicles/bike_collider.h"
#include "game/vehicles/wingtrail.h"

namespace content {

using eng::color;
using eng::mesh_builder;
using eng::primitives;
using eng::vec3;
using game::bike;

// ---- shared parts ----
namespace {

// A vehicle's root, its collider holder and its wall trigger get layer 2 one by one in make_frame;
// the body and the parts under it are not given a layer here.
constexpr int kVehicleLayer = 2;
constexpr int kBallLayer = 9;

// The palette that several vehicles draw on; colours that belong to a single vehicle are locals of
// its builder.
const color kTyre = color::hex(0x2a2a30);
const color kHub = color::hex(0xc8c8d0);
const color kSeat = color::hex(0x3a2a20);
const color kChrome = color::hex(0xb0b4bc);
const color kLamp = color::hex(0xfff2a0);

// `local` is measured in the parent's space, so a turn or scale on the parent moves the child too.
// The rudder mount and the wing tip holder below depend on that.
eng::object* child(eng::object& parent, const char* name, vec3 local = vec3(0.0f)) {
  eng::object* o = eng::scene::create_object(name, &parent);
  o->transform.set_local_position(local);
  return o;
}

using build_parts::look;

// Makes a new material at each call. make_frame calls it once and keeps the result in the frame,
// so a vehicle's body and wheels share one material while two vehicles start with separate ones.
std::shared_ptr<eng::material> lit() { return std::make_shared<eng::material>("lit"); }

// A wheel lying across the road (its axle along z), centred on its object.
std::shared_ptr<eng::mesh> wheel_mesh(float radius, float width, color rim) {
  // The cylinder stands along y as it comes; 90 degrees about x lays it along z, which makes it
  // the axle. The mesh is centred on the origin so that the wheel object can spin in place.
  mesh_builder b;
  b.set_flat_shading(true);
  b.add(*primitives::cylinder(radius, width, 10), mesh_builder::trs({0, 0, 0}, {90, 0, 0}), kTyre);
  // The rim is narrower but a tenth thicker than the tyre, so it shows on both sides instead of
  // sharing a face with it: a width of 0.1 gives 0.11, which sticks out 0.005 a side.
  b.add(*primitives::cylinder(radius * 0.55f, width * 1.1f, 8), mesh_builder::trs({0, 0, 0}, {90, 0, 0}),
        rim);
  return b.build("wheel");
}

// What make_frame hands to the rest of a builder. The raw pointers refer to objects held by the
// scene and serve only while the vehicle is being put together.
struct frame {
  eng::object* root;
  eng::object* body;
  bike* b;
  std::shared_ptr<eng::material> mat;
};

// ---- the frame every vehicle has ----
// `half_length` puts the ray markers under the front and back wheels; `half_width` the side markers.
frame make_frame(eng::object& root, bike::_Ttype kind, float half_length, float half_width, vec3 hull) {
  // The tag is the same for all kinds, boat and plane included; the kind is told by Ttype.
  root.tag = "bike";
  root.layer = kVehicleLayer;
  auto* rb = root.add_component<eng::rigidbody>();
  rb->set_mass(60);
  rb->set_angular_drag(0.5f);
  // A kinematic body is moved by code and not by forces or gravity, so the mass and drag set above
  // matter only if something switches this off.
  rb->set_is_kinematic(true);
  auto* own = root.add_component<eng::box_collider>();
  own->set_size(hull);
  // Half the hull's height plus 0.05 lifts the box's underside just off the ground: the bike's 0.8
  // gives a centre at 0.45 and a box from 0.05 to 0.85.
  own->set_center(vec3(0, hull.y * 0.5f + 0.05f, 0));
  own->set_is_trigger(true);

  // The markers hang on the root, not on the body, so they keep their places when the body
  // pitches. Forward is +x and left is +z.
  child(root, "back_side", {-half_length, 0, 0});
  child(root, "front_side", {half_length, 0, 0});
  child(root, "left_side", {0, 0, half_width});
  child(root, "right_side", {0, 0, -half_width});
  eng::object* body = child(root, "bike_body");

  // The wall trigger, two levels below the vehicle; the wall contact component rides on it.
  eng::object* holder = child(root, "colliders");
  holder->layer = kVehicleLayer;
  eng::object* trig = child(*holder, "bike_collider", {0, hull.y * 0.5f + 0.05f, 0});
  trig->layer = kVehicleLayer;
  auto* tc = trig->add_component<eng::box_collider>();
  // The box shares the hull's centre but has nine tenths of its size, so it lies inside the root's
  // trigger: the bike's 1.3 by 0.8 by 0.45 becomes 1.17 by 0.72 by 0.405.
  tc->set_size(hull * 0.9f);
  tc->set_is_trigger(true);
  trig->add_component<game::bike_collider>();

  // The component goes on after the markers, the body and the colliders exist. Its mesh, wheel and
  // gun lists are still empty here; the kind's own builder fills them, so a vehicle is complete
  // only when that builder returns.
  bike* b = root.add_component<bike>();
  b->Ttype = kind;
  frame f{&root, body, b, lit()};
  return f;
}

// Bakes the collected shapes into one mesh on the body object. The entry in Meshs is what lets the
// body be hidden with its vehicle, so a part with a renderer of its own has to be listed there as
// well.
void add_body(frame& f, const mesh_builder& mb, const char* name) {
  look(*f.body, mb.build(name), f.mat);
  f.b->Meshs.push_back(f.body);
}

// The parent decides how the wheel moves: under the body it pitches with it, under the root it
// does not. The body sits at the root's origin, so the same coordinates suit both. Callers pass a
// height equal to the radius, which makes the tyre touch y = 0.
eng::object* add_wheel(frame& f, eng::object& parent, const char* name, vec3 at, float radius, float width,
                       color rim, bike::wheel_type type, bool trail = true) {
  eng::object* w = child(parent, name, at);
  look(*w, wheel_mesh(radius, width, rim), f.mat);
  f.b->Meshs.push_back(w);
  // The record is filled by position, the trail flag first; `{}` leaves the third member at its
  // default.
  f.b->wheels.push_back(bike::_wheels{trail, w, {}, type});
  return w;
}

// ---- bike ----
void build_bike(eng::object& root) {
  // The half length of 0.5 matches the x of the two wheels below; when the wheels move, it has to
  // move with them, or the front and back markers no longer lie under them.
  frame f = make_frame(root, bike::_Ttype::ground, 0.5f, 0.2f, {1.3f, 0.8f, 0.45f});
  const color paint = color::hex(0xd8402c);
  mesh_builder b;
  b.set_flat_shading(true);
  b.add(*primitives::box({0.7f, 0.12f, 0.12f}), mesh_builder::trs({0, 0.36f, 0}, {0, 0, -8}), kChrome);
  b.add(*primitives::box({0.38f, 0.2f, 0.26f}), mesh_builder::trs({0.12f, 0.52f, 0}, {0, 0, -6}), paint);
  b.add(*primitives::box({0.36f, 0.07f, 0.22f}), mesh_builder::trs({-0.2f, 0.52f, 0}), kSeat);
  b.add(*primitives::box({0.26f, 0.18f, 0.2f}), mesh_builder::trs({-0.02f, 0.32f, 0}), color::hex(0x505058));
  // The 25 degrees rake the fork: its top leans back to about (0.30, 0.70), near the handlebar,
  // and its foot reaches about (0.54, 0.20), near the front axle at (0.5, 0.22). The second leg
  // mirrors it in z.
  b.add(*primitives::cylinder(0.03f, 0.55f, 6), mesh_builder::trs({0.42f, 0.45f, 0.06f}, {0, 0, 25}),
        kChrome);
  b.add(*primitives::cylinder(0.03f, 0.55f, 6), mesh_builder::trs({0.42f, 0.45f, -0.06f}, {0, 0, 25}),
        kChrome);
  // Turned 90 degrees about x, the bar lies across the road and spans z from -0.25 to 0.25.
  b.add(*primitives::cylinder(0.025f, 0.5f, 6), mesh_builder::trs({0.34f, 0.7f, 0}, {90, 0, 0}), kTyre);
  b.add(*primitives::sphere(0.07f, 8, 4), mesh_builder::trs({0.45f, 0.62f, 0}), kLamp);
  b.add(*primitives::cylinder(0.04f, 0.45f, 6), mesh_builder::trs({-0.3f, 0.26f, -0.12f}, {0, 0, 80}),
        kChrome);
  b.add(*primitives::box({0.3f, 0.05f, 0.14f}), mesh_builder::trs({-0.5f, 0.4f, 0}, {0, 0, 10}), paint);
  add_body(f, b, "bike");
  // A motorbike's wheels pitch with its body.
  add_wheel(f, *f.body, "wheel_front", {0.5f, 0.22f, 0}, 0.22f, 0.1f, kHub, bike::wheel_type::moto);
  add_wheel(f, *f.body, "wheel_back", {-0.5f, 0.22f, 0}, 0.22f, 0.12f, kHub, bike::wheel_type::moto);
}

// ---- sled ----
void build_sled(eng::object& root) {
  frame f = make_frame(root, bike::_Ttype::ground, 0.55f, 0.25f, {1.4f, 0.7f, 0.6f});
  const color wood = color::hex(0x8a5a30), red = color::hex(0xc83030);
  mesh_builder b;
  b.set_flat_shading(true);
  b.add(*primitives::box({1.05f, 0.08f, 0.5f}), mesh_builder::trs({-0.02f, 0.24f, 0}), wood);
  for (float z : {0.14f, -0.14f})
    b.add(*primitives::box({1.0f, 0.1f, 0.06f}), mesh_builder::trs({-0.05f, 0.16f, z}), wood);
  b.add(*primitives::box({0.3f, 0.3f, 0.5f}), mesh_builder::trs({0.38f, 0.38f, 0}, {0, 0, -20}), red);
  b.add(*primitives::box({0.32f, 0.08f, 0.36f}), mesh_builder::trs({-0.15f, 0.32f, 0}), kSeat);
  b.add(*primitives::cylinder(0.03f, 0.55f, 6), mesh_builder::trs({0.3f, 0.58f, 0}, {90, 0, 0}), kChrome);
  add_body(f, b, "sled");
  // The runners leave the trails in the snow.
  mesh_builder r;
  // The shapes are collected once and built twice in the loop below; building leaves the builder
  // unchanged, so both runners come out alike.
  r.set_flat_shading(true);
  r.add(*primitives::box({1.2f, 0.04f, 0.05f}), mesh_builder::trs({0, 0, 0}), kChrome);
  r.add(*primitives::torus(0.08f, 0.02f, 8, 4), mesh_builder::trs({0.6f, 0.08f, 0}, {90, 0, 0}), kChrome);
  // Spelling out std::pair in the first entry fixes the list's element type; the second entry's
  // braces alone could not be deduced.
  for (auto [name, z] : {std::pair{"runner_left", 0.22f}, {"runner_right", -0.22f}}) {
    eng::object* w = child(*f.body, name, {0, 0.03f, z});
    look(*w, r.build("runner"), f.mat);
    f.b->Meshs.push_back(w);
    // The runners are entered as wheels with the trail flag on, so they go through the same wheel
    // list as tyres. add_wheel is not used because it would give them a round wheel mesh.
    f.b->wheels.push_back(bike::_wheels{true, w, {}, bike::wheel_type::moto});
  }
}

// ---- tricycle ----
void build_tricycle(eng::object& root) {
  frame f = make_frame(root, bike::_Ttype::ground, 0.45f, 0.3f, {1.2f, 0.8f, 0.7f});
  const color paint = color::hex(0x2c8ad8), bright = color::hex(0xf0c020);
  mesh_builder b;
  b.set_flat_shading(true);
  b.add(*primitives::box({0.8f, 0.08f, 0.08f}), mesh_builder::trs({0.02f, 0.4f, 0}, {0, 0, 12}), paint);
  // The rear axle: its height of 0.18 is the back wheels' radius, and its ends at z = 0.31 and
  // -0.31 run into the wheels centred at 0.3 and -0.3. Change these together.
  b.add(*primitives::box({0.12f, 0.06f, 0.62f}), mesh_builder::trs({-0.45f, 0.18f, 0}), paint);
  b.add(*primitives::box({0.3f, 0.08f, 0.26f}), mesh_builder::trs({-0.18f, 0.46f, 0}), kSeat);
  b.add(*primitives::box({0.08f, 0.25f, 0.24f}), mesh_builder::trs({-0.33f, 0.6f, 0}), kSeat);
  b.add(*primitives::cylinder(0.03f, 0.5f, 6), mesh_builder::trs({0.42f, 0.5f, 0}, {0, 0, 15}), kChrome);
  b.add(*primitives::cylinder(0.025f, 0.45f, 6), mesh_builder::trs({0.36f, 0.74f, 0}, {90, 0, 0}), bright);
  b.add(*primitives::box({0.3f, 0.22f, 0.4f}), mesh_builder::trs({-0.62f, 0.35f, 0}), bright);
  add_body(f, b, "tricycle");
  add_wheel(f, *f.body, "wheel_front", {0.45f, 0.26f, 0}, 0.26f, 0.08f, bright, bike::wheel_type::moto);
  // The back pair hangs on the root and stays level while the front wheel, under the body, pitches
  // with the frame. Their type differs to match.
  add_wheel(f, root, "wheel_back_left", {-0.45f, 0.18f, 0.3f}, 0.18f, 0.08f, bright, bike::wheel_type::avto);
  add_wheel(f, root, "wheel_back_right", {-0.45f, 0.18f, -0.3f}, 0.18f, 0.08f, bright,
            bike::wheel_type::avto);
}

// ---- ATV ----
void build_ATV(eng::object& root) {
  frame f = make_frame(root, bike::_Ttype::ground, 0.45f, 0.35f, {1.3f, 0.9f, 0.9f});
  const color paint = color::hex(0x4a8a30), dark = color::hex(0x30302c);
  mesh_builder b;
  b.set_flat_shading(true);
  b.add(*primitives::box({1.0f, 0.22f, 0.5f}), mesh_builder::trs({0, 0.38f, 0}), paint);
  // The mudguards' underside is at 0.46 and the tyres' top at 0.44, so only 0.02 separates them at
  // rest; a larger wheel would cut through.
  b.add(*primitives::box({0.36f, 0.08f, 0.86f}), mesh_builder::trs({0.44f, 0.5f, 0}), paint);
  b.add(*primitives::box({0.36f, 0.08f, 0.86f}), mesh_builder::trs({-0.44f, 0.5f, 0}), paint);
  b.add(*primitives::box({0.4f, 0.1f, 0.3f}), mesh_builder::trs({-0.16f, 0.54f, 0}), kSeat);
  b.add(*primitives::box({0.3f, 0.2f, 0.3f}), mesh_builder::trs({0.05f, 0.25f, 0}), dark);
  b.add(*primitives::cylinder(0.03f, 0.6f, 6), mesh_builder::trs({0.3f, 0.72f, 0}, {90, 0, 0}), dark);
  b.add(*primitives::cylinder(0.03f, 0.25f, 6), mesh_builder::trs({0.36f, 0.62f, 0}, {0, 0, 20}), dark);
  b.add(*primitives::sphere(0.06f, 8, 4), mesh_builder::trs({0.62f, 0.48f, 0.2f}), kLamp);
  b.add(*primitives::sphere(0.06f, 8, 4), mesh_builder::trs({0.62f, 0.48f, -0.2f}), kLamp);
  add_body(f, b, "ATV");
  const color rim = color::hex(0xd0c040);
  // All four wheels hang on the root, so the body can lean over them. The front pair has the
  // turning type, the back pair the plain one.
  add_wheel(f, root, "wheel_front_left", {0.45f, 0.22f, 0.38f}, 0.22f, 0.16f, rim,
            bike::wheel_type::avto_turn);
  add_wheel(f, root, "wheel_front_right", {0.45f, 0.22f, -0.38f}, 0.22f, 0.16f, rim,
            bike::wheel_type::avto_turn);
  add_wheel(f, root, "wheel_back_left", {-0.45f, 0.22f, 0.38f}, 0.22f, 0.18f, rim, bike::wheel_type::avto);
  add_wheel(f, root, "wheel_back_right", {-0.45f, 0.22f, -0.38f}, 0.22f, 0.18f, rim, bike::wheel_type::avto);
}

// ---- boat ----
void build_boat(eng::object& root) {
  // The water kind gets no wheels at all: the wheel list stays empty, and the rudder and wake
  // below take their place.
  frame f = make_frame(root, bike::_Ttype::water, 0.55f, 0.3f, {1.5f, 0.7f, 0.75f});
  const color hull = color::hex(0xf0f0ea), stripe = color::hex(0x2060b0), deck = color::hex(0xa87848);
  mesh_builder b;
  b.set_flat_shading(true);
  b.add(*primitives::box({1.1f, 0.26f, 0.62f}), mesh_builder::trs({-0.1f, 0.16f, 0}), hull);
  // The bow: a wedge whose slope faces forward.
  b.add(*primitives::wedge({0.62f, 0.26f, 0.42f}), mesh_builder::trs({0.66f, 0.16f, 0}, {0, -90, 0}), hull);
  // The stripe is 0.02 longer and wider than the hull box, so it stands 0.01 proud on each side
  // and does not flicker against the hull's faces.
  b.add(*primitives::box({1.12f, 0.05f, 0.64f}), mesh_builder::trs({-0.1f, 0.1f, 0}), stripe);
  b.add(*primitives::box({1.0f, 0.03f, 0.54f}), mesh_builder::trs({-0.12f, 0.3f, 0}), deck);
  b.add(*primitives::box({0.08f, 0.2f, 0.5f}), mesh_builder::trs({0.28f, 0.42f, 0}, {0, 0, -25}),
        color::hex(0x80c8f0, 0.8f));
  b.add(*primitives::box({0.2f, 0.3f, 0.18f}), mesh_builder::trs({-0.7f, 0.34f, 0}), color::hex(0x303038));
  add_body(f, b, "boat");

  // The wake step swings the rudder through its local position (0.725 ahead, 0.008 a degree sideways):
  // its mount turns that round to the stern and scales it down to the hull.
  eng::object* mount = child(*f.body, "rudder_mount", {-0.45f, -0.12f, 0});
  // Traced through: the rudder's x of 0.725 is scaled by 0.4 to 0.29, turned round to -0.29 and
  // added to the mount's -0.45, giving -0.74, just behind the stern at -0.65. Sideways, 30 degrees
  // make 0.24, scaled to 0.06 and mirrored by the same turn.
  mount->transform.set_local_euler_angles(vec3(0, 180, 0));
  mount->transform.set_local_scale(vec3(0.4f, 1, 0.25f));
  eng::object* rudder = child(*mount, "boat_rul", {0.725f, 0.2f, 0});
  mesh_builder r;
  r.set_flat_shading(true);
  r.add(*primitives::box({0.4f, 0.22f, 0.12f}), mesh_builder::trs({0.15f, -0.05f, 0}), color::hex(0x303038));
  look(*rudder, r.build("rudder"), f.mat);
  f.b->boat_rul = rudder;
  f.b->Meshs.push_back(rudder);

  // Nine flat rings of foam; the wake step lays them behind the boat. Each ring's look spreads and fades
  // with its place in the chain, and goes with the boat when it is hidden.
  mesh_builder ring;
  ring.add(*primitives::torus(0.05f, 0.007f, 16, 4), mesh_builder::trs({0, 0, 0}, {90, 0, 0}));
  // One mesh serves all nine rings; the materials are separate because each ring has its own
  // opacity.
  auto ring_mesh = ring.build("wake_ring");
  eng::object* wake = child(root, "wake");
  for (int i = 0; i < 9; ++i) {
    const float k = static_cast<float>(i);
    eng::object* w = child(*wake, ("wave_" + std::to_string(i)).c_str());
    // The foam is a child of its own so that the spread set here survives whatever the wake step
    // does to the outer object's transform.
    eng::object* look_obj = child(*w, "foam");
    look_obj->transform.set_local_scale(vec3(1 + 0.14f * k));
    auto foam = std::make_shared<eng::material>("transparent");
    // Opacity falls from 0.65 at the first ring to 0.21 at the ninth, while the scale grows from 1
    // to 2.12. At index 12 the formula would drop below zero, so a longer chain needs a gentler
    // step.
    foam->set_color(color(1, 1, 1, 0.65f - 0.055f * k));
    look(*look_obj, ring_mesh, foam);
    f.b->Meshs.push_back(look_obj);
    f.b->boat_wave.push_back(bike::_boat_wave{w, vec3(0.0f), 0});
  }
}

// ---- plane ----
void build_plane(eng::object& root) {
  frame f = make_frame(root, bike::_Ttype::air, 0.5f, 0.9f, {1.4f, 0.8f, 1.8f});
  const color paint = color::hex(0xe0a020), wing = color::hex(0xc03828), dark = color::hex(0x303038);
  mesh_builder b;
  b.set_flat_shading(true);
  // The capsule stands along y as it comes; 90 degrees about z lays the fuselage along the
  // direction of travel.
  b.add(*primitives::capsule(0.2f, 1.3f, 8, 2), mesh_builder::trs({0, 0.5f, 0}, {0, 0, 90}), paint);
  b.add(*primitives::box({0.36f, 0.05f, 1.9f}), mesh_builder::trs({0.12f, 0.42f, 0}), wing);
  b.add(*primitives::box({0.2f, 0.04f, 0.7f}), mesh_builder::trs({-0.6f, 0.55f, 0}), wing);
  b.add(*primitives::box({0.2f, 0.26f, 0.04f}), mesh_builder::trs({-0.62f, 0.7f, 0}, {0, 0, -15}), wing);
  // The nose cone's tip points up by default; -90 degrees about z turns it forward.
  b.add(*primitives::cone(0.12f, 0.16f, 8), mesh_builder::trs({0.7f, 0.5f, 0}, {0, 0, -90}), dark);
  b.add(*primitives::box({0.3f, 0.14f, 0.26f}), mesh_builder::trs({-0.05f, 0.72f, 0}),
        color::hex(0x80c8f0, 0.8f));
  // The strut's tilt follows from its side: 0.22 times 40 gives 8.8 degrees, and the other side
  // gets -8.8, so one line serves both.
  for (float z : {0.22f, -0.22f})
    b.add(*primitives::cylinder(0.02f, 0.3f, 4), mesh_builder::trs({0.25f, 0.22f, z}, {z * 40, 0, 0}), dark);
  add_body(f, b, "plane");
  add_propeller(*f.body, *f.b);
  // The last argument turns the trail off: the landing wheels are in the wheel list like any
  // others but are flagged to leave no tyre marks.
  add_wheel(f, *f.body, "wheel_left", {0.25f, 0.09f, 0.28f}, 0.09f, 0.06f, kHub, bike::wheel_type::moto,
            false);
  add_wheel(f, *f.body, "wheel_right", {0.25f, 0.09f, -0.28f}, 0.09f, 0.06f, kHub, bike::wheel_type::moto,
            false);
  // The guns are empty objects marking where shots start: x = 0.3 is the wing's front edge (0.12
  // plus half of 0.36) and y = 0.42 its middle height.
  for (auto [name, z] : {std::pair{"gun_left", 0.5f}, {"gun_right", -0.5f}})
    f.b->plane_guns.push_back(child(*f.body, name, {0.3f, 0.42f, z}));
  // Six rounds a second from each gun: a bomber's engine (20 hits) goes in two seconds of steady aim.
  f.b->plane_shot_speed = 6;
  // The wing tips: the anchors' local y tells the wing (above 0 the right one, at -z), so they sit on a
  // holder turned about x.
  eng::object* tips = child(*f.body, "wing_tips", {0.1f, 0.42f, 0});
  // This turn sends local +y to -z, so the anchor at y = 0.95 lands on the right tip at z = -0.95
  // and the one at -0.95 on the left. Both match the ends of the wing, which is 1.9 across.
  tips->transform.set_local_euler_angles(vec3(-90, 0, 0));
  for (auto [name, y] : {std::pair{"wing_trail_left", -0.95f}, {"wing_trail_right", 0.95f}})
    f.b->wing_trails.push_back(child(*tips, name, {0, y, 0}));
}

// A wing tip's trail: a thin white ribbon that fades within a second.
void build_wing_trail(eng::object& root) {
  root.tag = "wing_trail";
  auto* t = root.add_component<eng::trail_renderer>();
  t->time = 1.0f;
  t->start_width = 0.12f;
  t->end_width = 0.02f;
  t->start_color = color(1, 1, 1, 0.95f);
  t->end_color = color(1, 1, 1, 0);
  // A new point is laid only after the tip has moved 0.15, which keeps the ribbon's point count
  // down at the cost of slightly coarser curves.
  t->min_vertex_distance = 0.15f;
  root.add_component<game::wingtrail>();
}

// ---- ball and shadow ----
void build_ball(eng::object& root) {
  // Unlike a vehicle, the ball is not made kinematic and its collider is not made a trigger here.
  // It has a body and a shape but no mesh, so whatever is to be seen must come from elsewhere.
  root.layer = kBallLayer;
  auto* rb = root.add_component<eng::rigidbody>();
  rb->set_mass(5);
  rb->set_drag(0.2f);
  rb->set_angular_drag(0.8f);
  root.add_component<eng::sphere_collider>()->set_radius(0.25f);
}

// ---- the rider's gun ----
// A short dark pistol whose barrel points along +z from the hand; the carried copy keeps its throw-away
// flight switched off, a dropped copy switches it on and tumbles off the road.
void build_gun(eng::object& root) {
  // Every rider's pick-up and every drop makes one: the mesh is shared, not rebuilt.
  static const std::shared_ptr<eng::mesh> gun = [] {
    mesh_builder b;
    b.set_flat_shading(true);
    b.add(*primitives::box(vec3(0.05f, 0.07f, 0.2f)), mesh_builder::trs({0, 0.02f, 0.06f}, {0, 0, 0}),
          color::hex(0x2a2a30));
    // The barrel runs from z = 0.12 to 0.28 and the pistol's body ends at 0.16, so the two overlap
    // by 0.04 and leave no gap.
    b.add(*primitives::cylinder(0.018f, 0.16f, 8), mesh_builder::trs({0, 0.035f, 0.2f}, {90, 0, 0}),
          color::hex(0x505058));
    b.add(*primitives::box(vec3(0.04f, 0.1f, 0.05f)), mesh_builder::trs({0, -0.05f, 0}, {-15, 0, 0}),
          color::hex(0x6a4428));
    return b.build("gun");
  }();
  // Only the mesh is shared; each gun gets a material of its own.
  look(root, gun, lit());
  auto* thrown = root.add_component<game::droped_gun>();
  // The curves run over 0 to 1: the vertical speed peaks at 1.2 and ends negative, the size holds
  // at 1.5 until 0.8 and then shrinks to nothing, and the spin slows from 12 to 4.
  thrown->Yspeed = eng::anim_curve::from_points({{0, 0}, {0.3f, 1.2f}, {0.7f, 0.8f}, {1, -0.5f}});
  thrown->scale = eng::anim_curve::from_points({{0, 1.5f}, {0.8f, 1.5f}, {1, 0}});
  thrown->rotate = eng::anim_curve::from_points({{0, 12}, {1, 4}});
  // Switched off last, once the curves are in place, so that whoever drops the gun has only to
  // enable the component.
  thrown->set_enabled(false);
}

}  // namespace

// Stands outside the unnamed namespace so that other code can put the same shadow on an object
// directly, besides creating it from the template below.
void build_blob_shadow(eng::object& root) {
  // The tint is the zone's shadow colour once a run is there (shadow_color); this one stands in before.
  auto m = std::make_shared<eng::material>("transparent");
  m->set_color("_TintColor", color(0, 0, 0, 0.35f));
  mesh_builder b;
  // A thin disc squeezed to 0.8 across the road: 0.84 long and about 0.67 wide, closer to a
  // vehicle's outline than a circle.
  b.add(*primitives::cylinder(0.42f, 0.01f, 14), mesh_builder::trs({0, 0, 0}, {0, 0, 0}, {1, 1, 0.8f}));
  look(root, b.build("blob_shadow"), m);
  root.add_component<game::shadow_color>();
}

namespace {

// ---- the set ----
const eng::prefab bike_tpl("bike", build_bike);
// Each template pairs a name with its builder. They live as long as the program, so the plain
// pointers handed out below stay valid and nobody has to free them.
const eng::prefab sled_tpl("sled", build_sled);
const eng::prefab tricycle_tpl("tricycle", build_tricycle);
const eng::prefab boat_tpl("boat", build_boat);
const eng::prefab ATV_tpl("ATV", build_ATV);
const eng::prefab plane_tpl("plane", build_plane);
const eng::prefab ball_tpl("npc_phys_boll", build_ball);
const eng::prefab shadow_tpl("shadow", build_blob_shadow);
const eng::prefab wing_trail_tpl("wing_trail", build_wing_trail);
const eng::prefab gun_tpl("gun", build_gun);

}  // namespace

const eng::prefab& gun_template() { return gun_tpl; }

// The set is filled by position and the entries all have the same type, so a swapped pair would
// still compile. Keep this order in step with the members of vehicle_set: the boat comes before
// the ATV.
const vehicle_set& vehicle_templates() {
  static const vehicle_set set{&bike_tpl, &sled_tpl,  &tricycle_tpl, &boat_tpl,
                               &ATV_tpl,  &plane_tpl, &ball_tpl,     &shadow_tpl};
  return set;
}

void fill_vehicle_templates(game::instance_content& ic) {
  const vehicle_set& v = vehicle_templates();
  // The position in this list is the vehicle's index: bike 0, sled 1, tricycle 2, boat 3, ATV 4,
  // plane 5. Reordering it changes what an index stands for.
  ic.transport = {v.bike, v.sled, v.tricycle, v.boat, v.ATV, v.plane};
  ic.npc_phys_boll = v.npc_phys_boll;
  ic.effects.wing_trail = &wing_trail_tpl;
  ic.weapon.gun = &gun_tpl;
  fill_small_effect_templates(ic);
}

}  // namespace content
