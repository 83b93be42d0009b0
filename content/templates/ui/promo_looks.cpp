/*
 * Draws pictures texel by texel, with y growing upwards, and keeps the finished textures in
 * function-local statics so that callers share them. The four layer painters build their pictures
 * back to front with mix, blend and disc, and promo_layer_texture wraps them so that each runs
 * only when its texture is needed. The icons and the heroism fill are painted at once, on the
 * first call that asks for them, and end with apply.
 */
#include "content/templates/ui/promo_looks.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/types.h"
#include "engine/render/texture2d.h"

namespace content {
namespace {

using eng::color;

color mix(color a, color b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}

// Over what is already there (straight alpha).
void blend(eng::texture2d& t, int x, int y, color c) {
  const color d = t.get_pixel(x, y);
  const float a = c.a + d.a * (1 - c.a);
  // Both source and target are fully transparent here, and the division by a below would be by
  // zero.
  if (a <= 0) return;
  // Dividing by the resulting alpha keeps the colour straight: white at 0.5 over an empty texel
  // stays white at alpha 0.5 instead of turning grey.
  const auto ch = [&](float s, float dd) { return (s * c.a + dd * d.a * (1 - c.a)) / a; };
  t.set_pixel(x, y, color(ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), a));
}

// A soft-edged disc (in texels), blended over.
void disc(eng::texture2d& t, float cx, float cy, float r, color c, float soft = 1.5f) {
  const int x0 = static_cast<int>(cx - r - soft), x1 = static_cast<int>(cx + r + soft);
  const int y0 = static_cast<int>(cy - r - soft), y1 = static_cast<int>(cy + r + soft);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
      // The edge is centred on r: alpha is 1 up to r - soft / 2, 0.5 at r and 0 from r + soft / 2,
      // so a larger soft blurs the rim without moving it.
      const float a = std::clamp((r - d) / soft + 0.5f, 0.0f, 1.0f);
      if (a > 0) blend(t, x, y, color(c.r, c.g, c.b, c.a * a));
    }
}

// The layer painters and paint_when_needed must use the same size, because promo_layer_texture
// copies the raw pixels straight across.
constexpr int W = 420, H = 210;

std::shared_ptr<eng::texture2d> sky() {
  auto t = std::make_shared<eng::texture2d>(W, H);
  const color low = color::hex(0xffb36b), high = color::hex(0x3a4fa8);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) t->set_pixel(x, y, mix(low, high, static_cast<float>(y) / H));
  // The wide, soft halo goes down first and the smaller, whiter core over it; swapped, the halo
  // would cover the core.
  disc(*t, W * 0.72f, H * 0.42f, 34, color::hex(0xfff1b0), 6);
  disc(*t, W * 0.72f, H * 0.42f, 26, color::hex(0xffffff, 0.9f), 3);
  return t;
}

std::shared_ptr<eng::texture2d> isles() {
  auto t = std::make_shared<eng::texture2d>(W, H);
  // Two rows of floating isles: flat tops, hanging rock under them.
  struct isle {
    // The position is a fraction of the picture, but w is the half width in texels and scales the
    // height too.
    float x, y, w;
    color top, rock;
  };
  const std::array<isle, 5> row{{{0.12f, 0.38f, 46, color::hex(0x5a8f5a), color::hex(0x6b5a7a)},
                                 {0.34f, 0.55f, 30, color::hex(0x6fa86a), color::hex(0x7a6a8a)},
                                 {0.55f, 0.3f, 56, color::hex(0x4f8552), color::hex(0x5d4e6e)},
                                 {0.82f, 0.5f, 38, color::hex(0x66a064), color::hex(0x746482)},
                                 {0.95f, 0.25f, 26, color::hex(0x5a8f5a), color::hex(0x6b5a7a)}}};
  for (const isle& i : row) {
    const float cx = i.x * W, cy = i.y * H;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const float dx = (static_cast<float>(x) - cx) / i.w;
        const float dy = (static_cast<float>(y) - cy) / i.w;
        // Rock: a downward point under the top.
        if (dy < 0 && dy > -1.1f && std::abs(dx) < 1 + dy * 0.9f) blend(*t, x, y, i.rock);
        // The top is a slab 0.18 w thick that overhangs the rock slightly: for w = 46 it is about
        // 8 texels high and reaches 48 to each side.
        if (dy >= 0 && dy < 0.18f && std::abs(dx) < 1.05f) blend(*t, x, y, i.top);
      }
  }
  return t;
}

std::shared_ptr<eng::texture2d> balloon() {
  auto t = std::make_shared<eng::texture2d>(W, H);
  const float cx = W * 0.4f, cy = H * 0.62f;
  disc(*t, cx, cy, 44, color::hex(0xe0413a));
  // Gores: lighter stripes across the envelope.
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const float dx = static_cast<float>(x) - cx, dy = static_cast<float>(y) - cy;
      // Using the distance from the middle column makes the stripes symmetric. As 200 leaves 2
      // over a multiple of 22, they cover distances of about 5.5 to 12.5 and 27.5 to 34.5; the
      // limit of 42 leaves a plain red edge on the disc of 44.
      if (dx * dx + dy * dy < 42 * 42 && std::abs(std::fmod(std::abs(dx) + 200, 22.0f) - 11) < 3.5f)
        blend(*t, x, y, color::hex(0xffc83d, 0.85f));
    }
  disc(*t, cx - 14, cy + 16, 12, color(1, 1, 1, 0.35f), 6);
  // Ropes and the basket with its cargo.
  for (int y = static_cast<int>(cy - 70); y < static_cast<int>(cy - 40); ++y) {
    // k runs from about 0 at the envelope to 1 at the basket, drawing the ropes in from 26 texels
    // off the middle to 10, inside the basket's half width of 12.
    const float k = (cy - 40 - static_cast<float>(y)) / 30;
    blend(*t, static_cast<int>(cx - 26 + 16 * k), y, color::hex(0x3a2a1a));
    blend(*t, static_cast<int>(cx + 26 - 16 * k), y, color::hex(0x3a2a1a));
  }
  for (int y = static_cast<int>(cy - 88); y < static_cast<int>(cy - 70); ++y)
    for (int x = static_cast<int>(cx - 12); x < static_cast<int>(cx + 12); ++x)
      blend(*t, x, y, color::hex(0x8a5a2a));
  return t;
}

std::shared_ptr<eng::texture2d> near_clouds() {
  auto t = std::make_shared<eng::texture2d>(W, H);
  // Each puff is a centre as fractions of the picture and a radius in texels. Centres on or past
  // an edge show only a part of their disc.
  const std::array<std::array<float, 3>, 9> puffs{{{0.05f, 0.08f, 40},
                                                   {0.18f, 0.02f, 46},
                                                   {0.3f, 0.1f, 30},
                                                   {0.62f, 0.04f, 42},
                                                   {0.76f, 0.12f, 34},
                                                   {0.9f, 0.03f, 48},
                                                   {1.0f, 0.14f, 30},
                                                   {0.45f, -0.04f, 36},
                                                   {0.0f, 0.92f, 26}}};
  for (const auto& p : puffs) disc(*t, p[0] * W, p[1] * H, p[2], color(1, 1, 1, 0.92f), 4);
  return t;
}

}  // namespace

std::shared_ptr<eng::texture2d> promo_layer_texture(int layer) {
  // Painted when the promotion screen first shows, not at the scene's start.
  static const std::array<std::shared_ptr<eng::texture2d>, 4> layers = [] {
    using maker = std::shared_ptr<eng::texture2d> (*)();
    const maker makers[4] = {sky, isles, balloon, near_clouds};
    std::array<std::shared_ptr<eng::texture2d>, 4> l;
    for (std::size_t i = 0; i < l.size(); ++i) {
      l[i] = std::make_shared<eng::texture2d>(1, 1);
      // The 1 x 1 texture stands in until it is needed. The painter then fills a temporary
      // texture, and only its pixels are taken over, so the pointer already handed out stays
      // valid.
      l[i]->paint_when_needed(W, H,
                              [make = makers[i]](eng::texture2d& t) { t.set_raw_data(make()->raw_data()); });
    }
    return l;
  }();
  // Out-of-range layers fall to the nearest one: -1 gives the sky, 7 the near clouds.
  return layers[static_cast<std::size_t>(std::clamp(layer, 0, 3))];
}

std::shared_ptr<eng::texture2d> promo_icon_texture(int variant) {
  static const std::array<std::shared_ptr<eng::texture2d>, 2> icons = [] {
    std::array<std::shared_ptr<eng::texture2d>, 2> out;
    for (int v = 0; v < 2; ++v) {
      constexpr int S = 160;
      auto t = std::make_shared<eng::texture2d>(S, S);
      const color low = v == 0 ? color::hex(0x9fd8ff) : color::hex(0xffa36b);
      const color high = v == 0 ? color::hex(0x2f8fe0) : color::hex(0x4a3a8a);
      for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
          const float d =
              std::hypot(static_cast<float>(x) + 0.5f - S / 2.0f, static_cast<float>(y) + 0.5f - S / 2.0f);
          // Alpha falls from 1 to 0 between 76.5 and 77.5 texels from the middle, which keeps the
          // round edge clear of the texture's border. Texels beyond are skipped.
          const float a = std::clamp(S / 2.0f - 3 - d + 0.5f, 0.0f, 1.0f);
          if (a <= 0) continue;
          // The dark ring starts 70 texels out; inside it the gradient runs from bottom to top.
          color c = d > S / 2.0f - 10 ? color::hex(0x1d1a2b) : mix(low, high, static_cast<float>(y) / S);
          c.a = a;
          t->set_pixel(x, y, c);
        }
      disc(*t, 80, 92, 34, color::hex(0xe0413a));
      disc(*t, 70, 104, 10, color(1, 1, 1, 0.4f), 4);
      for (int y = 40; y < 54; ++y)
        for (int x = 72; x < 88; ++x) blend(*t, x, y, color::hex(0x8a5a2a));
      for (int y = 54; y < 62; ++y) {
        blend(*t, 66 + (y - 54), y, color::hex(0x3a2a1a));
        blend(*t, 94 - (y - 54), y, color::hex(0x3a2a1a));
      }
      t->apply();
      out[static_cast<std::size_t>(v)] = t;
    }
    return out;
  }();
  // The remainder of a negative number is negative or zero in C++, so the sign is removed before
  // indexing: -3 % 2 is -1 and picks icon 1.
  return icons[static_cast<std::size_t>(variant % 2 < 0 ? -(variant % 2) : variant % 2)];
}

std::shared_ptr<eng::texture2d> heroism_fill_texture() {
  static const std::shared_ptr<eng::texture2d> tex = [] {
    constexpr int w = 64, h = 8;
    auto t = std::make_shared<eng::texture2d>(w, h);
    // The soft edge spans the first few texels: at the texture scale of 10 a texel is 1/640 of the bar.
    const color bar_full = color::hex(0xffc83d), bar_empty = color(0, 0, 0, 0);
    const color mask_full = color::hex(0xfff6e0, 0.8f), mask_empty = color(0, 0, 0, 0);
    for (int x = 0; x < w; ++x) {
      // Columns 0 to 3 get k = 0, 0.25, 0.75 and 1, so only the first is fully the filled colour
      // and everything from the fourth on is empty.
      const float k = std::clamp((static_cast<float>(x) - 0.5f) / 2.0f, 0.0f, 1.0f);
      for (int y = 0; y < h / 2; ++y) t->set_pixel(x, y, mix(mask_full, mask_empty, k));
      for (int y = h / 2; y < h; ++y) t->set_pixel(x, y, mix(bar_full, bar_empty, k));
    }
    // Clamping repeats the edge columns outside the texture, which holds the filled colour for
    // offsets left of it; wrapping would bring the empty columns back in.
    t->set_wrap_mode(eng::texture_wrap::clamp);
    t->set_filter_mode(eng::filter_mode::bilinear);
    t->apply();
    return t;
  }();
  return tex;
}

}  // namespace content
