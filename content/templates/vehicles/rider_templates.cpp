// Index: looks / poses and clips / body parts / the rider
#include "content/templates/vehicles/rider_templates.h"

#include <array>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/templates/vehicles/vehicle_templates.h"
#include "engine/anim/anim_clip.h"
#include "engine/anim/animation.h"
#include "engine/render/material.h"
#include "engine/render/merged_renderer.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/vehicles/biker.h"

namespace content {

using eng::color;
using eng::mesh_builder;
using eng::primitives;
using eng::vec3;

// ---- looks ----
namespace {

// The first row doubles as the fallback: rider_look_for returns it for a name it can't find, and
// default_rider builds from it. Only the viking row gives a size (1.08), the others leave it out
// and get the default of 1.
const std::array<rider_look, 7> looks{{
    {"skin_rookie", color::hex(0xf0c8a0), color::hex(0xe04830), color::hex(0x30405a), color::hex(0x2a2a2a),
     color::hex(0xf0f0f0), headgear::helmet},
    {"skin_scout", color::hex(0xd8a478), color::hex(0x5a7a3a), color::hex(0x6a5a40), color::hex(0x4a3020),
     color::hex(0x3a5a2a), headgear::cap},
    {"skin_viking", color::hex(0xf0c8a0), color::hex(0x8a5a30), color::hex(0x4a4a50), color::hex(0x3a2a1a),
     color::hex(0xb8b8c0), headgear::horns, 1.08f},
    {"skin_pirate", color::hex(0xc89068), color::hex(0xf0f0e8), color::hex(0x2a2a40), color::hex(0x1a1a1a),
     color::hex(0x202020), headgear::tricorn},
    {"skin_knight", color::hex(0xf0c8a0), color::hex(0xa8aab4), color::hex(0x70727c), color::hex(0x50525a),
     color::hex(0xc8cad4), headgear::great_helm},
    {"skin_samurai", color::hex(0xe8c098), color::hex(0xa82828), color::hex(0x202028), color::hex(0x202020),
     color::hex(0x303038), headgear::kabuto},
    {"skin_skeleton", color::hex(0xeeeadc), color::hex(0x403848), color::hex(0x302838), color::hex(0x201818),
     color::hex(0xeeeadc), headgear::skull},
}};

}  // namespace

// The span points straight at the table, which lives as long as the program, so callers may keep
// it.
std::span<const rider_look> rider_looks() { return looks; }

// Accepts the name of a spawned copy as well as the template's own: "skin_viking(Clone)" has 18
// characters, loses the last 7 and matches "skin_viking". One suffix at most is cut. The reference
// returned points into the static table, so it stays valid.
const rider_look& rider_look_for(std::string_view skin) {
  constexpr std::string_view clone = "(Clone)";
  // The strict comparison leaves a name that is nothing but the suffix untouched; it then matches
  // no row and gets the first look.
  if (skin.size() > clone.size() && skin.substr(skin.size() - clone.size()) == clone)
    skin = skin.substr(0, skin.size() - clone.size());
  for (const auto& l : looks)
    if (l.skin == skin) return l;
  return looks[0];
}

// ---- poses and clips ----
namespace {

// Bone paths below the rider object.
constexpr const char* kRoot = "root";
// These paths must spell the bone names that build_rider creates, level by level. The shoulder
// bones spine_l and spine_r appear only as steps on the way, since no clip turns them.
constexpr const char* kSpine = "root/spine";
constexpr const char* kHead = "root/spine/head";
constexpr const char* kArmL = "root/spine/spine_l/lh1";
constexpr const char* kForeL = "root/spine/spine_l/lh1/lh2";
constexpr const char* kArmR = "root/spine/spine_r/rh1";
constexpr const char* kForeR = "root/spine/spine_r/rh1/rh2";
constexpr const char* kLegL = "root/leg_l";
constexpr const char* kKneeL = "root/leg_l/knee_l";
constexpr const char* kLegR = "root/leg_r";
constexpr const char* kKneeR = "root/leg_r/knee_r";

// Euler angles in degrees. The rider faces +x: z swings a limb forward (and a negative z leans the spine
// forward), x swings it out to the side (negative for the left, which is +z).
struct pose {
  // The one position in a pose, measured from the rider's origin; its default height equals the
  // one build_rider gives the hip bone.
  vec3 hips{0, 0.5f, 0};
  vec3 hips_rot{0};
  vec3 spine{0}, head{0};
  // By default the arms hang 8 degrees away from the body, mirrored by the sign of x.
  vec3 arm_l{-8, 0, 0}, fore_l{0}, arm_r{8, 0, 0}, fore_r{0};
  vec3 leg_l{0}, knee_l{0}, leg_r{0}, knee_r{0};
};

pose standing() { return {}; }

// Angles add up along the bone chain: the spine's -25 and the head's 18 leave the head only 7
// degrees forward, and a thigh at 80 with the knee at -95 leaves the shin about 15 degrees behind
// vertical. A change to the spine therefore moves the head and both hands too.
pose riding() {
  pose p;
  p.hips = {-0.12f, 0.6f, 0};
  p.spine = {0, 0, -25};
  p.head = {0, 0, 18};
  p.arm_l = {-10, 0, 72};
  p.fore_l = {0, 0, -15};
  p.arm_r = {10, 0, 72};
  p.fore_r = {0, 0, -15};
  p.leg_l = {-8, 0, 80};
  p.knee_l = {0, 0, -95};
  p.leg_r = {8, 0, 80};
  p.knee_r = {0, 0, -95};
  return p;
}

// Starts from riding() and keeps its hips, forearms and left leg, so changes there show here as
// well.
pose riding_still() {
  pose p = riding();
  p.spine = {0, 0, -8};
  p.head = {0, 0, 4};
  p.arm_l = {-10, 0, 55};
  p.arm_r = {10, 0, 55};
  // Thigh 25 and knee -25 cancel out, so the shin hangs nearly straight down.
  p.leg_r = {20, 0, 25};  // a foot on the ground
  p.knee_r = {0, 0, -25};
  return p;
}

// Turning the hips 90 degrees about z carries the head towards -x and the face upwards, so the
// rider lies on its back. The hips drop to 0.14 to bring the body down to the ground.
pose lying() {
  pose p;
  p.hips = {0, 0.14f, 0};
  p.hips_rot = {0, 0, 90};
  p.arm_l = {-70, 0, 0};
  p.arm_r = {70, 0, 0};
  p.leg_l = {-15, 0, 0};
  p.leg_r = {15, 0, 0};
  return p;
}

// A whole-body pose at time t; clip_of splits a list of these into one track per bone.
struct key {
  float t;
  pose p;
};

// Turns whole-body poses into tracks by picking one pose field at a time across all keys. Each
// clip thus gets the same twelve tracks, and a joint that a pose doesn't mention is still keyed
// with its default instead of being left out.
std::shared_ptr<eng::anim_clip> clip_of(const char* name, eng::anim_wrap wrap,
                                        std::initializer_list<key> keys) {
  auto c = std::make_shared<eng::anim_clip>(name, wrap);
  // The member pointer chooses which field of each pose feeds this track; the flag decides whether
  // its values are stored as positions or as Euler angles.
  auto track = [&](const char* path, vec3 pose::*field, bool position) {
    std::vector<eng::vec3_key> ks;
    for (const key& k : keys) ks.push_back({k.t, k.p.*field});
    if (position)
      c->set_position(path, ks);
    else
      c->set_euler(path, ks);
  };
  // Only the hips get a position track. The other bones keep the offsets from build_rider, so limb
  // lengths can change there without touching the clips.
  track(kRoot, &pose::hips, true);
  track(kRoot, &pose::hips_rot, false);
  track(kSpine, &pose::spine, false);
  track(kHead, &pose::head, false);
  track(kArmL, &pose::arm_l, false);
  track(kForeL, &pose::fore_l, false);
  track(kArmR, &pose::arm_r, false);
  track(kForeR, &pose::fore_r, false);
  track(kLegL, &pose::leg_l, false);
  track(kKneeL, &pose::knee_l, false);
  track(kLegR, &pose::leg_r, false);
  track(kKneeR, &pose::knee_r, false);
  return c;
}

// One moment of the stride, with s running from 1 (left leg forward) to -1 (right leg forward). At
// s = 1 the left thigh is at 38 with its knee at -15, the right thigh at -38 with its knee at -60,
// and the arms swing against the legs. The hips are highest, 0.53, at both ends, because s is
// squared.
pose run_phase(float s) {
  pose p;
  p.hips = {0, 0.5f + 0.03f * (s * s), 0};
  p.spine = {0, 0, -14};
  p.leg_l = {0, 0, 38 * s};
  p.knee_l = {0, 0, s > 0 ? -15.0f : -60.0f};
  p.leg_r = {0, 0, -38 * s};
  p.knee_r = {0, 0, s > 0 ? -60.0f : -15.0f};
  p.arm_l = {-10, 0, -35 * s};
  p.fore_l = {0, 0, 40};
  p.arm_r = {10, 0, 35 * s};
  p.fore_r = {0, 0, 40};
  return p;
}

// Works on its own copy of the pose and changes one arm only. On riding() the arm's 95 and the
// spine's -25 give about 70 degrees from hanging, so the straight arm points a little below level.
pose shot(pose p, bool left) {
  (left ? p.arm_l : p.arm_r) = {left ? -15.0f : 15.0f, 0, 95};
  (left ? p.fore_l : p.fore_r) = {0, 0, 0};
  return p;
}

// s tips the body and throws both arms to the same side: at 1 the left arm is at -70 and the right
// at 10, at -1 they are at -10 and 70. With s = 0 the pose is symmetric, which the tumble and the
// fall to the ground start from.
pose flail(float s) {
  pose p = standing();
  p.hips = {0, 0.3f, 0};
  p.hips_rot = {20 * s, 0, 30};
  p.arm_l = {-40 - 30 * s, 0, 150};
  p.arm_r = {40 - 30 * s, 0, 150};
  p.leg_l = {-20, 0, 30 * s};
  p.leg_r = {20, 0, -30 * s};
  p.knee_l = {0, 0, -40};
  p.knee_r = {0, 0, -40};
  return p;
}

// The names are views of string literals, so they need no storage of their own.
struct clip_set {
  std::vector<std::pair<std::string_view, std::shared_ptr<const eng::anim_clip>>> clips;
};

// The set is built on the first call and kept, so each later rider is given the same clips without
// keying them again.
const clip_set& clips() {
  static const clip_set set = [] {
    using wrap_mode = eng::anim_wrap;
    clip_set s;
    auto add = [&](std::string_view n, std::shared_ptr<eng::anim_clip> c) {
      s.clips.emplace_back(n, std::move(c));
    };
    // This looping clip, like the other swaying ones below, ends on the pose it starts with, so
    // the restart doesn't show.
    pose breathe = standing();
    breathe.spine = {0, 0, -3};
    breathe.head = {0, 0, 4};
    add("stand", clip_of("stand", wrap_mode::loop, {{0, standing()}, {1, breathe}, {2, standing()}}));
    add("run", clip_of("run", wrap_mode::loop,
                       {{0, run_phase(1)},
                        {0.15f, run_phase(0)},
                        {0.3f, run_phase(-1)},
                        {0.45f, run_phase(0)},
                        {0.6f, run_phase(1)}}));
    // The bob over the bars: the spine goes from -25 to -29 while the hips sink from 0.6 to 0.585.
    pose lean = riding();
    lean.spine = {0, 0, -29};
    lean.hips.y = 0.585f;
    add("on_bike", clip_of("on_bike", wrap_mode::loop, {{0, riding()}, {0.5f, lean}, {1, riding()}}));
    pose look_round = riding_still();
    look_round.head = {0, 20, 4};
    add("on_bike_stay", clip_of("on_bike_stay", wrap_mode::loop,
                                {{0, riding_still()}, {1, look_round}, {2, riding_still()}}));
    // The clip ends exactly on riding(), the first key of "on_bike", so that loop can take over
    // without a jump.
    pose crouch = riding();
    crouch.hips = {-0.05f, 0.9f, 0};
    crouch.leg_l = {-8, 0, 60};
    crouch.leg_r = {8, 0, 60};
    add("jump_on_bike",
        clip_of("jump_on_bike", wrap_mode::once, {{0, standing()}, {0.22f, crouch}, {0.45f, riding()}}));
    // Starts from the stopped seat pose, not from riding(), and ends on the first key of "stand".
    pose step = standing();
    step.hips = {0.1f, 0.62f, 0};
    step.leg_l = {0, 0, 30};
    step.knee_l = {0, 0, -40};
    add("off_bike",
        clip_of("off_bike", wrap_mode::once, {{0, riding_still()}, {0.4f, step}, {0.9f, standing()}}));
    // The clip begins with lying(), the last pose of "crash_dead", so a fallen rider gets up from
    // where it lay.
    pose kneel = standing();
    kneel.hips = {0, 0.3f, 0};
    kneel.hips_rot = {0, 0, 15};
    kneel.leg_l = {0, 0, 90};
    kneel.knee_l = {0, 0, -110};
    kneel.leg_r = {0, 0, 20};
    kneel.knee_r = {0, 0, -110};
    add("wake_up", clip_of("wake_up", wrap_mode::once, {{0, lying()}, {0.7f, kneel}, {1.4f, standing()}}));
    pose hop = standing();
    hop.hips = {0, 0.6f, 0};
    hop.arm_l = {-60, 0, 120};
    hop.arm_r = {60, 0, 120};
    hop.leg_l = {0, 0, 40};
    hop.knee_l = {0, 0, -70};
    add("boat_jump",
        clip_of("boat_jump", wrap_mode::once, {{0, standing()}, {0.3f, hop}, {0.6f, riding_still()}}));
    add("crash_falling",
        clip_of("crash_falling", wrap_mode::loop, {{0, flail(1)}, {0.25f, flail(-1)}, {0.5f, flail(1)}}));
    // Three copies that differ only in the roll about x. The last stops at 359, one degree short
    // of the pose the loop starts from, so the restart is a step too small to see.
    pose tumble_a = flail(0), tumble_b = flail(0), tumble_c = flail(0);
    tumble_a.hips_rot = {0, 0, 0};
    tumble_b.hips_rot = {180, 0, 0};
    tumble_c.hips_rot = {359, 0, 0};
    add("crash_sonic",
        clip_of("crash_sonic", wrap_mode::loop, {{0, tumble_a}, {0.2f, tumble_b}, {0.4f, tumble_c}}));
    add("crash_dead", clip_of("crash_dead", wrap_mode::once, {{0, flail(0)}, {0.4f, lying()}}));
    // Two equal keys hold the aim still; the second only gives the clip its length of 0.35
    // seconds.
    add("on_bike_shot_l", clip_of("on_bike_shot_l", wrap_mode::loop,
                                  {{0, shot(riding(), true)}, {0.35f, shot(riding(), true)}}));
    add("on_bike_shot_r", clip_of("on_bike_shot_r", wrap_mode::loop,
                                  {{0, shot(riding(), false)}, {0.35f, shot(riding(), false)}}));
    return s;
  }();
  return set;
}

// Written by hand beside clips(): a clip added, renamed or removed there needs the same change
// here, along with the array's size. The order is free and already differs from that of clips().
constexpr std::array<std::string_view, 13> kClipNames{
    "run",        "wake_up",        "off_bike",      "boat_jump",     "stand",
    "on_bike",    "on_bike_stay",   "jump_on_bike",  "crash_falling", "crash_sonic",
    "crash_dead", "on_bike_shot_l", "on_bike_shot_r"};

// ---- body parts ----

eng::object* bone(eng::object& parent, const char* name, vec3 at) {
  eng::object* o = eng::scene::create_object(name, &parent);
  o->transform.set_local_position(at);
  return o;
}

// Puts the mesh on the bone object itself, so it moves with the clips; the mesh takes the bone's
// name.
eng::mesh_renderer* part(eng::object& o, const mesh_builder& b, const std::shared_ptr<eng::material>& m) {
  auto* r = o.add_component<eng::mesh_renderer>();
  r->set_mesh(b.build(o.name));
  r->set_shared_material(m);
  return r;
}

mesh_builder flat() {
  mesh_builder b;
  b.set_flat_shading(true);
  return b;
}

// A limb segment hanging down from its joint.
mesh_builder limb(float length, float radius, color c, color end, float end_size) {
  // The box is centred half a length below the joint, so its top sits on the joint and the limb
  // turns about its end. An end_size of 0 leaves out the hand or foot; 0.07 gives a boot 0.112
  // long, pushed 0.021 forward.
  mesh_builder b = flat();
  b.add(*primitives::box({radius * 2, length, radius * 2}), mesh_builder::trs({0, -length / 2, 0}), c);
  if (end_size > 0)
    b.add(*primitives::box({end_size * 1.6f, end_size, end_size}),
          mesh_builder::trs({end_size * 0.3f, -length, 0}), end);
  return b;
}

// Adds to the head's own mesh in the head bone's space, around a skull of radius 0.13 centred at
// height 0.1. There is no default branch, so a new kind of headgear adds nothing until it gets a
// case.
void add_headgear(mesh_builder& b, const rider_look& l) {
  const color g = l.gear;
  switch (l.hat) {
    case headgear::helmet:
      b.add(*primitives::sphere(0.15f, 8, 5), mesh_builder::trs({-0.01f, 0.12f, 0}, {0, 0, 0}, {1, 0.85f, 1}),
            g);
      b.add(*primitives::box({0.04f, 0.07f, 0.2f}), mesh_builder::trs({0.13f, 0.09f, 0}),
            color::hex(0x303840));
      b.add(*primitives::box({0.26f, 0.03f, 0.04f}), mesh_builder::trs({0, 0.2f, 0}), color::hex(0xe04830));
      break;
    case headgear::cap:
      b.add(*primitives::sphere(0.14f, 8, 4), mesh_builder::trs({0, 0.15f, 0}, {0, 0, 0}, {1, 0.6f, 1}), g);
      b.add(*primitives::box({0.14f, 0.02f, 0.18f}), mesh_builder::trs({0.15f, 0.13f, 0}), g);
      break;
    case headgear::horns:
      b.add(*primitives::sphere(0.145f, 8, 4), mesh_builder::trs({0, 0.14f, 0}, {0, 0, 0}, {1, 0.7f, 1}), g);
      b.add(*primitives::cone(0.04f, 0.16f, 6), mesh_builder::trs({0, 0.2f, 0.15f}, {-50, 0, 0}),
            color::hex(0xf0e8d0));
      b.add(*primitives::cone(0.04f, 0.16f, 6), mesh_builder::trs({0, 0.2f, -0.15f}, {50, 0, 0}),
            color::hex(0xf0e8d0));
      b.add(*primitives::box({0.1f, 0.12f, 0.16f}), mesh_builder::trs({0.1f, -0.04f, 0}),
            color::hex(0xd08030));
      break;
    case headgear::tricorn:
      // A cylinder with three sides is a flat triangle, which makes the three-cornered brim.
      b.add(*primitives::cylinder(0.2f, 0.03f, 3), mesh_builder::trs({0, 0.18f, 0}, {0, 30, 0}), g);
      b.add(*primitives::cylinder(0.1f, 0.1f, 6), mesh_builder::trs({0, 0.23f, 0}), g);
      b.add(*primitives::box({0.02f, 0.04f, 0.06f}), mesh_builder::trs({0.12f, 0.1f, 0.05f}),
            color::hex(0x101010));
      break;
    case headgear::great_helm:
      b.add(*primitives::cylinder(0.15f, 0.28f, 8), mesh_builder::trs({0, 0.1f, 0}), g);
      b.add(*primitives::box({0.02f, 0.03f, 0.2f}), mesh_builder::trs({0.15f, 0.12f, 0}),
            color::hex(0x202024));
      b.add(*primitives::box({0.2f, 0.1f, 0.02f}), mesh_builder::trs({-0.02f, 0.3f, 0}),
            color::hex(0xc83030));
      break;
    case headgear::kabuto:
      b.add(*primitives::sphere(0.15f, 8, 4), mesh_builder::trs({0, 0.14f, 0}, {0, 0, 0}, {1, 0.75f, 1}), g);
      b.add(*primitives::cylinder(0.22f, 0.02f, 8), mesh_builder::trs({-0.02f, 0.08f, 0}, {0, 0, 10}), g);
      b.add(*primitives::box({0.02f, 0.14f, 0.16f}), mesh_builder::trs({0.12f, 0.26f, 0}, {0, 0, -15}),
            color::hex(0xe0b030));
      break;
    case headgear::skull:
      // Dark sockets in place of the small eyes that build_rider skips for this kind; the jaw
      // takes the skin tone, so the gear colour goes unused here.
      b.add(*primitives::sphere(0.05f, 6, 3), mesh_builder::trs({0.12f, 0.1f, 0.05f}), color::hex(0x101010));
      b.add(*primitives::sphere(0.05f, 6, 3), mesh_builder::trs({0.12f, 0.1f, -0.05f}), color::hex(0x101010));
      b.add(*primitives::box({0.08f, 0.06f, 0.14f}), mesh_builder::trs({0.08f, -0.02f, 0}), l.skin_tone);
      break;
  }
}

}  // namespace

// ---- the rider ----

void build_rider(eng::object& root, const rider_look& l) {
  // Created per call, so a tint set on one rider doesn't spread to the others.
  auto mat = std::make_shared<eng::material>("lit");
  auto* rider = root.add_component<game::biker>();

  eng::object* hips = bone(root, "root", {0, 0.5f, 0});
  // Scales everything below the hips in the bone tree. The clips key positions and angles only, so
  // this size survives the animation.
  hips->transform.set_local_scale(vec3(l.size));
  eng::object* spine = bone(*hips, "spine", {0, 0.05f, 0});
  eng::object* head = bone(*spine, "head", {0, 0.38f, 0});
  // An empty bone on the back that turns with the spine, as item_l and item_r below turn with the
  // forearms.
  eng::object* item_s = bone(*spine, "item_s", {-0.14f, 0.2f, 0});
  item_s->transform.set_local_euler_angles({0, 0, 30});

  {
    mesh_builder b = flat();
    b.add(*primitives::box({0.2f, 0.34f, 0.3f}), mesh_builder::trs({0, 0.17f, 0}), l.shirt);
    b.add(*primitives::box({0.22f, 0.06f, 0.31f}), mesh_builder::trs({0, 0.02f, 0}), l.boots);
    b.add(*primitives::box({0.1f, 0.05f, 0.1f}), mesh_builder::trs({0, 0.36f, 0}), l.skin_tone);
    rider->MeshR = part(*spine, b, mat);
  }
  {
    mesh_builder b = flat();
    b.add(*primitives::box({0.2f, 0.12f, 0.28f}), mesh_builder::trs({0, -0.02f, 0}), l.trousers);
    part(*hips, b, mat);
  }
  {
    mesh_builder b = flat();
    b.add(*primitives::sphere(0.13f, 8, 5), mesh_builder::trs({0, 0.1f, 0}), l.skin_tone);
    if (l.hat != headgear::skull) {
      b.add(*primitives::box({0.02f, 0.03f, 0.03f}), mesh_builder::trs({0.125f, 0.13f, 0.045f}),
            color::hex(0x101010));
      b.add(*primitives::box({0.02f, 0.03f, 0.03f}), mesh_builder::trs({0.125f, 0.13f, -0.045f}),
            color::hex(0x101010));
    }
    add_headgear(b, l);
    part(*head, b, mat);
  }

  // The left side is +z, matching the sign that poses use for x.
  for (int side = 0; side < 2; ++side) {
    const bool left = side == 0;
    const float z = left ? 0.18f : -0.18f;
    // The shoulder carries the offset and the upper arm sits on it at zero, so the clips turn the
    // arm in place.
    eng::object* shoulder = bone(*spine, left ? "spine_l" : "spine_r", {0, 0.31f, z});
    eng::object* upper = bone(*shoulder, left ? "lh1" : "rh1", {0, 0, 0});
    // The elbow lies 0.19 down, the length of the upper arm's mesh below; the knee's 0.23 pairs
    // with the thigh in the same way. Change both numbers together or the joint opens.
    eng::object* fore = bone(*upper, left ? "lh2" : "rh2", {0, -0.19f, 0});
    bone(*fore, left ? "item_l" : "item_r", {0.02f, -0.18f, 0});
    part(*upper, limb(0.19f, 0.045f, l.shirt, l.shirt, 0), mat);
    part(*fore, limb(0.17f, 0.04f, l.shirt, l.skin_tone, 0.05f), mat);

    // Standing, with size 1, the ankle ends at 0.5 - 0.02 - 0.23 - 0.23 = 0.02, which puts the
    // boot's sole at about the rider's origin.
    eng::object* thigh = bone(*hips, left ? "leg_l" : "leg_r", {0, -0.02f, z * 0.5f});
    eng::object* shin = bone(*thigh, left ? "knee_l" : "knee_r", {0, -0.23f, 0});
    part(*thigh, limb(0.23f, 0.055f, l.trousers, l.trousers, 0), mat);
    part(*shin, limb(0.23f, 0.05f, l.trousers, l.boots, 0.07f), mat);
  }

  rider->prt.root = hips;
  // Eleven parts on their bones, one material: drawn as one mesh a frame.
  root.add_component<eng::merged_renderer>()->set_shared_material(mat);

  // Hangs from the rider's root and not from the hips, so it neither rises, tips nor scales with
  // the body.
  eng::object* sh = eng::scene::create_object("shadow", &root);
  build_blob_shadow(*sh);
  rider->shadow = sh;

  // The animation sits on the rider's root because the track paths start at its child "root".
  auto* a = root.add_component<eng::animation>();
  for (const auto& [name, clip] : clips().clips) a->add_clip(clip, name);
  a->default_clip = "stand";
}

// The name must be set before the build runs; a name without a look gives the first one.
void build_rider_by_name(eng::object& root) { build_rider(root, rider_look_for(root.name)); }

const eng::prefab& default_rider() {
  static const eng::prefab p("rider", [](eng::object& r) { build_rider(r, looks[0]); });
  return p;
}

// The look isn't in the shop's table, so rider_look_for would not find it by name; the prefab
// passes it in directly. It is static because the builder runs later, each time a rival is made,
// and uses it without a copy.
const eng::prefab& duel_rival() {
  // Black and bone with a red helmet: read at a glance as the enemy among the shop's riders.
  static const rider_look look{
      "duel_rival",         color::hex(0xd8b090), color::hex(0x1c1c24), color::hex(0x2a2630),
      color::hex(0x101014), color::hex(0xd02020), headgear::helmet,     1.05f};
  static const eng::prefab p("duel_rival", [](eng::object& r) { build_rider(r, look); });
  return p;
}

std::span<const std::string_view> rider_clip_names() { return kClipNames; }

}  // namespace content
