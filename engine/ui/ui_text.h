#pragma once
// A text on the interface, drawn from the same glyph atlas as text_mesh.
//
// Rich text (on unless switched off): <size=N>...</size> sets the size in canvas units, and
// <color=#rrggbb>...</color> (or #rrggbbaa) the colour; tags nest. A tag that is malformed or unknown, or
// a closing tag with nothing open, shows as written. Lines break at '\n' and, when wrapping, at the last
// space that keeps a line within the rectangle (a word longer than the line breaks where it must).
// Alignment places the block of lines in the rectangle; lines are aligned each on its own. The shadow is
// a copy of the glyphs drawn first, offset by shadow_distance in canvas units (down-right by default).
//
// Geometry is rebuilt only when the text, a setting or the rectangle's size changes.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/types.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/ui_graphic.h"

namespace eng {

class font;

class ui_text : public ui_graphic {
 public:
  const std::string& text() const { return text_; }
  void set_text(std::string t);
  // Canvas units (the em height); at least 1.
  int font_size() const { return font_size_; }
  void set_font_size(int s);
  text_anchor alignment() const { return alignment_; }
  void set_alignment(text_anchor a);
  bool wrap() const { return wrap_; }
  void set_wrap(bool on);
  float line_spacing() const { return line_spacing_; }
  void set_line_spacing(float s);
  bool rich_text() const { return rich_; }
  void set_rich_text(bool on);

  bool shadow() const { return shadow_; }
  void set_shadow(bool on);
  color shadow_color() const { return shadow_color_; }
  void set_shadow_color(color c);
  vec2 shadow_distance() const { return shadow_distance_; }
  void set_shadow_distance(vec2 d);

  // The default font unless one is set.
  const std::shared_ptr<eng::font>& font() const;
  void set_font(std::shared_ptr<eng::font> f);

  // The size the whole text wants without wrapping (width of the longest line, height of all lines).
  vec2 preferred_size() const;
  // Lines in the last build.
  int line_count() const;

  texture* main_texture() const override;
  // Run colours are baked into the vertices.
  color vertex_multiplier() const override { return color::white(); }

 protected:
  void build(std::vector<ui_vertex>& out) const override;

 private:
  struct glyph_run {
    char32_t cp;
    float size;
    color col;
  };
  struct line {
    int first, end;  // glyph range [first, end), a breaking space or newline left out
    float width;
    float size;  // the largest glyph size on it
  };
  void parse() const;
  void break_lines(float max_width, bool wrap) const;

  std::string text_;
  int font_size_ = 14;
  text_anchor alignment_ = text_anchor::upper_left;
  bool wrap_ = true;
  float line_spacing_ = 1.0f;
  bool rich_ = true;
  bool shadow_ = false;
  color shadow_color_{0, 0, 0, 0.5f};
  vec2 shadow_distance_{1, -1};
  mutable std::shared_ptr<eng::font> font_;

  // Parsed text and line scratch, reused between builds.
  mutable std::vector<glyph_run> glyphs_;
  mutable std::vector<line> lines_;
  // Parsing scratch: a counter text changes every frame and must not allocate when it does.
  mutable std::u32string decoded_;
  mutable std::vector<float> size_stack_;
  mutable std::vector<color> color_stack_;
  mutable bool parsed_ = false;
  mutable bool dirty_lines_ = false;
  mutable color parsed_color_;
};

}  // namespace eng
