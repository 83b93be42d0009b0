#pragma once
// A compiled GL program for one shader variant and the map from its uniforms to named properties.
// Internal to engine/render.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/types.h"

namespace eng {

class material;
class shader;
class texture;

// What a camera pass hands every program: the view, the scene light, fog and the clock.
struct view_uniforms {
  mat4 view{1.0f};  // world to GL eye space (z already turned around)
  mat4 proj{1.0f};
  vec3 light_dir{0.0f, 1.0f, 0.0f};  // towards the light
  vec3 light_color{0.0f};
  vec3 ambient{0.0f};
  vec2 fog{0.0f};  // start, end; end <= start means no fog
  vec4 fog_color{0.0f};
  float time = 0;
  std::uint64_t serial = 0;  // changes whenever any of the above does
};

class shader_program {
 public:
  shader_program() = default;
  shader_program(const shader_program&) = delete;
  shader_program& operator=(const shader_program&) = delete;
  ~shader_program();

  // Compiles and links; logs the driver's message and returns false on failure.
  bool build(const std::string& name, const std::string& defines);
  unsigned id() const { return id_; }
  // Built under the live context.
  bool current() const;

  // Makes the program current and uploads the view values when they changed since it last saw them.
  void use(const view_uniforms& v);
  // Values of m (else the globals, else the shader's defaults), with its textures bound.
  // main_texture, when given, stands in for _MainTex (2D batches draw many textures with one material).
  void apply_material(const shader& s, const material* m, texture* main_texture = nullptr);
  // Whether a draw of m (or of main_texture in its place) samples a texture other than the white one;
  // when not, the shader's untextured variant draws the same pixels without a texture fetch.
  static bool samples_texture(const shader& s, const material* m, const texture* main_texture = nullptr);

 private:
  struct binding {
    int location;
    unsigned gl_type;
    int prop_id;  // the property read
    bool st;      // a texture's offset/scale (NAME_ST)
    int unit;     // samplers
  };
  unsigned id_ = 0;
  std::uint32_t gen_ = 0;
  std::vector<binding> bindings_;
  int u_view_ = -1, u_proj_ = -1, u_light_dir_ = -1, u_light_color_ = -1, u_ambient_ = -1, u_fog_ = -1,
      u_fog_color_ = -1, u_time_ = -1;
  std::uint64_t view_serial_ = 0;
  // The last values uploaded, to skip a material drawn again.
  std::uint64_t last_material_ = 0, last_material_version_ = 0, last_globals_version_ = 0;
  texture* last_main_ = nullptr;
};

}  // namespace eng
