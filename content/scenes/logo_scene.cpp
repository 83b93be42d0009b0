#include "content/scenes/logo_scene.h"

#include "engine/fx/particle_system.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "game/core/splash_screen.h"

namespace content {
namespace {

eng::particle_system* sparks(eng::object* parent, const char* name, eng::color tint, float speed) {
  eng::object* o = eng::scene::create_object(name, parent);
  auto* ps = o->add_component<eng::particle_system>();
  ps->emission_rate = 60;
  ps->start_lifetime = eng::min_max(0.6f, 1.2f);
  ps->start_speed = eng::min_max(speed * 0.5f, speed);
  ps->start_size = eng::min_max(4.0f, 9.0f);
  ps->start_color = eng::min_max_color(tint);
  return ps;
}

}  // namespace

void build_logo_scene() {
  eng::object* logo = eng::scene::create_object("logo");
  auto* splash = logo->add_component<game::splash_screen>();

  eng::object* quad = eng::scene::create_object("quad", logo);
  splash->quad = quad;
  splash->PS1 = sparks(logo, "sparks_gold", eng::color(1.0f, 0.78f, 0.25f), 90);
  splash->PS2 = sparks(logo, "sparks_red", eng::color(0.95f, 0.3f, 0.2f), 60);

  // Grows past full size early and settles on it: a mark that lands with a small bounce.
  splash->AC_scale.add_key(0.0f, 0.0f);
  splash->AC_scale.add_key(0.15f, 1.12f);
  splash->AC_scale.add_key(0.3f, 0.96f);
  splash->AC_scale.add_key(0.45f, 1.0f);
  splash->AC_scale.add_key(1.0f, 1.0f);
}

void register_logo_scene() { eng::scene_manager::register_scene("logo", build_logo_scene); }

}  // namespace content
