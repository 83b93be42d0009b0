/*
 * Builds the splash scene in code and registers the builder under the name "logo". The builder
 * creates the splash component first, then hands it what it animates: the quad, two particle
 * systems and a scale curve. The banner, texts and sparks hang under the logo object, while the
 * camera stands apart as its own root. Two local helpers make the repeated parts, coloured quads
 * and spark emitters.
 */
#include "content/scenes/logo_scene.h"

#include <memory>

#include "engine/fx/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "game/core/splash_screen.h"

namespace content {
namespace {

// Makes one spark emitter and returns it for the splash to hold. Speeds range from half of the
// given value up to it, so 420 gives 210 to 420. At 60 sparks a second living at most 1.2 s, about
// 72 are alive at once.
eng::particle_system* sparks(eng::object* parent, const char* name, eng::color tint, float speed) {
  eng::object* o = eng::scene::create_object(name, parent);
  auto* ps = o->add_component<eng::particle_system>();
  ps->emission_rate = 60;
  ps->start_lifetime = eng::min_max(0.6f, 1.2f);
  ps->start_speed = eng::min_max(speed * 0.5f, speed);
  ps->start_size = eng::min_max(6.0f, 14.0f);
  ps->start_color = eng::min_max_color(tint);
  ps->set_shared_material(std::make_shared<eng::material>("additive"));
  // Out of the banner's edge all round, in the plane of the screen.
  ps->shape.type = eng::emitter_type::circle;
  ps->shape.radius = 300;
  return ps;
}

eng::object* flat(const char* name, eng::object* parent, eng::vec2 size, eng::vec3 at, eng::color c,
                  const char* shader) {
  eng::object* o = eng::scene::create_object(name, parent);
  o->transform.set_local_position(at);
  auto* r = o->add_component<eng::mesh_renderer>();
  r->set_mesh(eng::primitives::quad(size));
  // A new material per call, so setting the colour here does not tint the other quads.
  auto m = std::make_shared<eng::material>(shader);
  m->set_color(c);
  r->set_shared_material(m);
  return o;
}

}  // namespace

void build_logo_scene() {
  eng::object* logo = eng::scene::create_object("logo");
  auto* splash = logo->add_component<game::splash_screen>();

  // The splash is laid out in screen-sized units: 540 high, the mark at the centre.
  eng::object* cam = eng::scene::create_object("Main Camera");
  cam->tag = "MainCamera";
  cam->transform.set_position({0, 0, -100});
  auto* c = cam->add_component<eng::camera>();
  c->orthographic = true;
  // Half the view's height: 270 above and below the centre make the 540 units.
  c->orthographic_size = 270;
  c->background_color = eng::color(0.08f, 0.06f, 0.09f, 1);

  // The camera sits at z -100, so a larger z is farther away: the texts at 0 are in front of the
  // banner at 2, and the edge at 3 is behind it. The edge is 30 wider and 20 higher, which shows
  // as a border of 15 at the sides and 10 above and below.
  flat("banner", logo, {720, 170}, {0, 0, 2}, eng::color(0.55f, 0.12f, 0.10f, 1), "unlit");
  flat("banner_edge", logo, {750, 190}, {0, 0, 3}, eng::color(0.95f, 0.72f, 0.25f, 1), "unlit");
  eng::object* title = eng::scene::create_object("title", logo);
  title->transform.set_local_position({0, 14, 0});
  auto* t = title->add_component<eng::text_mesh>();
  t->set_text("BRAKMOOR");
  t->set_character_size(80);
  t->set_color(eng::color(1.0f, 0.93f, 0.75f, 1));
  eng::object* sub = eng::scene::create_object("subtitle", logo);
  sub->transform.set_local_position({0, -52, 0});
  auto* st = sub->add_component<eng::text_mesh>();
  st->set_text("ride - dodge - bomb");
  st->set_character_size(22);
  st->set_color(eng::color(0.95f, 0.72f, 0.25f, 1));

  // The splash slides the quad up by its timer; its shine sits back at the mark's centre.
  eng::object* quad = eng::scene::create_object("quad", logo);
  splash->quad = quad;
  // Parented to the quad, so its position is an offset from the quad and it travels along when the
  // quad moves.
  eng::object* shine = flat("shine", quad, {28, 186}, {-142.73f, -116.0f, 0.6f},
                            eng::color(0.3f, 0.26f, 0.18f, 1), "additive");
  shine->transform.set_local_euler_angles({0, 0, 25});
  splash->PS1 = sparks(logo, "sparks_gold", eng::color(1.0f, 0.78f, 0.25f), 420);
  splash->PS2 = sparks(logo, "sparks_red", eng::color(0.95f, 0.3f, 0.2f), 300);

  // Grows past full size early and settles on it: a mark that lands with a small bounce.
  splash->AC_scale.add_key(0.0f, 0.0f);
  splash->AC_scale.add_key(0.15f, 1.12f);
  splash->AC_scale.add_key(0.3f, 0.96f);
  splash->AC_scale.add_key(0.45f, 1.0f);
  // Repeats the value of the key at 0.45, so the mark ends at full size.
  splash->AC_scale.add_key(1.0f, 1.0f);
}

void register_logo_scene() { eng::scene_manager::register_scene("logo", build_logo_scene); }

}  // namespace content
