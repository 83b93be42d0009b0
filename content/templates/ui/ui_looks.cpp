#include "content/templates/ui/ui_looks.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <tuple>

#include "engine/render/font.h"
#include "engine/render/texture2d.h"

namespace content {
namespace {

using eng::color;

color mix(color a, color b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}

// Signed distance from a point to a rounded rectangle centred at the origin (negative inside).
float rounded_distance(float x, float y, float hw, float hh, float r) {
  const float qx = std::fabs(x) - (hw - r);
  const float qy = std::fabs(y) - (hh - r);
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

float coverage(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

// Paints a panel's pixels into a texture of its size.
void paint_panel(eng::texture2d& tex, const panel_look& l) {
  const float w = static_cast<float>(l.width), h = static_cast<float>(l.height);
  const float lip = static_cast<float>(l.lip);
  const float r = static_cast<float>(l.radius);
  const float rim = static_cast<float>(l.rim_width);
  const float face_h = (h - lip) * 0.5f;
  const color lip_color = mix(l.bottom, color(0, 0, 0, 1), 0.45f);
  const color under = mix(lip_color, l.rim, rim > 0 ? 0.6f : 0.0f);
  // One pixel of the look; *inside says the pixel is the plain face, which every pixel nearer the middle
  // column of its row is too.
  auto pixel = [&](int x, int y, const color& face, bool* inside) {
    const float px = static_cast<float>(x) + 0.5f - w * 0.5f;
    // The face sits on top of the lip: the face's box is the texture less the lip at the bottom.
    const float fy = static_cast<float>(y) + 0.5f - (h + lip) * 0.5f;
    const float d_face = rounded_distance(px, fy, w * 0.5f, face_h, r);
    const float rim_t = 0.5f + d_face + rim;
    color c = face;
    if (rim > 0) c = mix(face, l.rim, rim_t);
    const float a = coverage(d_face);
    *inside = a >= 1 && (rim <= 0 || rim_t <= 0);
    color out = color(c.r, c.g, c.b, c.a * a);
    if (lip > 0 && a < 1) {
      const float ly = static_cast<float>(y) + 0.5f - (h - lip) * 0.5f;
      const float la = coverage(rounded_distance(px, ly, w * 0.5f, face_h, r));
      // Face over lip.
      const float oa = out.a + la * under.a * (1 - out.a);
      if (oa > 0)
        out = color((out.r * out.a + under.r * la * under.a * (1 - out.a)) / oa,
                    (out.g * out.a + under.g * la * under.a * (1 - out.a)) / oa,
                    (out.b * out.a + under.b * la * under.a * (1 - out.a)) / oa, oa);
    }
    return out;
  };
  // A row is symmetric about its middle, and from its rim inwards it is one colour, as it is across the
  // columns that meet the rounded box only through its top and bottom (farther from the sides than the
  // face's half height): so each row paints its two ends pixel by pixel and fills the span between with
  // one colour. The work follows the outline, not the area, and the menus' big panels cost little.
  const float band = w * 0.5f - r - face_h;
  const int band_lo = band > 1 ? static_cast<int>(std::ceil(w * 0.5f - band)) : l.width;
  for (int y = 0; y < l.height; ++y) {
    // Vertical position on the face: 0 at its bottom, 1 at its top.
    const float fy = static_cast<float>(y) + 0.5f - (h + lip) * 0.5f;
    const float t = std::clamp((fy + face_h) / (2 * face_h), 0.0f, 1.0f);
    color face = mix(l.bottom, l.top, t);
    if (l.gloss && t > 0.55f) face = mix(face, color(1, 1, 1, face.a), 0.18f * (t - 0.55f) / 0.45f + 0.08f);
    for (int x = 0; 2 * x < l.width; ++x) {
      bool inside = false;
      const color out = pixel(x, y, face, &inside);
      const int mirror = l.width - 1 - x;
      if (inside || x >= band_lo) {
        tex.fill_span(x, mirror, y, out);
        break;
      }
      tex.set_pixel(x, y, out);
      tex.set_pixel(mirror, y, out);
    }
  }
}

}  // namespace

std::shared_ptr<eng::texture2d> panel_texture(const panel_look& l) {
  using key_t = std::tuple<int, int, int, unsigned, unsigned, unsigned, int, int, bool>;
  auto pack = [](color c) {
    auto b = [](float v) { return static_cast<unsigned>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return b(c.r) << 24 | b(c.g) << 16 | b(c.b) << 8 | b(c.a);
  };
  static std::map<key_t, std::shared_ptr<eng::texture2d>> made;
  const key_t key{l.width,     l.height,       l.radius,    pack(l.top) ^ pack(l.bottom) * 31u,
                  pack(l.rim), pack(l.bottom), l.rim_width, l.lip,
                  l.gloss};
  if (auto it = made.find(key); it != made.end()) return it->second;

  // Painted when first drawn: most panels sit on screens a run may never open.
  auto tex = std::make_shared<eng::texture2d>(1, 1);
  tex->paint_when_needed(l.width, l.height, [l](eng::texture2d& t) { paint_panel(t, l); });
  made[key] = tex;
  return tex;
}

std::shared_ptr<eng::texture2d> disc_texture(int size, color fill, color rim, int rim_width) {
  // Painted when first drawn, as the panels are.
  auto tex = std::make_shared<eng::texture2d>(1, 1);
  tex->paint_when_needed(size, size, [size, fill, rim, rim_width](eng::texture2d& t) {
    const float c = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const float dx = static_cast<float>(x) + 0.5f - c, dy = static_cast<float>(y) + 0.5f - c;
        const float d = std::sqrt(dx * dx + dy * dy) - c + 1;
        const float inner = d + static_cast<float>(rim_width);
        color col = mix(fill, rim, 0.5f + inner);
        const float shade = 0.85f + 0.15f * std::clamp(dy / c, -1.0f, 1.0f);
        col = color(col.r * shade, col.g * shade, col.b * shade, col.a * coverage(d));
        t.set_pixel(x, y, col);
      }
  });
  return tex;
}

std::shared_ptr<eng::texture2d> band_texture(color c) {
  auto tex = std::make_shared<eng::texture2d>(4, 64);
  for (int y = 0; y < 64; ++y) {
    const float t = (static_cast<float>(y) + 0.5f) / 64.0f;
    const float a = std::clamp(std::min(t, 1 - t) * 5.0f, 0.0f, 1.0f);
    for (int x = 0; x < 4; ++x) tex->set_pixel(x, y, color(c.r, c.g, c.b, c.a * a));
  }
  tex->apply();
  return tex;
}

std::shared_ptr<eng::font> bold_font() {
  static std::shared_ptr<eng::font> f = [] {
    const std::shared_ptr<eng::font>& regular = eng::font::get_default();
    if (regular && regular->loaded()) {
      const std::filesystem::path bold =
          std::filesystem::path(regular->path()).parent_path() / "DejaVuSans-Bold.ttf";
      std::error_code ec;
      if (std::filesystem::exists(bold, ec)) {
        auto b = std::make_shared<eng::font>(bold.string(), 64.0f);
        if (b->loaded()) return b;
      }
    }
    return regular;
  }();
  return f;
}

}  // namespace content
