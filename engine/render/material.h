#pragma once
// A shader plus named property values. Renderers share materials by pointer (std::shared_ptr): a change
// to a shared material shows on everything drawn with it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/types.h"
#include "engine/render/property_sheet.h"
#include "engine/render/shader.h"

namespace eng {

class texture;

class material {
 public:
  // New at the shader's defaults (a null shader means "lit").
  explicit material(eng::shader* s);
  explicit material(std::string_view shader_name);
  // A copy: same shader, same properties.
  material(const material& other);
  material& operator=(const material&) = delete;

  // Takes the other's shader and properties in place (keeps this material's identity).
  void copy_from(const material& other);

  std::string name;
  eng::shader* shader() const { return shader_; }
  // Keeps the values set so far; properties the new shader declares read as its defaults.
  void set_shader(eng::shader* s);

  // _Color.
  eng::color color() const;
  void set_color(eng::color c);
  // _MainTex and its offset and scale.
  std::shared_ptr<eng::texture> main_texture() const;
  void set_main_texture(std::shared_ptr<eng::texture> t);
  vec2 main_texture_offset() const;
  vec2 main_texture_scale() const;
  void set_main_texture_offset(vec2 o);
  void set_main_texture_scale(vec2 s);

  // Reading a property that is neither set here nor declared by the shader gives 0 (colours: clear,
  // textures: none).
  void set_float(std::string_view name, float v);
  float get_float(std::string_view name) const;
  void set_int(std::string_view name, int v) { set_float(name, static_cast<float>(v)); }
  int get_int(std::string_view name) const { return static_cast<int>(get_float(name)); }
  void set_vector(std::string_view name, vec4 v);
  vec4 get_vector(std::string_view name) const;
  void set_color(std::string_view name, eng::color c);
  eng::color get_color(std::string_view name) const;
  void set_texture(std::string_view name, std::shared_ptr<eng::texture> t);
  std::shared_ptr<eng::texture> get_texture(std::string_view name) const;
  void set_texture_offset(std::string_view name, vec2 o);
  vec2 get_texture_offset(std::string_view name) const;
  void set_texture_scale(std::string_view name, vec2 s);
  vec2 get_texture_scale(std::string_view name) const;
  // Set here or declared by the shader.
  bool has_property(std::string_view name) const;

  // By interned id (shader::property_to_id), for code that writes every frame.
  void set_float(int id, float v);
  void set_color(int id, eng::color c);
  void set_vector(int id, vec4 v);

  // The shader's queue unless overridden; -1 puts it back to the shader's.
  int render_queue() const;
  void set_render_queue(int q) { queue_ = q; }
  bool is_transparent() const { return render_queue() >= render_queue::transparent_threshold; }

  // Only what was set on this material (not the shader defaults).
  const property_sheet& properties() const { return props_; }
  // Unique per material object (never reused), and a count of its changes.
  std::uint64_t serial() const { return serial_; }
  std::uint64_t version() const { return props_.version(); }

 private:
  const property_value* lookup(int id) const;
  eng::shader* shader_;
  property_sheet props_;
  int queue_ = -1;
  std::uint64_t serial_;
};

}  // namespace eng
