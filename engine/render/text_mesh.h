#pragma once
// 3D text: a string laid out in its object's xy plane (x right, y up), readable from a camera that looks
// along the object's forward. The em height in metres is character_size * font_size / 10 (font_size 0
// counts as 10, so character_size 1 gives 1 m letters). Lines break at '\n'. Drawn with the shared "text"
// material (the font atlas) unless one is set; `color` multiplies every glyph. The mesh is rebuilt only
// when text or layout changes.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/font.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace eng {

enum class text_anchor {
  upper_left,
  upper_center,
  upper_right,
  middle_left,
  middle_center,
  middle_right,
  lower_left,
  lower_center,
  lower_right
};
enum class text_alignment { left, center, right };

class text_mesh : public renderer {
 public:
  const std::string& text() const { return text_; }
  void set_text(std::string t);
  float character_size() const { return character_size_; }
  void set_character_size(float s);
  int font_size() const { return font_size_; }
  void set_font_size(int s);
  text_anchor anchor() const { return anchor_; }
  void set_anchor(text_anchor a);
  text_alignment alignment() const { return alignment_; }
  void set_alignment(text_alignment a);
  float line_spacing() const { return line_spacing_; }
  void set_line_spacing(float s);
  eng::color color() const { return color_; }
  void set_color(eng::color c);
  const std::shared_ptr<eng::font>& font() const;
  void set_font(std::shared_ptr<eng::font> f);

  // Local box of the laid-out text (metres).
  eng::bounds text_bounds();

  eng::mesh* geometry(const view_info& view) override;
  std::shared_ptr<eng::material> default_material() const override;

 private:
  void rebuild();
  std::string text_;
  float character_size_ = 1.0f;
  int font_size_ = 0;
  text_anchor anchor_ = text_anchor::middle_center;
  text_alignment alignment_ = text_alignment::left;
  float line_spacing_ = 1.0f;
  eng::color color_ = eng::color::white();
  mutable std::shared_ptr<eng::font> font_;
  eng::mesh mesh_{"text"};
  // Layout scratch, kept so a text changed every frame (a counter) allocates nothing once grown.
  struct scratch {
    std::u32string codepoints;
    std::vector<float> widths;
    std::vector<vec3> vertices, normals;
    std::vector<vec2> uvs;
    std::vector<eng::color> colors;
    std::vector<std::uint32_t> indices;
  } scratch_;
  mutable std::shared_ptr<eng::material> default_material_;
  bool dirty_ = true;
};

}  // namespace eng
