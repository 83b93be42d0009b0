/*
 * Builds the small effects around vehicles out of generated meshes, painted textures and game
 * components. Splash, flame and propeller are added to an object the caller already has, while the
 * burning flame and the two mirror copies are prefabs that run their builder on a fresh root. The
 * burning flame reuses the plain flame and swaps its material before adding embers and smoke. The
 * prefabs are static objects, and the function at the end puts their addresses into the game's
 * content table, so it has to run before the game looks them up there.
 */
#include "content/templates/vehicles/small_effect_looks.h"

// Index: splash / flame / burning / propeller / mirror copies

#include <cmath>
#include <memory>

#include "content/templates/build_parts.h"
#include "engine/anim/anim_clip.h"
#include "engine/anim/animation.h"
#include "engine/fx/particle_system.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/shader.h"
#include "engine/scene/object.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "game/core/instance_content.h"
#include "game/vehicles/AnimatedTextureUV_frame.h"
#include "game/vehicles/bike.h"
#include "game/vehicles/burning.h"
#include "game/vehicles/look_at_camera.h"
#include "game/vehicles/npc_reflect.h"
#include "game/vehicles/splash.h"
#include "game/vehicles/vintscript.h"

namespace content {
namespace {

using build_parts::look;
using build_parts::painted;
using eng::color;
using eng::mesh_builder;
using eng::primitives;
using eng::vec3;

// Makes a new material on each call, so a tint changed later on one object leaves the others
// alone.
std::shared_ptr<eng::material> material_of(const char* shader, color tint = color::white()) {
  auto m = std::make_shared<eng::material>(shader);
  m->set_color("_TintColor", tint);
  return m;
}

eng::object* child(eng::object& parent, const char* name, vec3 at = vec3(0.0f)) {
  eng::object* o = eng::scene::create_object(name, &parent);
  o->transform.set_local_position(at);
  return o;
}

}  // namespace

// ---- splash ----

void dress_splash(eng::object& s) {
  // Flattened to 0.3 of its height; built once and shared by the rings of all splashes.
  static const std::shared_ptr<eng::mesh> ring = [] {
    mesh_builder b;
    b.add(*primitives::torus(0.5f, 0.06f, 20, 3), mesh_builder::trs(vec3(0), vec3(0), vec3(1, 0.3f, 1)));
    return b.build("splash_ring");
  }();
  auto* sp = s.add_component<game::splash>();
  // The spray must already be on the object when this runs, otherwise PRTS stays empty and the
  // splash has rings only.
  if (auto* ps = s.get_component<eng::particle_system>()) sp->PRTS.push_back(ps);
  eng::object* rings = child(s, "rings");
  sp->SPL_root = rings;
  // With the torus radius of 0.5 the two rings start at 0.35 and 0.5. Each gets its own material,
  // and the slight lift keeps them off the surface.
  for (float r : {0.7f, 1.0f}) {
    eng::object* o = child(*rings, "ring", vec3(0, 0.02f, 0));
    o->transform.set_local_scale(vec3(r, 1, r));
    look(*o, ring, material_of("transparent"));
    sp->SPL.push_back(o);
  }
  // The rings spread from a spot to twice the splash's width as the spray falls.
  eng::anim_clip clip("Take 001", eng::anim_wrap::once);
  // Scales the holder, so both rings grow together and keep their ratio: at the end the outer one
  // reaches 0.5 * 2 = 1. The path must match the child's name above.
  clip.set_scale("rings",
                 {{0, vec3(0.2f, 1, 0.2f)}, {0.35f, vec3(1.4f, 1, 1.4f)}, {0.7f, vec3(2.0f, 1, 2.0f)}},
                 eng::tangent_mode::smooth);
  auto* anim = s.add_component<eng::animation>();
  // The clip is registered under the splash component's own name for it, which is also the
  // default, and not under the name it was created with.
  anim->add_clip(std::move(clip), game::splash::clip_name);
  anim->default_clip = game::splash::clip_name;
  sp->ANIM = anim;
}

// ---- flame ----

eng::object* add_flame(eng::object& parent, float size) {
  // Four tongues of flame side by side, each a little taller or leaner than the last.
  static const std::shared_ptr<eng::texture2d> sheet = painted(128, 32, [](float u, float v) {
    // Splits the sheet into four tiles, with x running from -0.5 to 0.5 inside each: u = 0.6 gives
    // 2.4, so tile 2 and x = -0.1.
    const float tile = std::floor(u * 4);
    const float x = u * 4 - tile - 0.5f;
    const float h = 0.75f + 0.08f * std::sin(tile * 2.1f);
    // Half the tongue's width, shrinking to almost nothing at its height h; the sine makes the
    // sides waver differently in each tile.
    const float w = 0.42f * (1 - v / h) + 0.02f * std::sin(tile * 3 + v * 9);
    // The factor 12 lets the edge fade over a twelfth of a tile, and the last test cuts off
    // everything above the tip.
    const float inside = std::clamp((w - std::fabs(x)) * 12, 0.0f, 1.0f) * (v < h ? 1.0f : 0.0f);
    // Near the tip w falls to zero or below, so the floor of 0.01 keeps the division sound.
    const float core = std::clamp(1 - std::fabs(x) / std::max(w, 0.01f), 0.0f, 1.0f);
    return color(1, 0.45f + 0.5f * core * (1 - v), 0.1f + 0.3f * core, inside);
  });
  static const std::shared_ptr<eng::mesh> quad = primitives::quad(eng::vec2(1, 1));
  eng::object* holder = child(parent, "flame");
  // Raised by 0.45 of its size, the sheet reaches from just under the holder's origin to 0.95 of
  // the size above it.
  eng::object* f = child(*holder, "sheet", vec3(0, size * 0.45f, 0));
  f->transform.set_local_scale(vec3(size));
  // The quad faces its -z; turned round, its front faces the camera the holder looks at.
  f->transform.set_local_euler_angles(vec3(0, 180, 0));
  auto m = material_of("additive");
  m->set_main_texture(sheet);
  look(*f, quad, m);
  auto* anim = f->add_component<game::AnimatedTextureUV_frame>();
  // Must equal the number of tongues painted across the sheet.
  anim->uvAnimationTileX = 4;
  // On the holder, not the sheet, so turning to the camera doesn't overwrite the sheet's half
  // turn.
  holder->add_component<game::look_at_camera>();
  return holder;
}

// ---- burning ----
namespace {

// A rising cone of puffs over the flame: `rate` a second, `size` across, in `c`.
eng::particle_system* rising(eng::object& root, const char* name, float rate, eng::min_max size,
                             eng::min_max_color c, eng::min_max life, std::shared_ptr<eng::material> m) {
  eng::object* e = child(root, name, vec3(0, 0.35f, 0));
  e->transform.set_local_euler_angles(vec3(-90, 0, 0));  // the cone opens upward
  auto* ps = e->add_component<eng::particle_system>();
  ps->looping = true;
  ps->play_on_awake = true;
  ps->emission_rate = rate;
  ps->start_lifetime = life;
  ps->start_speed = eng::min_max(0.6f, 1.3f);
  ps->start_size = size;
  ps->start_color = c;
  ps->shape.type = eng::emitter_type::cone;
  ps->shape.radius = 0.2f;
  ps->shape.angle = 18;
  // Room enough for both users: embers reach at most 10 * 0.9 = 9 alive at once, smoke 5 * 1.4 =
  // 7.
  ps->set_max_particles(12);
  ps->set_shared_material(std::move(m));
  return ps;
}

// The flame that follows an owner (burning::set_on_fire): the animated flame, blended so that it reads on
// pale sand as on dark iron, with embers and a thin smoke rising from it.
void build_burning_flame(eng::object& root) {
  root.add_component<game::burning>();
  eng::object* holder = add_flame(root, 1.0f);
  // The renderer sits on the sheet below the holder, hence the search in children. A copy of its
  // material gets the other shader, so the one add_flame made stays as it was.
  if (auto* r = holder->get_component_in_children<eng::mesh_renderer>()) {
    auto m = std::make_shared<eng::material>(*r->shared_material());
    m->set_shader(eng::shader::find("transparent"));
    r->set_shared_material(m);
  }
  // A soft round dot: solid out to about 0.23 of the radius, then fading to nothing at the rim,
  // with the corners clamped to clear.
  static const std::shared_ptr<eng::texture2d> puff = painted(32, 32, [](float u, float v) {
    const float d = std::hypot(u - 0.5f, v - 0.5f) * 2;
    return color(1, 1, 1, std::clamp(1.3f * (1 - d), 0.0f, 1.0f));
  });
  auto spark = std::make_shared<eng::material>("additive");
  spark->set_main_texture(puff);
  rising(root, "embers", 10, eng::min_max(0.05f, 0.11f),
         eng::min_max_color(color::hex(0xffe080), color::hex(0xff6010)), eng::min_max(0.5f, 0.9f), spark);
  auto soot = std::make_shared<eng::material>("transparent");
  soot->set_main_texture(puff);
  auto* smoke = rising(root, "smoke", 5, eng::min_max(0.35f, 0.6f),
                       eng::min_max_color(color(0.25f, 0.23f, 0.22f, 0.55f), color(0.4f, 0.38f, 0.36f, 0.4f)),
                       eng::min_max(1.0f, 1.4f), soot);
  // Replaces the height of 0.35 set by rising(), so the smoke starts above the flame.
  smoke->transform().set_local_position(vec3(0, 0.9f, 0));
  smoke->size_over_lifetime = eng::anim_curve::linear(0, 0.6f, 1, 1.8f);
  smoke->color_over_lifetime = eng::color_gradient::fade_out(color::white(), 0.6f);
}

const eng::prefab burning_flame_tpl("burning_flame", build_burning_flame);

}  // namespace

// ---- propeller ----

void add_propeller(eng::object& body, game::bike& plane) {
  const color dark = color::hex(0x303038);
  eng::object* p = child(body, "propeller", vec3(0.79f, 0.5f, 0));
  // Its local z along the plane's nose: the propeller turns about that axis.
  p->transform.set_local_euler_angles(vec3(0, 90, 0));
  // Two crossed bars, thin along local z, the axis they turn about.
  mesh_builder blades;
  blades.set_flat_shading(true);
  blades.add(*primitives::box({0.06f, 0.72f, 0.03f}), mesh_builder::trs(vec3(0)), dark);
  blades.add(*primitives::box({0.72f, 0.06f, 0.03f}), mesh_builder::trs(vec3(0)), dark);
  look(*p, blades.build("propeller"), std::make_shared<eng::material>("lit"));
  // A child of the blades, so it moves with them. The cylinder is tipped 90 degrees to face along
  // z, and its radius of 0.38 just covers the blades' 0.36.
  eng::object* disc = child(*p, "blur");
  mesh_builder d;
  d.add(*primitives::cylinder(0.38f, 0.01f, 16), mesh_builder::trs(vec3(0), vec3(90, 0, 0)));
  look(*disc, d.build("propeller_blur"), material_of("transparent", color(0.85f, 0.85f, 0.9f, 0.35f)));
  auto* v = p->add_component<game::vintscript>();
  // A plain pointer back to the plane, which must outlive the propeller.
  v->BK = &plane;
  // Blades and disc are both listed with the plane's meshes, so whatever the plane does to that
  // list reaches them too.
  plane.Meshs.push_back(p);
  plane.Meshs.push_back(disc);
}

// ---- mirror copies ----
namespace {

// A vehicle's copy has no mesh of its own: npc_reflect takes the body's.
void build_bike_reflect(eng::object& root) {
  // The component goes on the root and the child "copy" stays empty until it is given a mesh; the
  // rider's version below fills the same child at build time.
  root.add_component<game::npc_reflect>();
  child(root, "copy");
}

// A rider's copy: a seated figure, leaning forward over the bars.
void build_biker_reflect(eng::object& root) {
  root.add_component<game::npc_reflect>();
  eng::object* c = child(root, "copy");
  mesh_builder b;
  b.set_flat_shading(true);
  const color body = color::hex(0x5a4a60), skin = color::hex(0xd8b090);
  b.add(*primitives::capsule(0.12f, 0.5f, 8, 2), mesh_builder::trs({0.05f, 0.45f, 0}, {0, 0, -25}), body);
  b.add(*primitives::sphere(0.13f, 8, 4), mesh_builder::trs({0.16f, 0.78f, 0}), skin);
  for (float z : {0.1f, -0.1f})
    b.add(*primitives::capsule(0.05f, 0.4f, 6, 2), mesh_builder::trs({0.2f, 0.5f, z}, {0, 0, -70}), body);
  // Body and arms are one mesh with one unlit material, coloured by the builder's vertex colours.
  look(*c, b.build("rider_reflection"), std::make_shared<eng::material>("unlit"));
}

const eng::prefab bike_reflect_tpl("bike_reflect", build_bike_reflect);
const eng::prefab biker_reflect_tpl("biker_reflect", build_biker_reflect);

}  // namespace

// Stores addresses only; they stay valid because the prefabs live as long as the program. Other
// entries of the table are left alone.
void fill_small_effect_templates(game::instance_content& ic) {
  ic.effects.flame = &burning_flame_tpl;
  ic.specials.bike_reflect = &bike_reflect_tpl;
  ic.specials.biker_reflect = &biker_reflect_tpl;
}

}  // namespace content
