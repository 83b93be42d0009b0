/*
 * Turns a UTF-8 string into a mesh with one quad per visible glyph. Setters only store a value and
 * raise dirty_; layout waits until text_bounds or geometry asks, so several changes in a row cost
 * one rebuild. rebuild works in the font's baked units, measuring every line before it places a
 * glyph, and scales to metres as it writes the vertices.
 */
#include "engine/render/text_mesh.h"

#include <algorithm>

#include "engine/render/material.h"
#include "engine/render/texture2d.h"

namespace eng {

void text_mesh::set_text(std::string t) {
  if (t == text_) return;
  text_ = std::move(t);
  dirty_ = true;
}
void text_mesh::set_character_size(float s) {
  character_size_ = s;
  dirty_ = true;
}
void text_mesh::set_font_size(int s) {
  font_size_ = s < 0 ? 0 : s;
  dirty_ = true;
}
void text_mesh::set_anchor(text_anchor a) {
  anchor_ = a;
  dirty_ = true;
}
void text_mesh::set_alignment(text_alignment a) {
  alignment_ = a;
  dirty_ = true;
}
void text_mesh::set_line_spacing(float s) {
  line_spacing_ = s;
  dirty_ = true;
}
void text_mesh::set_color(eng::color c) {
  if (c == color_) return;
  color_ = c;
  dirty_ = true;
}

const std::shared_ptr<font>& text_mesh::font() const {
  // A null font, never set or passed to set_font, becomes the default on first use.
  if (!font_) font_ = font::get_default();
  return font_;
}

void text_mesh::set_font(std::shared_ptr<eng::font> f) {
  font_ = std::move(f);
  // The cached material samples the old font's atlas; it is made again from the new font when next
  // asked for.
  default_material_.reset();
  dirty_ = true;
}

std::shared_ptr<material> text_mesh::default_material() const {
  if (!default_material_) {
    default_material_ = std::make_shared<eng::material>("text");
    default_material_->name = "text default";
    default_material_->set_main_texture(font()->atlas());
  }
  return default_material_;
}

bounds text_mesh::text_bounds() {
  if (dirty_) rebuild();
  return mesh_.local_bounds();
}

mesh* text_mesh::geometry(const view_info&) {
  if (dirty_) rebuild();
  return mesh_.vertex_count() ? &mesh_ : nullptr;
}

void text_mesh::rebuild() {
  dirty_ = false;
  mesh_.mark_dynamic();
  const eng::font& f = *font();
  font::decode_utf8(text_, scratch_.codepoints);
  const std::u32string& s = scratch_.codepoints;
  std::vector<vec3>& v = scratch_.vertices;
  std::vector<vec3>& n = scratch_.normals;
  std::vector<vec2>& uv = scratch_.uvs;
  std::vector<eng::color>& c = scratch_.colors;
  std::vector<std::uint32_t>& idx = scratch_.indices;
  v.clear();
  n.clear();
  uv.clear();
  c.clear();
  idx.clear();
  // With character_size 0.5 and font_size 20, em is 1 m; k then converts baked units to metres.
  const float em = character_size_ * static_cast<float>(font_size_ > 0 ? font_size_ : 10) / 10.0f;
  const float k = em / f.bake_size();
  const float lh = f.line_height() * line_spacing_;
  // Line widths first, for alignment and anchoring.
  std::vector<float>& widths = scratch_.widths;
  widths.clear();
  // The <= gives an empty string and a trailing newline a line of their own: "ab\n" yields the
  // widths of "ab" and "", so line_start has an entry for each line the glyph loop reaches.
  for (std::size_t i = 0; i <= s.size();) {
    const std::size_t end = std::min(s.find(U'\n', i), s.size());
    widths.push_back(f.measure_line(std::u32string_view(s).substr(i, end - i)));
    i = end + 1;
  }
  const float wmax = widths.empty() ? 0.0f : *std::max_element(widths.begin(), widths.end());
  const float height = (f.ascent() - f.descent()) + lh * static_cast<float>(widths.size() - 1);
  // The enumerators' order matters: the column is ai % 3 and the row ai / 3. middle_right is 5, so
  // ax is -wmax and ay is height / 2, moving a block laid out downwards from its top-left corner.
  const int ai = static_cast<int>(anchor_);
  const float ax = (ai % 3 == 0) ? 0.0f : (ai % 3 == 1) ? -wmax * 0.5f : -wmax;
  const float ay = (ai / 3 == 0) ? 0.0f : (ai / 3 == 1) ? height * 0.5f : height;
  std::size_t line = 0;
  float pen_x = 0.0f;
  auto line_start = [&](std::size_t l) {
    const float w = widths[l];
    // Lines shift inside the widest one: with wmax 100 and w 60, center starts at 20 and right at
    // 40.
    return alignment_ == text_alignment::left     ? 0.0f
           : alignment_ == text_alignment::center ? (wmax - w) * 0.5f
                                                  : wmax - w;
  };
  pen_x = line_start(0);
  char32_t prev = 0;
  for (char32_t ch : s) {
    if (ch == U'\n') {
      ++line;
      pen_x = line_start(line);
      prev = 0;
      continue;
    }
    const glyph_info* g = f.glyph_or_fallback(ch);
    // A character with no glyph takes no room and leaves prev alone, so its neighbours are kerned
    // together.
    if (!g) continue;
    if (prev) pen_x += f.kerning(prev, ch);
    prev = ch;
    const float base = -f.ascent() - lh * static_cast<float>(line);
    // A glyph with an empty box, such as a space, adds no quad but still advances the pen.
    if (g->box_max.x > g->box_min.x && g->box_max.y > g->box_min.y) {
      const float x0 = (pen_x + g->box_min.x + ax) * k, x1 = (pen_x + g->box_max.x + ax) * k;
      const float y0 = (base + g->box_min.y + ay) * k, y1 = (base + g->box_max.y + ay) * k;
      const std::uint32_t b = static_cast<std::uint32_t>(v.size());
      v.insert(v.end(), {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}});
      uv.insert(uv.end(), {{g->uv_min.x, g->uv_min.y},
                           {g->uv_min.x, g->uv_max.y},
                           {g->uv_max.x, g->uv_max.y},
                           {g->uv_max.x, g->uv_min.y}});
      for (int q = 0; q < 4; ++q) {
        n.push_back({0, 0, -1});
        c.push_back(color_);
      }
      idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    pen_x += g->advance;
  }
  mesh_.clear();
  mesh_.set_vertices(v);
  mesh_.set_normals(n);
  mesh_.set_uvs(uv);
  mesh_.set_colors(c);
  mesh_.set_indices(idx);
}

}  // namespace eng
