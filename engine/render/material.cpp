/*
 * Reads a material's properties through two layers: its own sheet first, then the shader's
 * defaults. Setters write to the own sheet alone, so materials that share a shader do not disturb
 * each other. Access by name interns the name on each call, while the id overloads go straight to
 * the sheet. The sheet's version stands for the whole material, so a change of shader marks it by
 * hand with touch().
 */
#include "engine/render/material.h"

#include "engine/render/texture.h"

namespace eng {
namespace {

// Counts from 1, so 0 is not the serial of a material.
std::uint64_t next_serial() {
  static std::uint64_t n = 0;
  return ++n;
}

int id_of(std::string_view n) { return shader::property_to_id(n); }

const int k_color = shader::property_to_id("_Color");
const int k_main_tex = shader::property_to_id("_MainTex");

}  // namespace

// Falls back to "lit" because lookup() and render_queue() use shader_ without a null check. The
// constructor that takes a name passes through here and gets the same fallback.
material::material(eng::shader* s) : shader_(s ? s : shader::find("lit")), serial_(next_serial()) {}

material::material(std::string_view shader_name) : material(shader::find(shader_name)) {}

// The copy takes a fresh serial, so a cache keyed by serial can tell it from its source although
// the contents are equal.
material::material(const material& o)
    : name(o.name), shader_(o.shader_), props_(o.props_), queue_(o.queue_), serial_(next_serial()) {}

void material::copy_from(const material& o) {
  if (&o == this) return;
  name = o.name;
  shader_ = o.shader_;
  props_ = o.props_;
  queue_ = o.queue_;
  // The serial stays the same, so the version has to show that the contents changed.
  props_.touch();
}

void material::set_shader(eng::shader* s) {
  shader_ = s ? s : shader::find("lit");
  props_.touch();
}

// An entry on the material hides the shader's whole entry, texture, offset and scale included; the
// two are not mixed field by field.
const property_value* material::lookup(int id) const {
  if (const property_value* p = props_.find(id)) return p;
  return shader_->defaults().find(id);
}

eng::color material::color() const { return get_color("_Color"); }
void material::set_color(eng::color c) { props_.set_color(k_color, c); }

std::shared_ptr<eng::texture> material::main_texture() const { return get_texture("_MainTex"); }
void material::set_main_texture(std::shared_ptr<eng::texture> t) {
  props_.set_texture(k_main_tex, std::move(t));
}
vec2 material::main_texture_offset() const { return get_texture_offset("_MainTex"); }
vec2 material::main_texture_scale() const { return get_texture_scale("_MainTex"); }
void material::set_main_texture_offset(vec2 o) { set_texture_offset("_MainTex", o); }
void material::set_main_texture_scale(vec2 s) { set_texture_scale("_MainTex", s); }

void material::set_float(std::string_view n, float v) { props_.set_float(id_of(n), v); }
float material::get_float(std::string_view n) const {
  const property_value* p = lookup(id_of(n));
  // Reads the first of four components, so a vector of (3, 5, 0, 0) reads as 3.
  return p ? p->value.x : 0.0f;
}
void material::set_vector(std::string_view n, vec4 v) { props_.set_vector(id_of(n), v); }
vec4 material::get_vector(std::string_view n) const {
  const property_value* p = lookup(id_of(n));
  return p ? p->value : vec4(0.0f);
}
void material::set_color(std::string_view n, eng::color c) { props_.set_color(id_of(n), c); }
eng::color material::get_color(std::string_view n) const {
  const property_value* p = lookup(id_of(n));
  if (!p) return eng::color::clear();
  return {p->value.x, p->value.y, p->value.z, p->value.w};
}

void material::set_texture(std::string_view n, std::shared_ptr<eng::texture> t) {
  props_.set_texture(id_of(n), std::move(t));
}
std::shared_ptr<eng::texture> material::get_texture(std::string_view n) const {
  const property_value* p = lookup(id_of(n));
  return p ? p->tex : nullptr;
}
void material::set_texture_offset(std::string_view n, vec2 o) {
  int id = id_of(n);
  // Keep the texture a copy-on-write slot would otherwise lose.
  if (!props_.has(id))
    if (const property_value* d = shader_->defaults().find(id)) props_.set_texture(id, d->tex);
  props_.set_texture_offset(id, o);
}
vec2 material::get_texture_offset(std::string_view n) const {
  const property_value* p = lookup(id_of(n));
  return p ? p->offset : vec2(0.0f);
}
void material::set_texture_scale(std::string_view n, vec2 s) {
  int id = id_of(n);
  // Setting only the scale makes an own entry, which hides the default's texture from lookup(), so
  // that texture is carried over first.
  if (!props_.has(id))
    if (const property_value* d = shader_->defaults().find(id)) props_.set_texture(id, d->tex);
  props_.set_texture_scale(id, s);
}
vec2 material::get_texture_scale(std::string_view n) const {
  const property_value* p = lookup(id_of(n));
  // 1 is the neutral factor for a scale, where an offset falls back to 0.
  return p ? p->scale : vec2(1.0f);
}

bool material::has_property(std::string_view n) const { return lookup(id_of(n)) != nullptr; }

void material::set_float(int id, float v) { props_.set_float(id, v); }
void material::set_color(int id, eng::color c) { props_.set_color(id, c); }
void material::set_vector(int id, vec4 v) { props_.set_vector(id, v); }

// Any negative queue_ means no override; 0 is a real queue and is returned as set.
int material::render_queue() const { return queue_ >= 0 ? queue_ : shader_->render_queue(); }

}  // namespace eng
