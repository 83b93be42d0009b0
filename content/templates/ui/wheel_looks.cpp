/*
 * Paints the wheel's pictures from signed distances, negative inside a shape, which coverage turns
 * into antialiased edges. paint_drum finds each pixel's sector, turns the pixel into that sector's
 * icon space, asks the icon function for a distance and colour, and then lays the parts over one
 * another. The public functions return shared textures that are painted only when needed; the drum
 * is kept once for each size.
 */
#include "content/templates/ui/wheel_looks.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/types.h"
#include "engine/render/texture2d.h"

namespace content {
namespace {

using eng::color;

constexpr float pi = 3.14159265f;

color mix(color a, color b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}

// Expects a distance in pixels: 1 from half a pixel inside, 0.5 on the edge, 0 from half a pixel
// outside. Distances in other units must first be divided by the size of a pixel.
float coverage(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

float box(float x, float y, float hw, float hh) {
  const float qx = std::fabs(x) - hw, qy = std::fabs(y) - hh;
  // Outside, the first term is the distance to the nearest side or corner; inside it is 0 and the
  // second term gives the negative depth.
  return std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qy, 0.0f) * std::max(qy, 0.0f)) +
         std::min(std::max(qx, qy), 0.0f);
}

float circle(float x, float y, float r) { return std::sqrt(x * x + y * y) - r; }

// The icons, in icon units (about -1..1, y up); each returns a signed distance in those units and the
// colour of the part nearest inside.
struct icon_px {
  float d;
  color c;
};

icon_px heart(float x, float y) {
  // Two lobes over a square stood on its corner.
  const float lobes = std::min(circle(x + 0.36f, y - 0.22f, 0.44f), circle(x - 0.36f, y - 0.22f, 0.44f));
  const float s = 0.7071f;
  // Turns the point by 45 degrees about (0, -0.12), so an upright box of half size 0.5 becomes a
  // diamond whose lower tip is at y = -0.83.
  const float u = (x + (y + 0.12f)) * s, v = (x - (y + 0.12f)) * s;
  const float point = box(u, v, 0.5f, 0.5f);
  return {std::min(lobes, point), color::hex(0xfff0f0)};
}

icon_px cross(float x, float y) {
  const float s = 0.7071f;
  const float u = (x + y) * s, v = (x - y) * s;
  // Swapping u and v turns the same bar by a right angle for the second arm.
  return {std::min(box(u, v, 0.75f, 0.16f), box(v, u, 0.75f, 0.16f)), color::hex(0xd8d2ea)};
}

icon_px gun(float x, float y) {
  const float barrel = box(x - 0.15f, y - 0.3f, 0.75f, 0.17f);
  // The grip leans back under the barrel's rear.
  const float gx = x + 0.45f + (y + 0.2f) * 0.3f;
  const float grip = box(gx, y + 0.2f, 0.2f, 0.45f);
  // The absolute value turns the circle into a ring 0.1 thick. The max below cuts it off at y =
  // 0.13, the barrel's underside.
  const float guard = std::fabs(circle(x + 0.1f, y + 0.02f, 0.2f)) - 0.05f;
  const float d = std::min({barrel, grip, std::max(guard, y - 0.13f)});
  return {d, color::hex(0xf2f6ff)};
}

icon_px bomb(float x, float y) {
  const float ball = circle(x + 0.1f, y + 0.15f, 0.62f);
  const float cap = box(x - 0.3f, y - 0.5f, 0.15f, 0.12f);
  const float fuse = std::fabs(circle(x - 0.25f, y - 1.05f, 0.4f)) - 0.06f;
  // Keeps only the part of the ring right of x = 0.3 and above y = 0.62, where the cap ends.
  const float fuse_cut = std::max(fuse, std::max(-(x - 0.3f), -(y - 0.62f)));
  const float spark = circle(x - 0.68f, y - 0.95f, 0.16f);
  // The spark has its own colour, so it must be told apart before the parts are merged into one
  // distance.
  if (spark < std::min({ball, cap, fuse_cut})) return {spark, color::hex(0xffe14a)};
  return {std::min({ball, cap, fuse_cut}), color::hex(0x1d1a2b)};
}

color sector_color(int s) {
  switch (s) {
    case 0:
      return color::hex(0xe0403a);
    case 2:
      return color::hex(0x2f7fe0);
    case 4:
      return color::hex(0xf28a1c);
    default:
      return s % 4 == 1 ? color::hex(0x4a4168) : color::hex(0x3a3254);
  }
}

void paint_drum(eng::texture2d& t, int size) {
  const float c = static_cast<float>(size) * 0.5f;
  const float px = 1.0f / c;  // one pixel in drum units (radius 1)
  const color rim = color::hex(0xffc83d), rim_dark = color::hex(0x8a5a00), ink = color::hex(0x1d1a2b);
  for (int yi = 0; yi < size; ++yi)
    for (int xi = 0; xi < size; ++xi) {
      const float x = (static_cast<float>(xi) + 0.5f - c) * px, y = (static_cast<float>(yi) + 0.5f - c) * px;
      const float r = std::sqrt(x * x + y * y);
      // Clockwise from the top, in degrees.
      float cw = std::atan2(x, y) * 180 / pi;
      if (cw < 0) cw += 360;
      // The 30 degrees centre sector 0 on the top, and the remainder closes the circle: 350
      // degrees gives 380 / 60 = 6, which becomes 0.
      const int s = static_cast<int>((cw + 30) / 60) % 6;
      const float centre = 60.0f * static_cast<float>(s);
      float off = cw - centre;
      // Sector 0 spans the jump from 360 to 0, so 350 degrees becomes 10 degrees before its
      // centre.
      if (off > 180) off -= 360;
      // The sector's face, lighter toward the rim.
      color col = mix(sector_color(s), color(1, 1, 1, 1), 0.12f * r);
      // The icon, upright along the sector's middle.
      const float a = centre * pi / 180;
      const float ox = x - std::sin(a) * 0.6f, oy = y - std::cos(a) * 0.6f;
      // The offset from the icon's centre, 0.6 out from the hub, is turned so that iv points to
      // the rim. Each icon thus stands upright when its sector is at the top. One icon unit is 0.2
      // of the drum's radius.
      const float iu = (ox * std::cos(a) - oy * std::sin(a)) / 0.2f;
      const float iv = (ox * std::sin(a) + oy * std::cos(a)) / 0.2f;
      const icon_px ic = s == 0   ? heart(iu, iv)
                         : s == 2 ? gun(iu, iv)
                         : s == 4 ? bomb(iu, iv)
                                  : cross(iu, iv);
      const float ipx = px / 0.2f;
      // The ink is laid first, on a shape 0.1 icon units larger, so that it shows as an outline
      // around the icon.
      col = mix(col, ink, coverage((ic.d - 0.1f) / ipx) * 0.8f);
      col = mix(col, ic.c, coverage(ic.d / ipx));
      // Dividers between the sectors.
      const float div = (30 - std::fabs(off)) * pi / 180 * r;
      col = mix(col, rim, coverage((div - 0.012f) / px));
      // The hub, the rim with its studs, and the outline.
      const float hub = r - 0.16f;
      col = mix(col, mix(rim, rim_dark, 0.5f + y * 2), coverage(hub / px));
      const float ring = 0.9f - r;
      col = mix(col, mix(rim, rim_dark, 0.5f - y * 0.5f), coverage(ring / px));
      // Rounds to the nearest multiple of 30 degrees, so one distance test serves all twelve
      // studs.
      const float stud_a = std::round(cw / 30) * 30 * pi / 180;
      const float stud = circle(x - std::sin(stud_a) * 0.95f, y - std::cos(stud_a) * 0.95f, 0.03f);
      col = mix(col, color::hex(0xfff6e0), coverage(stud / px));
      const float edge = r - 1 + 2 * px;
      // A dark outline, then the edge's antialiasing.
      col = mix(col, ink, std::clamp((r - 0.975f) / (3 * px), 0.0f, 1.0f));
      // The edge lies two pixels inside the radius, so the fade ends before the texture's border.
      // Alpha comes last because the mixes above work on opaque colours.
      col.a *= coverage(edge / px);
      t.set_pixel(xi, yi, col);
    }
}

}  // namespace

std::shared_ptr<eng::texture2d> wheel_drum_texture(int size) {
  static std::map<int, std::shared_ptr<eng::texture2d>> made;
  // Callers asking for the same size share one texture, so a change to its pixels would show for
  // all of them.
  if (auto it = made.find(size); it != made.end()) return it->second;
  auto tex = std::make_shared<eng::texture2d>(1, 1);
  tex->paint_when_needed(size, size, [size](eng::texture2d& t) { paint_drum(t, size); });
  made[size] = tex;
  return tex;
}

std::shared_ptr<eng::texture2d> wheel_pointer_texture() {
  static std::shared_ptr<eng::texture2d> tex = [] {
    const int w = 96, h = 120;
    auto t = std::make_shared<eng::texture2d>(1, 1);
    t->paint_when_needed(w, h, [](eng::texture2d& p) {
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const float fx = static_cast<float>(x) + 0.5f - w * 0.5f, fy = static_cast<float>(y) + 0.5f;
          // A wedge with its tip at the bottom and a round head on top.
          const float half = (fy - 6) * 0.38f;
          // The half width grows from 0 at the tip, y = 6, to about 28 at y = 80, where the head
          // already covers the flat end.
          const float wedge = std::max(std::fabs(fx) - half, std::max(6 - fy, fy - 80));
          const float head = circle(fx, fy - 78, 36);
          const float d = std::min(wedge, head);
          // Gold turns to ink about 6 pixels inside the outline of the joined shape, so no line
          // shows where wedge and head overlap.
          color col = mix(color::hex(0xffc83d), color::hex(0x1d1a2b), 0.5f + d + 6);
          const float shade = 0.8f + 0.2f * fy / h;
          col = color(col.r * shade, col.g * shade, col.b * shade, coverage(d));
          p.set_pixel(x, y, col);
        }
    });
    return t;
  }();
  return tex;
}

std::shared_ptr<eng::texture2d> wheel_burst_texture() {
  static std::shared_ptr<eng::texture2d> tex = [] {
    const int n = 256;
    auto t = std::make_shared<eng::texture2d>(1, 1);
    t->paint_when_needed(n, n, [](eng::texture2d& p) {
      const float c = n * 0.5f;
      for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
          const float fx = (static_cast<float>(x) + 0.5f - c) / c,
                      fy = (static_cast<float>(y) + 0.5f - c) / c;
          const float r = std::sqrt(fx * fx + fy * fy);
          const float a = std::atan2(fy, fx);
          // The cosine's absolute value peaks every 30 degrees, giving twelve rays; the sixth
          // power narrows them, and they fade out at r = 1.
          const float rays = std::pow(std::fabs(std::cos(a * 6)), 6.0f) * std::clamp(1 - r, 0.0f, 1.0f);
          const float glow = std::clamp(1 - r * 1.6f, 0.0f, 1.0f);
          // The glow ends at r = 0.625. Both terms are 0 beyond the circle, so the square's
          // corners stay transparent.
          const float alpha = std::clamp(rays * 0.9f + glow * glow, 0.0f, 1.0f);
          p.set_pixel(x, y, color(1, 0.93f, 0.6f, alpha));
        }
    });
    return t;
  }();
  return tex;
}

}  // namespace content
