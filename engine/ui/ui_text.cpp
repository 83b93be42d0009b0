/*
 * Turns a string into textured quads in three stages that share mutable buffers: parse() fills
 * glyphs_ with a code point, size and colour per glyph, break_lines() cuts them into ranges in
 * lines_, and build() places those ranges in the rectangle and emits vertices. Each stage reads
 * what the one before left, so parse() has to run before break_lines(). Setters that change the
 * runs clear parsed_ as well as marking the graphic dirty; the others only mark it.
 * preferred_size() borrows lines_ for unwrapped lines and raises dirty_lines_ so that line_count()
 * breaks them again.
 */
#include "engine/ui/ui_text.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/font.h"
#include "engine/render/texture2d.h"
#include "engine/ui/rect_transform.h"

// Sections: settings / rich-text parsing / line breaking / geometry.

namespace eng {
namespace {

int hex_digit(char32_t c) {
  if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a') + 10;
  if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A') + 10;
  return -1;
}

bool starts_with(std::u32string_view s, std::string_view p) {
  if (s.size() < p.size()) return false;
  for (std::size_t i = 0; i < p.size(); ++i)
    if (s[i] != static_cast<char32_t>(p[i])) return false;
  return true;
}

// "#rrggbb" or "#rrggbbaa".
bool parse_color(std::u32string_view v, color& out) {
  if ((v.size() != 7 && v.size() != 9) || v[0] != '#') return false;
  // Alpha starts at 255, so the six-digit form is opaque: "#ff8000" gives 255, 128, 0, 255. out is
  // written only once all digits have passed.
  int b[4] = {0, 0, 0, 255};
  for (std::size_t i = 0; i + 1 < v.size(); i += 2) {
    const int hi = hex_digit(v[i + 1]), lo = hex_digit(v[i + 2]);
    if (hi < 0 || lo < 0) return false;
    b[i / 2] = hi * 16 + lo;
  }
  out = {b[0] / 255.0f, b[1] / 255.0f, b[2] / 255.0f, b[3] / 255.0f};
  return true;
}

// A positive whole or decimal number, at most 1000.
bool parse_size(std::u32string_view v, float& out) {
  // The length cap also bounds n while it accumulates, before the range test below.
  if (v.empty() || v.size() > 8) return false;
  float n = 0, frac = 0;
  bool dot = false, digit = false;
  for (char32_t c : v) {
    if (c == '.' && !dot) {
      dot = true;
      frac = 1;
    } else if (c >= '0' && c <= '9') {
      digit = true;
      if (dot) {
        // frac is the weight of the next decimal place: "12.5" reaches n = 12, then adds 5 * 0.1.
        frac *= 0.1f;
        n += static_cast<float>(c - '0') * frac;
      } else {
        n = n * 10 + static_cast<float>(c - '0');
      }
    } else {
      return false;
    }
  }
  if (!digit || !(n > 0) || n > 1000) return false;
  out = n;
  return true;
}

}  // namespace

// ---- Settings

void ui_text::set_text(std::string t) {
  // An unchanged text returns before anything is marked, so setting the same string every frame
  // costs one comparison.
  if (t == text_) return;
  text_ = std::move(t);
  parsed_ = false;
  set_dirty();
}
void ui_text::set_font_size(int s) {
  s = std::max(1, s);
  if (s == font_size_) return;
  font_size_ = s;
  // Each run stores its own size, the base size included, so the runs have to be parsed again.
  parsed_ = false;
  set_dirty();
}
// Alignment, wrapping, spacing and shadow apply to runs already parsed, so these setters leave
// parsed_ alone.
void ui_text::set_alignment(text_anchor a) {
  alignment_ = a;
  set_dirty();
}
void ui_text::set_wrap(bool on) {
  wrap_ = on;
  set_dirty();
}
void ui_text::set_line_spacing(float s) {
  line_spacing_ = std::isfinite(s) ? s : 1.0f;
  set_dirty();
}
void ui_text::set_rich_text(bool on) {
  rich_ = on;
  parsed_ = false;
  set_dirty();
}
void ui_text::set_shadow(bool on) {
  shadow_ = on;
  set_dirty();
}
void ui_text::set_shadow_color(color c) {
  shadow_color_ = c;
  set_dirty();
}
void ui_text::set_shadow_distance(vec2 d) {
  shadow_distance_ = d;
  set_dirty();
}

const std::shared_ptr<font>& ui_text::font() const {
  if (!font_) font_ = font::get_default();
  return font_;
}
// Runs hold code points and canvas sizes but no font metrics, so they survive a font change. A
// null font brings the default back at the next font() call.
void ui_text::set_font(std::shared_ptr<eng::font> f) {
  font_ = std::move(f);
  set_dirty();
}

texture* ui_text::main_texture() const {
  const auto& f = font();
  return f ? f->atlas().get() : nullptr;
}

// ---- Rich-text parsing

void ui_text::parse() const {
  // Untagged glyphs carry color_ in their run, so a colour change also makes the parsed text
  // stale, even though no setter here clears parsed_ for it.
  if (parsed_ && parsed_color_ == color_) return;
  parsed_ = true;
  parsed_color_ = color_;
  glyphs_.clear();
  font::decode_utf8(text_, decoded_);
  const std::u32string& s = decoded_;
  // Size and colour have separate stacks, so their tags may overlap without closing in order.
  std::vector<float>& sizes = size_stack_;
  std::vector<color>& colors = color_stack_;
  sizes.clear();
  colors.clear();
  const float base = static_cast<float>(font_size_);
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (rich_ && s[i] == '<') {
      const std::size_t close = s.find('>', i + 1);
      if (close != std::u32string::npos) {
        const std::u32string_view tag(s.data() + i + 1, close - i - 1);
        bool used = true;
        float sz;
        color c;
        if (starts_with(tag, "size=") && parse_size(tag.substr(5), sz))
          sizes.push_back(sz);
        else if (tag == U"/size" && !sizes.empty())
          sizes.pop_back();
        else if (starts_with(tag, "color=") && parse_color(tag.substr(6), c))
          colors.push_back(c);
        else if (tag == U"/color" && !colors.empty())
          colors.pop_back();
        else if (tag == U"b" || tag == U"/b" || tag == U"i" || tag == U"/i")
          ;  // one weight and slant only: the emphasis tags are accepted and dropped
        else
          used = false;
        // A rejected tag emits only its '<' and scanning goes on at the next character, so a valid
        // tag inside is still found: "<x <b>" shows "<x " and drops the "<b>".
        if (used) {
          i = close;
          continue;
        }
      }
    }
    glyphs_.push_back({s[i], sizes.empty() ? base : sizes.back(), colors.empty() ? color_ : colors.back()});
  }
}

// ---- Line breaking

void ui_text::break_lines(float max_width, bool wrap) const {
  lines_.clear();
  const auto& f = font();
  const int n = static_cast<int>(glyphs_.size());
  if (!f || !f->loaded() || f->bake_size() <= 0) return;
  const float inv_bake = 1.0f / f->bake_size();
  auto advance = [&](int i, int line_start) {
    const glyph_run& g = glyphs_[static_cast<std::size_t>(i)];
    const glyph_info* gi = f->glyph_or_fallback(g.cp);
    float a = gi ? gi->advance : 0.0f;
    // The first glyph of a line has no kerning. build() follows the same rule, so the measured
    // width matches where the pen goes.
    if (i > line_start) a += f->kerning(glyphs_[static_cast<std::size_t>(i - 1)].cp, g.cp);
    // Font metrics are in units of the bake size: an advance of 16 baked at 32 becomes 7 at size
    // 14.
    return a * g.size * inv_bake;
  };
  auto push = [&](int first, int end, float width) {
    float size = 0;
    for (int k = first; k < end; ++k) size = std::max(size, glyphs_[static_cast<std::size_t>(k)].size);
    // An empty line has no glyph to measure, so it takes the size of the newline or space that
    // ended it, or the base size at the end of the text.
    if (size == 0)
      size = end < n ? glyphs_[static_cast<std::size_t>(end)].size : static_cast<float>(font_size_);
    lines_.push_back({first, end, width, size});
  };
  int start = 0, last_space = -1;
  float x = 0, width_at_space = 0;
  for (int i = 0; i < n; ++i) {
    const char32_t cp = glyphs_[static_cast<std::size_t>(i)].cp;
    if (cp == '\n') {
      push(start, i, x);
      start = i + 1;
      x = 0;
      last_space = -1;
      continue;
    }
    if (cp == ' ') {
      last_space = i;
      width_at_space = x;
    }
    const float adv = advance(i, start);
    // Spaces never start a wrap and may hang past the edge. Without i > start, a glyph wider than
    // the rectangle would push an empty line before itself.
    if (wrap && cp != ' ' && x + adv > max_width && i > start) {
      if (last_space >= start) {
        push(start, last_space, width_at_space);
        start = last_space + 1;
      } else {
        push(start, i, x);
        start = i;
      }
      last_space = -1;
      x = 0;
      for (int k = start; k < i; ++k) x += advance(k, start);
    }
    // Measured again instead of using adv, because after a wrap this glyph may be first on its
    // line and lose its kerning.
    x += advance(i, start);
  }
  push(start, n, x);
}

vec2 ui_text::preferred_size() const {
  parse();
  break_lines(std::numeric_limits<float>::max(), false);
  const auto& f = font();
  if (lines_.empty() || !f) return vec2(0);
  const float inv_bake = 1.0f / f->bake_size();
  float width = 0,
        height = f->ascent() * lines_.front().size * inv_bake - f->descent() * lines_.back().size * inv_bake;
  // The first line counts from its ascent and the last to its descent, and each further line adds
  // its own spaced line height. With ascent 24, descent -8, line height 32 and both lines at bake
  // size, two lines give 24 + 8 + 32 = 64.
  for (std::size_t k = 0; k < lines_.size(); ++k) {
    width = std::max(width, lines_[k].width);
    if (k > 0) height += f->line_height() * lines_[k].size * inv_bake * line_spacing_;
  }
  // The scratch now holds unwrapped lines: the next build lays out for the rectangle again.
  dirty_lines_ = true;
  return {width, height};
}

int ui_text::line_count() const {
  geometry();
  // Set when preferred_size() ran after the last build; its unwrapped lines would give the wrong
  // count. The glyphs are already parsed by then.
  if (dirty_lines_) break_lines(rect().cached_rect().width, wrap_);
  dirty_lines_ = false;
  return static_cast<int>(lines_.size());
}

// ---- Geometry

void ui_text::build(std::vector<ui_vertex>& out) const {
  parse();
  const ui_rect r = rect().cached_rect();
  break_lines(r.width, wrap_);
  dirty_lines_ = false;
  const auto& f = font();
  if (lines_.empty() || !f || !f->loaded()) return;
  const float inv_bake = 1.0f / f->bake_size();
  float block = f->ascent() * lines_.front().size * inv_bake - f->descent() * lines_.back().size * inv_bake;
  for (std::size_t k = 1; k < lines_.size(); ++k)
    block += f->line_height() * lines_[k].size * inv_bake * line_spacing_;

  const int a = static_cast<int>(alignment_);
  // Reads the anchor value as row * 3 + column, so this depends on the enum's order: 5 is row 1,
  // column 2, middle right.
  const int column = a % 3, row = a / 3;  // column: left, centre, right; row: upper, middle, lower
  // top is the upper edge of the block, with y pointing up. For y 0, height 100 and block 40 it is
  // 100, 70 or 40 for upper, middle and lower.
  float top = r.y + r.height;
  if (row == 1) top = r.y + (r.height + block) * 0.5f;
  if (row == 2) top = r.y + block;

  auto emit = [&](vec2 offset, const color* tint_override) {
    float baseline = top - f->ascent() * lines_.front().size * inv_bake;
    for (std::size_t k = 0; k < lines_.size(); ++k) {
      const line& ln = lines_[k];
      // Steps down by the height of the line being entered, so a line with larger glyphs gets more
      // room above it. This sum has to match the one for block.
      if (k > 0) baseline -= f->line_height() * ln.size * inv_bake * line_spacing_;
      float pen = r.x;
      if (column == 1) pen = r.x + (r.width - ln.width) * 0.5f;
      if (column == 2) pen = r.x + r.width - ln.width;
      for (int i = ln.first; i < ln.end; ++i) {
        const glyph_run& g = glyphs_[static_cast<std::size_t>(i)];
        const glyph_info* gi = f->glyph_or_fallback(g.cp);
        if (!gi) continue;
        const float s = g.size * inv_bake;
        if (i > ln.first) pen += f->kerning(glyphs_[static_cast<std::size_t>(i - 1)].cp, g.cp) * s;
        // Glyphs with an empty box, such as a space, make no quad but still move the pen.
        if (gi->box_max.x > gi->box_min.x && gi->box_max.y > gi->box_min.y) {
          const vec2 p0 = vec2(pen, baseline) + gi->box_min * s + offset;
          const vec2 p1 = vec2(pen, baseline) + gi->box_max * s + offset;
          color c = g.col;
          // The shadow keeps its own colour but takes the glyph's alpha as a factor, so faded text
          // has an equally faded shadow: 0.5 over a glyph at 0.5 gives 0.25.
          if (tint_override)
            c = color(tint_override->r, tint_override->g, tint_override->b, tint_override->a * g.col.a);
          // Four vertices per glyph, going round the box from its minimum corner, with the texture
          // coordinates in step.
          out.push_back({{p0.x, p0.y}, {gi->uv_min.x, gi->uv_min.y}, c});
          out.push_back({{p0.x, p1.y}, {gi->uv_min.x, gi->uv_max.y}, c});
          out.push_back({{p1.x, p1.y}, {gi->uv_max.x, gi->uv_max.y}, c});
          out.push_back({{p1.x, p0.y}, {gi->uv_max.x, gi->uv_min.y}, c});
        }
        pen += gi->advance * s;
      }
    }
  };
  if (shadow_) emit(shadow_distance_, &shadow_color_);
  emit(vec2(0), nullptr);
}

}  // namespace eng
