#pragma once
// Named values a shader reads: floats, vectors, colours (unclamped) and textures with offset and scale.
// Names are interned once (shader::property_to_id) so a draw looks values up by integer.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/types.h"

namespace eng {

class texture;

enum class property_type { float_value, vector, color, texture };

struct property_value {
  int id = -1;
  property_type type = property_type::float_value;
  vec4 value{0.0f};  // a float lives in x
  std::shared_ptr<eng::texture> tex;
  vec2 offset{0.0f};
  vec2 scale{1.0f};
};

class property_sheet {
 public:
  const property_value* find(int id) const;
  bool has(int id) const { return find(id) != nullptr; }
  void set_float(int id, float v);
  void set_vector(int id, vec4 v);
  void set_color(int id, color c);
  void set_texture(int id, std::shared_ptr<eng::texture> t);
  void set_texture_offset(int id, vec2 o);
  void set_texture_scale(int id, vec2 s);
  void clear();
  const std::vector<property_value>& values() const { return values_; }
  // Changes with every change, to a value no sheet has had before.
  std::uint64_t version() const { return version_; }
  void touch();

 private:
  property_value& slot(int id, property_type t);
  std::vector<property_value> values_;
  std::uint64_t version_ = 0;
};

}  // namespace eng
