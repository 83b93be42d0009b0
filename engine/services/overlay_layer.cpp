#include "engine/services/overlay_layer.h"

#include <algorithm>
#include <memory>

#include "engine/render/font.h"
#include "engine/render/render_system.h"
#include "engine/render/texture2d.h"
#include "engine/services/services.h"

namespace eng {
namespace {

// UTF-8 to code points into a reused buffer; broken bytes become U+FFFD (the font draws it as '?').
void decode(std::string_view s, std::u32string& out) {
  out.clear();
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < s.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const auto d = static_cast<unsigned char>(s[i + k]);
      ok = (d & 0xC0) == 0x80;
      cp = (cp << 6) | (d & 0x3F);
    }
    if (!ok) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
}

}  // namespace

overlay_layer& overlay_layer::instance() {
  static overlay_layer layer;
  return layer;
}

void overlay_layer::install() {
  // Both calls are idempotent; the painter is set again in case a test put its own in force meanwhile.
  render_system::add_interface_layer(&instance(), layer_order);
  overlay_draw::set_painter(&instance(), true);
}

void overlay_layer::draw_interface(quad_batch& batch) {
  // The layer stays registered for the life of the process; it draws only while it is the painter.
  if (overlay_draw::painter() != this) return;
  batch_ = &batch;
  services::draw_overlays();
  batch_ = nullptr;
}

void overlay_layer::backdrop(vec2 screen) {
  if (batch_) batch_->add_rect(nullptr, vec2(0.0f), screen, color(0.03f, 0.03f, 0.05f, 0.94f));
}

void overlay_layer::box(const overlay_rect& r, float shade) {
  const float s = std::clamp(shade, 0.0f, 1.0f);
  if (batch_) batch_->add_rect(nullptr, vec2(r.x, r.y), vec2(r.x + r.w, r.y + r.h), color(s, s, s, 1.0f));
}

float overlay_layer::text_height(const overlay_rect& r) { return std::clamp(r.h * 0.5f, 12.0f, 96.0f); }

void overlay_layer::label(const overlay_rect& r, std::string_view text) {
  if (!batch_ || text.empty()) return;
  const std::shared_ptr<font>& f = font::get_default();
  if (!f || !f->loaded() || !f->atlas()) return;
  decode(text, codepoints_);
  float scale = text_height(r) / f->bake_size();
  float width = f->measure_line(codepoints_) * scale;
  // A line too long for its box is made smaller rather than cut or spilled over the edges.
  const float room = r.w * 0.9f;
  if (width > room && width > 0) {
    scale *= room / width;
    width = room;
  }
  // Centred on the rectangle; the baseline sits so that ascent and descent are balanced around its middle.
  vec2 pen(r.x + (r.w - width) * 0.5f, r.y + r.h * 0.5f - (f->ascent() + f->descent()) * 0.5f * scale);
  glyph_quads_.clear();
  char32_t prev = 0;
  for (char32_t cp : codepoints_) {
    if (cp == U'\n') break;
    const glyph_info* g = f->glyph_or_fallback(cp);
    if (!g) continue;
    if (prev) pen.x += f->kerning(prev, cp) * scale;
    prev = cp;
    const vec2 lo = pen + g->box_min * scale, hi = pen + g->box_max * scale;
    if (hi.x > lo.x && hi.y > lo.y) {
      glyph_quads_.push_back({{lo.x, lo.y}, {g->uv_min.x, g->uv_min.y}});
      glyph_quads_.push_back({{lo.x, hi.y}, {g->uv_min.x, g->uv_max.y}});
      glyph_quads_.push_back({{hi.x, hi.y}, {g->uv_max.x, g->uv_max.y}});
      glyph_quads_.push_back({{hi.x, lo.y}, {g->uv_max.x, g->uv_min.y}});
    }
    pen.x += g->advance * scale;
  }
  if (!glyph_quads_.empty()) batch_->add(f->atlas().get(), glyph_quads_);
}

}  // namespace eng
