/*
 * Holds the scene's lighting and fog in one process-wide state, built on first use, so the static
 * accessors work at any time, static initialisation included. Setters store values as given,
 * except the sun direction, which is normalised. A reset assigns a newly built state, so the
 * member initialisers are the one place that defines the defaults.
 */
#include "engine/render/render_settings.h"

#include "engine/core/mathf.h"

namespace eng {
namespace {

struct settings_state {
  color ambient{0.4f, 0.4f, 0.4f, 1.0f};
  vec3 sun_dir = mathf::normalized(vec3(0.3f, -1.0f, 0.5f));
  color sun{0.8f, 0.8f, 0.8f, 1.0f};
  bool fog = false;
  color fog_color{0.5f, 0.5f, 0.5f, 1.0f};
  float fog_start = 0.0f, fog_end = 300.0f;
};

settings_state& st() {
  static settings_state s;
  return s;
}

}  // namespace

color render_settings::ambient_light() { return st().ambient; }
void render_settings::set_ambient_light(color c) { st().ambient = c; }
vec3 render_settings::sun_direction() { return st().sun_dir; }
void render_settings::set_sun_direction(vec3 d) {
  vec3 n = mathf::normalized(d);
  // A zero or NaN vector fails the > 0 test and becomes straight down, so (0, 0, 0) is stored as
  // (0, -1, 0).
  st().sun_dir = glm::dot(n, n) > 0 ? n : vec3(0, -1, 0);
}
color render_settings::sun_color() { return st().sun; }
void render_settings::set_sun_color(color c) { st().sun = c; }
bool render_settings::fog() { return st().fog; }
void render_settings::set_fog(bool on) { st().fog = on; }
color render_settings::fog_color() { return st().fog_color; }
void render_settings::set_fog_color(color c) { st().fog_color = c; }
float render_settings::fog_start() { return st().fog_start; }
float render_settings::fog_end() { return st().fog_end; }
void render_settings::set_fog_range(float start, float end) {
  st().fog_start = start;
  st().fog_end = end;
}
void render_settings::reset() { st() = settings_state{}; }

}  // namespace eng
