/*
 * Builds the combat models by merging coloured primitives into single meshes, and sets up the
 * crate hierarchy and the particle bursts that use them. Each mesh function returns a new mesh on
 * every call, so a caller that wants to share one must keep it. The puff material is the
 * exception: it is made on first use and shared by the bursts set up here. Meshes differ in where
 * their origin lies, at the foot or at the centre, and whoever places them has to allow for that.
 */
#include "content/templates/combat/combat_looks.h"

#include <algorithm>
#include <cmath>

#include "engine/core/mathf.h"
#include "engine/fx/color_gradient.h"
#include "engine/fx/particle_system.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/texture2d.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/combat/weapon_box.h"

namespace content {

using eng::mesh_builder;
using eng::primitives;
using eng::vec3;

// The origin is at the foot: a sphere of radius 0.3 raised by 0.3 rests on y = 0. The fuse is
// centred at 0.62 and starts at 0.545, below the sphere's top at 0.6, so no gap shows.
std::shared_ptr<eng::mesh> bomb_mesh() {
  mesh_builder b;
  b.set_flat_shading(true);
  b.add(*primitives::sphere(0.3f, 10, 6), mesh_builder::trs({0, 0.3f, 0}), eng::color::hex(0x303038));
  b.add(*primitives::cylinder(0.06f, 0.15f, 6), mesh_builder::trs({0, 0.62f, 0}), eng::color::hex(0xc08040));
  return b.build("bomb");
}

std::shared_ptr<eng::mesh> supply_box_mesh() {
  mesh_builder b;
  b.set_flat_shading(true);
  b.add(*primitives::box({0.9f, 0.9f, 0.9f}), mesh_builder::trs({0, 0, 0}), eng::color::hex(0xa8743c));
  b.add(*primitives::box({0.95f, 0.15f, 0.95f}), mesh_builder::trs({0, 0.3f, 0}), eng::color::hex(0x5a3a1c));
  b.add(*primitives::box({0.95f, 0.15f, 0.95f}), mesh_builder::trs({0, -0.3f, 0}), eng::color::hex(0x5a3a1c));
  return b.build("supply_box");
}

std::shared_ptr<eng::mesh> parachute_mesh() {
  mesh_builder b;
  b.set_flat_shading(true);
  // Squashing the sphere to 0.45 of its height leaves a canopy from y = 1.66 to 2.74.
  b.add(*primitives::sphere(1.2f, 10, 4), mesh_builder::trs({0, 2.2f, 0}, {0, 0, 0}, {1, 0.45f, 1}),
        eng::color::hex(0xf0f0f0));
  // The two tests on i give the four sign pairs of x and z. Halved, they put the lines at 0.4
  // either way, running from y = 0.1 to 2.1, so their tops end inside the canopy.
  for (int i = 0; i < 4; ++i) {
    const float x = i % 2 ? 0.8f : -0.8f, z = i < 2 ? 0.8f : -0.8f;
    b.add(*primitives::cylinder(0.02f, 2.0f, 4), mesh_builder::trs({x * 0.5f, 1.1f, z * 0.5f}),
          eng::color::hex(0x404040));
  }
  return b.build("parachute");
}

// The ring and its centre disc lie flat just above the origin, so the mesh is placed at ground
// height; the caller's colour goes on both.
std::shared_ptr<eng::mesh> attack_place_mesh(eng::color c) {
  mesh_builder b;
  b.add(*primitives::torus(1.2f, 0.12f, 20, 6), mesh_builder::trs({0, 0.02f, 0}), c);
  b.add(*primitives::cylinder(0.3f, 0.05f, 12), mesh_builder::trs({0, 0.02f, 0}), c);
  return b.build("attack_place");
}

std::shared_ptr<eng::mesh> heart_mesh() {
  mesh_builder b;
  b.set_flat_shading(true);
  const eng::color red = eng::color::hex(0xff2a4a);
  // Two lobes and a diamond below them make the point.
  b.add(*primitives::sphere(0.15f, 10, 6), mesh_builder::trs({0, 0.08f, 0.12f}), red);
  b.add(*primitives::sphere(0.15f, 10, 6), mesh_builder::trs({0, 0.08f, -0.12f}), red);
  // Turned 45 degrees about x, the 0.3 square stands on a corner and reaches about 0.21 from its
  // centre, down to y = -0.27. The heart is thin along x and so shows its face along that axis.
  b.add(*primitives::box({0.16f, 0.3f, 0.3f}), mesh_builder::trs({0, -0.06f, 0}, {45, 0, 0}), red);
  return b.build("heart");
}

// The transparency is held in the vertex colours, so it shows only with a material that blends.
// The 90 degree turn stands the ring upright around the bubble.
std::shared_ptr<eng::mesh> shield_mesh() {
  mesh_builder b;
  b.add(*primitives::sphere(1.1f, 16, 8), mesh_builder::trs({0, 0, 0}), eng::color(0.45f, 0.85f, 1, 0.35f));
  b.add(*primitives::torus(1.1f, 0.04f, 24, 4), mesh_builder::trs({0, 0, 0}, {90, 0, 0}),
        eng::color(0.7f, 0.95f, 1, 0.8f));
  return b.build("shield");
}

// Raised by half its height, so the column starts at the origin and rises to y = 3.
std::shared_ptr<eng::mesh> shield_trail_mesh() {
  mesh_builder b;
  b.add(*primitives::cylinder(0.25f, 3.0f, 8), mesh_builder::trs({0, 1.5f, 0}),
        eng::color(0.5f, 0.9f, 1, 0.5f));
  return b.build("shield_trail");
}

// Root carries two branches, the crate under box and the parachute under parasuit, so moving root
// moves both while each can still be posed alone.
eng::object* build_weapon_crate(eng::object* parent, eng::vec3 at, const eng::prefab* weapon) {
  eng::object* o = eng::scene::create_object("weapon_box", parent);
  o->transform.set_local_position(at);
  auto* w = o->add_component<game::weapon_box>();
  w->weapon = weapon;
  eng::object* root = eng::scene::create_object("root", o);
  // The height is read from the component, so weapon_box has to be added before root is placed.
  root->transform.set_local_position({0, w->y, 0});
  // The crate stands on the road: its model's base at the root, upright under the box's falling pose of
  // (325, 270, 0), which the fall rocks about its z.
  eng::object* box = eng::scene::create_object("box", root);
  eng::object* model = eng::scene::create_object("model", box);
  // The model's rotation cancels the box's: in that pose the two multiply to no rotation, and the
  // turned offset comes out as a plain 0.45 upward. If the falling pose changes, these angles must
  // change with it.
  const eng::quat upright = glm::inverse(eng::mathf::euler(325, 270, 0));
  model->transform.set_local_rotation(upright);
  model->transform.set_local_position(upright * eng::vec3(0, 0.45f, 0));
  add_look(*model, supply_box_mesh());
  eng::object* rifle = eng::scene::create_object("mark", model);
  mesh_builder b;
  b.set_flat_shading(true);
  b.add(*primitives::box({0.7f, 0.12f, 0.16f}), mesh_builder::trs({0, 0, 0}), eng::color::hex(0x2a2a30));
  b.add(*primitives::box({0.16f, 0.22f, 0.12f}), mesh_builder::trs({-0.2f, -0.12f, 0}),
        eng::color::hex(0x6a4428));
  // The crate's bands reach z = -0.475; at -0.48 the larger piece spans -0.56 to -0.40, so it
  // stands out in front yet stays sunk in the wood.
  rifle->transform.set_local_position({0, 0, -0.48f});
  add_look(*rifle, b.build("crate_mark"));
  // Full size at the parachute's scale of 2.5 the landing folds from.
  eng::object* chute = eng::scene::create_object("parasuit", root);
  chute->transform.set_local_position({0, 0.8f, 0});
  chute->transform.set_local_scale(eng::vec3(2.5f));
  eng::object* canopy = eng::scene::create_object("canopy", chute);
  // 0.4 times 2.5 is 1, so the canopy starts at the size its mesh was built. Scaling the parent
  // down draws it towards the parent's origin, 0.8 above root and close to the crate's top.
  canopy->transform.set_local_scale(eng::vec3(0.4f));
  add_look(*canopy, parachute_mesh());
  w->root = root;
  w->parasuit = chute;
  w->box = box;
  return o;
}

// Sets the mesh alone and leaves the renderer's material untouched; a look that needs another
// material must set it separately.
void add_look(eng::object& o, std::shared_ptr<eng::mesh> m) {
  o.add_component<eng::mesh_renderer>()->set_mesh(std::move(m));
}

namespace {

// Every burst shares one soft round puff: fire, smoke, sparks and chips read as blobs rather than tiles. The
// texture is small and painted when first drawn.
const std::shared_ptr<eng::material>& puff_material() {
  // Made on the first call and kept until the program ends. A change to this material shows in
  // every burst that uses it.
  static const std::shared_ptr<eng::material> m = [] {
    constexpr int size = 32;
    auto tex = std::make_shared<eng::texture2d>(1, 1);
    // The painter captures nothing, so it can run long after this function has returned; until
    // then the texture is a 1 x 1 stand-by.
    tex->paint_when_needed(size, size, [](eng::texture2d& t) {
      const float c = static_cast<float>(size) * 0.5f;
      for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
          const float dx = (static_cast<float>(x) + 0.5f - c) / c,
                      dy = (static_cast<float>(y) + 0.5f - c) / c;
          const float r = std::sqrt(dx * dx + dy * dy);
          // A firm middle with a soft rim.
          const float a = std::clamp((1 - r) * 3.0f, 0.0f, 1.0f);
          // Alpha is full out to r = 2/3, about 0.65 at r = 0.8 and zero from r = 1, so the
          // square's corners vanish. White lets the particle's own colour through unchanged.
          t.set_pixel(x, y, eng::color(1, 1, 1, a * a * (3 - 2 * a)));
        }
    });
    auto mat = std::make_shared<eng::material>("transparent");
    mat->set_main_texture(tex);
    return mat;
  }();
  return m;
}

}  // namespace

// The size, speed and lifetime given are upper limits: a size of 0.18 yields puffs from 0.108 to
// 0.18. The system comes back idle, with no emission and no burst added, so the caller adds bursts
// and starts it, and may override any setting afterwards.
eng::particle_system* add_burst_system(eng::object& o, eng::color c, float size, float speed, float lifetime,
                                       int max_particles) {
  auto* ps = o.add_component<eng::particle_system>();
  ps->set_shared_material(puff_material());
  // Each puff thins out over the last half of its life instead of blinking out at full strength.
  ps->color_over_lifetime = eng::color_gradient::fade_out(eng::color::white(), 0.5f);
  ps->looping = false;
  ps->play_on_awake = false;
  ps->emission_rate = 0;
  ps->start_color = eng::min_max_color(c);
  ps->start_size = eng::min_max(size * 0.6f, size);
  ps->start_speed = eng::min_max(speed * 0.5f, speed);
  ps->start_lifetime = eng::min_max(lifetime * 0.7f, lifetime);
  ps->shape.type = eng::emitter_type::sphere;
  ps->shape.radius = 0.3f;
  ps->gravity_modifier = 0.3f;
  ps->set_max_particles(max_particles);
  return ps;
}

}  // namespace content
