#pragma once
// A TrueType font baked once into a glyph atlas (stb_truetype): Basic Latin, Latin-1, Latin Extended-A,
// Cyrillic and a few punctuation marks. The interface texts and text_mesh share it.
//
// Metrics are in atlas pixels at bake_size() (ascent to descent, the height the atlas was made for); scale by
// wanted_size / bake_size(). Glyph boxes are relative to the pen on the baseline, y up.
// The atlas is an RGBA texture, white with the coverage in alpha, so any alpha-blended shader draws it.
//
// The default font is DejaVu Sans: the path set with set_default_path, else $BRAK_FONT, else the usual
// system folders. When none loads, the font is empty (every text draws nothing) and says so once.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/types.h"

namespace eng {

class texture2d;

struct glyph_info {
  vec2 uv_min{0.0f}, uv_max{0.0f};    // in the atlas (v up)
  vec2 box_min{0.0f}, box_max{0.0f};  // pixels from the pen, y up
  float advance = 0.0f;
};

class font {
 public:
  // Loads and bakes; bake_size in pixels. Check loaded() after.
  font(const std::string& path, float bake_size = 48.0f);
  ~font();

  static std::shared_ptr<font> get_default();
  static void set_default_path(std::string path);

  bool loaded() const { return loaded_; }
  const std::string& path() const { return path_; }
  float bake_size() const { return bake_size_; }
  float ascent() const { return ascent_; }
  float descent() const { return descent_; }  // negative: below the baseline
  float line_height() const { return line_height_; }
  // nullptr when the font lacks it; callers fall back to '?'.
  const glyph_info* find_glyph(char32_t cp) const;
  // find_glyph, else '?', else nullptr (empty font).
  const glyph_info* glyph_or_fallback(char32_t cp) const;
  float kerning(char32_t a, char32_t b) const;
  int glyph_count() const { return static_cast<int>(glyphs_.size()); }
  const std::shared_ptr<texture2d>& atlas() const { return atlas_; }
  int atlas_size() const { return atlas_size_; }

  // Width of one line at bake size (stops at a newline).
  float measure_line(std::u32string_view text) const;
  // UTF-8 to code points; malformed bytes become U+FFFD (drawn as '?').
  static std::u32string decode_utf8(std::string_view s);
  // The same into `out`, reusing its storage (texts rebuilt every frame).
  static void decode_utf8(std::string_view s, std::u32string& out);

 private:
  std::string path_;
  float bake_size_;
  float ascent_ = 0, descent_ = 0, line_height_ = 0;
  bool loaded_ = false;
  int atlas_size_ = 0;
  std::unordered_map<char32_t, glyph_info> glyphs_;
  std::vector<unsigned char> ttf_;
  struct info_holder;
  std::unique_ptr<info_holder> info_;
  std::shared_ptr<texture2d> atlas_;
};

}  // namespace eng
