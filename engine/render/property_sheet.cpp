#include "engine/render/property_sheet.h"

#include "engine/render/texture.h"

namespace eng {
namespace {

std::uint64_t next_version() {
  static std::uint64_t v = 0;
  return ++v;
}

}  // namespace

void property_sheet::touch() { version_ = next_version(); }

const property_value* property_sheet::find(int id) const {
  for (const auto& p : values_)
    if (p.id == id) return &p;
  return nullptr;
}

property_value& property_sheet::slot(int id, property_type t) {
  touch();
  for (auto& p : values_)
    if (p.id == id) {
      p.type = t;
      return p;
    }
  values_.push_back({});
  values_.back().id = id;
  values_.back().type = t;
  return values_.back();
}

void property_sheet::set_float(int id, float v) {
  slot(id, property_type::float_value).value = vec4(v, 0, 0, 0);
}
void property_sheet::set_vector(int id, vec4 v) { slot(id, property_type::vector).value = v; }
void property_sheet::set_color(int id, color c) { slot(id, property_type::color).value = c.to_vec4(); }
void property_sheet::set_texture(int id, std::shared_ptr<eng::texture> t) {
  slot(id, property_type::texture).tex = std::move(t);
}
void property_sheet::set_texture_offset(int id, vec2 o) { slot(id, property_type::texture).offset = o; }
void property_sheet::set_texture_scale(int id, vec2 s) { slot(id, property_type::texture).scale = s; }

void property_sheet::clear() {
  values_.clear();
  touch();
}

}  // namespace eng
