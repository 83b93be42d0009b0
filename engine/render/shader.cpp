/*
 * Sets up the built-in shaders in one table on first use, turns property names into ids, and
 * compiles GL programs when they are asked for. Each shader carries a block of #define lines, a
 * fixed render state and default property values; the defines pick its variant out of one shared
 * source. Ids key both the global sheet and the defaults, so a name means the same property in
 * either. Programs are cached per variant, rebuilt when they are no longer current, and given up
 * after a failed build.
 */
#include "engine/render/shader.h"

#include <string>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/render/gl_device.h"
#include "engine/render/shader_program.h"
#include "engine/render/texture.h"
#include "engine/render/texture2d.h"

namespace eng {

namespace {

// The two members are inverses: names[ids[n]] == n. Ids start at 0 and follow the order in which
// names are first seen, so they hold for one run only and shouldn't be stored.
struct name_table {
  std::unordered_map<std::string, int> ids;
  std::vector<std::string> names;
};

name_table& names() {
  static name_table t;
  return t;
}

property_sheet& global_sheet() {
  static property_sheet g;
  return g;
}

}  // namespace

// The built-in shaders, made once.
struct shader_table {
  // Order matters at the front: find() falls back to the first entry, which has to stay "lit".
  std::vector<std::unique_ptr<shader>> all;

  // The defines are text placed ahead of the shader source, so each one ends in its own newline.
  // The shader constructor is private and open to this friend, which is why make_unique isn't
  // used.
  shader* add(const char* name, const char* defines, int queue, blend_mode b, bool zwrite, cull_mode c) {
    auto s = std::unique_ptr<shader>(new shader());
    s->name_ = name;
    s->defines_ = defines;
    // Keep in step with VERTEX_COLOR in the shader source.
    s->per_vertex_ =
        s->defines_.find("GRADIENT") == std::string::npos && s->defines_.find("SCROLL") == std::string::npos;
    s->queue_ = queue;
    s->blend_ = b;
    s->depth_write_ = zwrite;
    s->cull_ = c;
    auto& d = s->defaults_;
    d.set_color(shader::property_to_id("_Color"), color::white());
    d.set_color(shader::property_to_id("_TintColor"), color::white());
    d.set_texture(shader::property_to_id("_MainTex"), texture2d::white());
    all.push_back(std::move(s));
    return all.back().get();
  }

  shader_table() {
    for (const char* n : {"lit", "unlit"}) {
      shader* s = add(n, std::string(n) == "lit" ? "#define LIT\n" : "", render_queue::geometry,
                      blend_mode::opaque, true, cull_mode::back);
      s->outline_ = true;
      s->defaults_.set_float(shader::property_to_id("_Outline"), 0.0f);
      s->defaults_.set_color(shader::property_to_id("_OutlineColor"), color::black());
    }
    shader* g = add("gradient", "#define GRADIENT\n", render_queue::geometry, blend_mode::opaque, true,
                    cull_mode::back);
    g->defaults_.set_color(shader::property_to_id("_TopColor"), color::white());
    g->defaults_.set_color(shader::property_to_id("_BottomColor"), color::black());
    shader* sc = add("scrolling", "#define SCROLL\n", render_queue::geometry, blend_mode::opaque, true,
                     cull_mode::back);
    sc->defaults_.set_vector(shader::property_to_id("_offset"), vec4(0.0f));
    sc->defaults_.set_vector(shader::property_to_id("_ScrollSpeed"), vec4(0.0f));
    sc->defaults_.set_color(shader::property_to_id("_WaterBorder"), color::clear());
    sc->defaults_.set_float(shader::property_to_id("_WaterBorderWidth"), 0.1f);
    // The same scroll added over what is drawn (drifting dust, glints).
    shader* sa = add("scrolling_additive", "#define SCROLL\n#define ADDITIVE\n", render_queue::transparent,
                     blend_mode::additive, false, cull_mode::off);
    sa->defaults_.set_vector(shader::property_to_id("_offset"), vec4(0.0f));
    sa->defaults_.set_vector(shader::property_to_id("_ScrollSpeed"), vec4(0.0f));
    sa->defaults_.set_color(shader::property_to_id("_WaterBorder"), color::clear());
    sa->defaults_.set_float(shader::property_to_id("_WaterBorderWidth"), 0.1f);
    shader* gl =
        add("glowing", "#define GLOW\n", render_queue::geometry, blend_mode::opaque, true, cull_mode::back);
    gl->defaults_.set_float(shader::property_to_id("_GlowPower"), 1.0f);
    add("transparent", "", render_queue::transparent, blend_mode::alpha, false, cull_mode::off);
    add("additive", "#define ADDITIVE\n", render_queue::transparent, blend_mode::additive, false,
        cull_mode::off);
    add("text", "", render_queue::transparent, blend_mode::alpha, false, cull_mode::off);
    shader* ui = add("interface", "#define NO_FOG\n", render_queue::transparent, blend_mode::alpha, false,
                     cull_mode::off);
    ui->depth_test_ = false;
  }
};

namespace {
shader_table& table() {
  static shader_table t;
  return t;
}
}  // namespace

shader::~shader() = default;

bool shader::exists(std::string_view name) {
  for (auto& s : table().all)
    if (s->name_ == name) return true;
  return false;
}

shader* shader::find(std::string_view name) {
  for (auto& s : table().all)
    if (s->name_ == name) return s.get();
  log::warning("shader: no shader named \"" + std::string(name) + "\"; using lit");
  return table().all.front().get();
}

// Looks the name up and hands out the next id when it is new, so even a query registers it. With 3
// names known, a fourth gets id 3.
int shader::property_to_id(std::string_view name) {
  auto& t = names();
  std::string key(name);
  auto it = t.ids.find(key);
  if (it != t.ids.end()) return it->second;
  int id = static_cast<int>(t.names.size());
  t.names.push_back(key);
  t.ids.emplace(std::move(key), id);
  return id;
}

// The reference points into a vector that grows with new names, so copy the string if it has to
// outlive the next property_to_id(). An id out of range gives an empty string.
const std::string& shader::property_name(int id) {
  static const std::string none;
  auto& t = names();
  if (id < 0 || static_cast<std::size_t>(id) >= t.names.size()) return none;
  return t.names[static_cast<std::size_t>(id)];
}

void shader::set_global_float(std::string_view n, float v) { global_sheet().set_float(property_to_id(n), v); }
void shader::set_global_vector(std::string_view n, vec4 v) {
  global_sheet().set_vector(property_to_id(n), v);
}
void shader::set_global_color(std::string_view n, color c) { global_sheet().set_color(property_to_id(n), c); }
void shader::set_global_texture(std::string_view n, std::shared_ptr<texture> t) {
  global_sheet().set_texture(property_to_id(n), std::move(t));
}
float shader::get_global_float(std::string_view n) {
  const property_value* p = global_sheet().find(property_to_id(n));
  return p ? p->value.x : 0.0f;
}
vec4 shader::get_global_vector(std::string_view n) {
  const property_value* p = global_sheet().find(property_to_id(n));
  return p ? p->value : vec4(0.0f);
}
color shader::get_global_color(std::string_view n) {
  const property_value* p = global_sheet().find(property_to_id(n));
  return p ? color(p->value.x, p->value.y, p->value.z, p->value.w) : color::clear();
}
const property_sheet& shader::globals() { return global_sheet(); }
// Drops the values only. Ids stay valid, which code that keeps an id in a static relies on.
void shader::clear_globals() { global_sheet().clear(); }

// Picks one of three cached programs. flat survives only without a texture and with per-vertex
// colour: (true, true) gives the textured program, and gradient with (false, true) gives the plain
// untextured one.
shader_program* shader::program(bool textured, bool flat) {
  flat = flat && !textured && per_vertex_;
  // These are references, so the build below fills the chosen slot and its own failure flag; a
  // failed flat variant leaves the other two usable.
  std::unique_ptr<shader_program>& prog = textured ? program_ : flat ? flat_program_ : plain_program_;
  bool& failed = textured ? failed_ : flat ? flat_failed_ : plain_failed_;
  if (!gl_device::ready() || failed) return nullptr;
  if (!prog || !prog->current()) {
    prog = std::make_unique<shader_program>();
    std::string defines = textured ? defines_ : defines_ + "#define NO_TEXTURE\n";
    if (flat) defines += "#define FLAT_COLOR\n";
    if (!prog->build(textured ? name_ : name_ + (flat ? " flat" : " untextured"), defines)) {
      // The flag stays set, so a broken variant logs its error once instead of on each request.
      failed = true;
      prog.reset();
      return nullptr;
    }
  }
  return prog.get();
}

// Works as program() does, with its own slot and flag, and gives nullptr for a shader without an
// outline pass.
shader_program* shader::outline_program() {
  if (!outline_ || !gl_device::ready() || outline_failed_) return nullptr;
  if (!outline_program_ || !outline_program_->current()) {
    outline_program_ = std::make_unique<shader_program>();
    if (!outline_program_->build(name_ + " outline", defines_ + "#define OUTLINE\n")) {
      outline_failed_ = true;
      outline_program_.reset();
      return nullptr;
    }
  }
  return outline_program_.get();
}

}  // namespace eng
