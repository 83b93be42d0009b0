#include "engine/ui/ui_image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"

namespace eng {
namespace {

// A quad from four corners (bottom-left, top-left, top-right, bottom-right) given as fractions of the shown
// rectangle; the uvs follow the same fractions of the region.
void push_quad(std::vector<ui_vertex>& out, const ui_rect& r, vec4 uv, const vec2 f[4]) {
  for (int i = 0; i < 4; ++i)
    out.push_back({vec2(r.x + f[i].x * r.width, r.y + f[i].y * r.height),
                   vec2(uv.x + f[i].x * uv.z, uv.y + f[i].y * uv.w), color::white()});
}

// Where a ray from the centre at angle a (radians, 0 along +x, counter-clockwise) leaves the unit square
// [0, 1]^2, as a fraction of it.
vec2 square_edge(float a) {
  const float c = std::cos(a), s = std::sin(a);
  const float m = std::max(std::fabs(c), std::fabs(s));
  return vec2(0.5f) + 0.5f * vec2(c, s) / m;
}

}  // namespace

void ui_image::set_texture(std::shared_ptr<texture> t) {
  texture_ = std::move(t);
  set_dirty();
}

void ui_image::set_uv_rect(vec4 r) {
  uv_rect_ = r;
  set_dirty();
}

void ui_image::set_sprite(std::shared_ptr<texture> t, int x, int y, int w, int h) {
  if (!t || t->width() <= 0 || t->height() <= 0) {
    log::warning("ui_image '" + game_object().name + "': sprite without a texture; showing it whole");
    set_texture(std::move(t));
    set_uv_rect({0, 0, 1, 1});
    return;
  }
  const int tw = t->width(), th = t->height();
  const int x0 = std::clamp(x, 0, tw), y0 = std::clamp(y, 0, th);
  const int x1 = std::clamp(x + w, 0, tw), y1 = std::clamp(y + h, 0, th);
  if (x0 != x || y0 != y || x1 != x + w || y1 != y + h)
    log::warning("ui_image '" + game_object().name + "': sprite region " + std::to_string(x) + "," +
                 std::to_string(y) + " " + std::to_string(w) + "x" + std::to_string(h) +
                 " leaves the texture; clipped to it");
  set_texture(std::move(t));
  set_uv_rect({static_cast<float>(x0) / tw, static_cast<float>(y0) / th, static_cast<float>(x1 - x0) / tw,
               static_cast<float>(y1 - y0) / th});
}

void ui_image::set_native_size() {
  if (!texture_) return;
  rect().set_size({std::fabs(uv_rect_.z) * texture_->width(), std::fabs(uv_rect_.w) * texture_->height()});
}

void ui_image::set_type(image_type t) {
  type_ = t;
  set_dirty();
}
void ui_image::set_fill_method(fill_method m) {
  method_ = m;
  set_dirty();
}
void ui_image::set_fill_origin(fill_origin o) {
  origin_ = o;
  set_dirty();
}
void ui_image::set_fill_amount(float f) {
  f = std::isfinite(f) ? mathf::clamp01(f) : 0.0f;
  if (f == fill_) return;
  fill_ = f;
  set_dirty();
}
void ui_image::set_fill_clockwise(bool on) {
  clockwise_ = on;
  set_dirty();
}
void ui_image::set_preserve_aspect(bool on) {
  preserve_aspect_ = on;
  set_dirty();
}

void ui_image::build(std::vector<ui_vertex>& out) const {
  ui_rect r = rect().cached_rect();
  if (preserve_aspect_ && texture_ && r.width > 0 && r.height > 0) {
    const float rw = std::fabs(uv_rect_.z) * texture_->width(),
                rh = std::fabs(uv_rect_.w) * texture_->height();
    if (rw > 0 && rh > 0) {
      const float want = rw / rh, have = r.width / r.height;
      if (have > want) {
        const float w = r.height * want;
        r.x += (r.width - w) * 0.5f;
        r.width = w;
      } else {
        const float h = r.width / want;
        r.y += (r.height - h) * 0.5f;
        r.height = h;
      }
    }
  }
  if (type_ == image_type::simple || fill_ >= 1.0f) {
    static const vec2 whole[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    push_quad(out, r, uv_rect_, whole);
    return;
  }
  if (fill_ <= 0.0f) return;
  if (method_ == fill_method::horizontal || method_ == fill_method::vertical) {
    const bool far = origin_ == fill_origin::right_or_top;
    const float a = far ? 1.0f - fill_ : 0.0f, b = far ? 1.0f : fill_;
    if (method_ == fill_method::horizontal) {
      const vec2 f[4] = {{a, 0}, {a, 1}, {b, 1}, {b, 0}};
      push_quad(out, r, uv_rect_, f);
    } else {
      const vec2 f[4] = {{0, a}, {0, b}, {1, b}, {1, a}};
      push_quad(out, r, uv_rect_, f);
    }
    return;
  }
  // Radial: the sweep starts at the origin's edge and turns by fill * 360 degrees. Each quadrant of the
  // sweep is one quad: the centre, where the sweep enters it, the square's corner when passed, where it
  // leaves.
  static const float start_deg[4] = {270, 0, 90, 180};  // bottom, right, top, left
  const float start = start_deg[static_cast<int>(origin_) & 3] * mathf::deg2rad;
  const float dir = clockwise_ ? -1.0f : 1.0f;
  const float total = fill_ * 2.0f * mathf::pi;
  // Quadrant boundaries sit at the square's corners (45 + k * 90 degrees).
  float done = 0;
  for (int guard = 0; guard < 8 && done < total - 1e-6f; ++guard) {
    const float a0 = start + dir * done;
    // Distance to the next corner in the sweep direction.
    const float q = mathf::pi * 0.5f;
    float rel = (a0 - mathf::pi * 0.25f) / q;
    float next_corner_k = dir > 0 ? std::floor(rel + 1e-5f) + 1.0f : std::ceil(rel - 1e-5f) - 1.0f;
    float to_corner = std::fabs(next_corner_k * q + mathf::pi * 0.25f - a0);
    const float step = std::min(to_corner, total - done);
    const float a1 = a0 + dir * step;
    const vec2 f[4] = {vec2(0.5f), square_edge(a0), square_edge(a1), square_edge(a1)};
    push_quad(out, r, uv_rect_, f);
    done += step;
  }
}

}  // namespace eng
