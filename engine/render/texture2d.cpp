/*
 * Keeps an RGBA image in CPU memory and sends it to GL when a draw asks for the texture. Pixel
 * edits touch only data_; apply, a change of size or a new GL object sets upload_pending_, and
 * gl_texture does the upload. allocated_ tells whether the GL storage already has the current
 * size, which decides between a full allocation and an update in place. Painting can be put off
 * through painter_, so methods that read or edit pixels call paint first.
 */
#include "engine/render/texture2d.h"

#include <GLES3/gl3.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/platform/application.h"
#include "engine/render/gl_device.h"
#include "engine/render/render_texture.h"

namespace eng {
namespace {

// Rounds to nearest, so 0.5 becomes 128 and a byte read back as b / 255 is written again
// unchanged.
std::uint8_t to_byte(float v) {
  v = mathf::clamp01(v);
  return static_cast<std::uint8_t>(std::lround(v * 255.0f));
}

int at_least_one(int v, const char* what) {
  if (v >= 1) return v;
  log::warning(std::string("texture2d: ") + what + " " + std::to_string(v) + " raised to 1");
  return 1;
}

// Shared by all textures and kept between reads to reuse its memory; the contents last only until
// the next read_pixels.
std::vector<std::uint8_t>& read_scratch() {
  static std::vector<std::uint8_t> s;
  return s;
}

}  // namespace

texture2d::texture2d(int w, int h) {
  width_ = at_least_one(w, "width");
  height_ = at_least_one(h, "height");
  // Four zero bytes per pixel. The sizes are widened before multiplying so that a large texture
  // does not overflow int.
  data_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0);
}

void texture2d::resize(int w, int h) {
  painter_ = nullptr;
  width_ = at_least_one(w, "width");
  height_ = at_least_one(h, "height");
  data_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0);
  // The GL storage still has the old size, so the next upload must allocate again instead of
  // updating in place.
  allocated_ = false;
  upload_pending_ = true;
}

void texture2d::set_pixel(int x, int y, color c) {
  // While a painter waits, data_ is empty, so it must run before any indexing; run later, it would
  // also wipe this write.
  paint();
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p =
      &data_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) *
             4];
  p[0] = to_byte(c.r);
  p[1] = to_byte(c.g);
  p[2] = to_byte(c.b);
  p[3] = to_byte(c.a);
}

void texture2d::fill_span(int x0, int x1, int y, color c) {
  paint();
  x0 = std::max(x0, 0);
  x1 = std::min(x1, width_ - 1);
  // After clipping, x0 > x1 means the span lay wholly outside or was given reversed. On a texture
  // 4 wide, -3..5 becomes 0..3, while 6..9 becomes 6..3 and is dropped.
  if (y < 0 || y >= height_ || x0 > x1) return;
  const std::uint8_t px[4] = {to_byte(c.r), to_byte(c.g), to_byte(c.b), to_byte(c.a)};
  std::uint8_t* p =
      &data_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x0)) *
             4];
  for (int x = x0; x <= x1; ++x, p += 4) std::memcpy(p, px, 4);
}

color texture2d::get_pixel(int x, int y) const {
  paint();
  x = mathf::clamp(x, 0, width_ - 1);
  y = mathf::clamp(y, 0, height_ - 1);
  const std::uint8_t* p =
      &data_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) *
             4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

color texture2d::get_pixel_bilinear(float u, float v) const {
  if (wrap_ == texture_wrap::repeat) {
    u = mathf::repeat(u, 1.0f);
    v = mathf::repeat(v, 1.0f);
  } else {
    u = mathf::clamp01(u);
    v = mathf::clamp01(v);
  }
  // Texel centres lie at half steps, hence the 0.5: with width 4, u = 0.5 gives fx = 1.5, an even
  // mix of columns 1 and 2.
  float fx = u * static_cast<float>(width_) - 0.5f, fy = v * static_cast<float>(height_) - 0.5f;
  int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
  auto at = [&](int x, int y) {
    if (wrap_ == texture_wrap::repeat) {
      // u = 0 gives x0 = -1, which must blend with the last column when repeating. The % operator
      // keeps the sign, so the width is added before the second one: -1 becomes 3 for width 4. In
      // clamp mode get_pixel pulls the index to the edge instead.
      x = ((x % width_) + width_) % width_;
      y = ((y % height_) + height_) % height_;
    }
    return get_pixel(x, y);
  };
  color a = mathf::lerp(at(x0, y0), at(x0 + 1, y0), tx);
  color b = mathf::lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx);
  return mathf::lerp(a, b, ty);
}

bool texture2d::set_pixels(const std::vector<color>& px) {
  paint();
  if (px.size() != static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {
    log::error("texture2d " + name + ": set_pixels with " + std::to_string(px.size()) + " pixels for a " +
               std::to_string(width_) + "x" + std::to_string(height_) + " texture; ignored");
    return false;
  }
  for (std::size_t i = 0; i < px.size(); ++i) {
    data_[i * 4 + 0] = to_byte(px[i].r);
    data_[i * 4 + 1] = to_byte(px[i].g);
    data_[i * 4 + 2] = to_byte(px[i].b);
    data_[i * 4 + 3] = to_byte(px[i].a);
  }
  return true;
}

std::vector<color> texture2d::get_pixels() const {
  paint();
  std::vector<color> out(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = {data_[i * 4] / 255.0f, data_[i * 4 + 1] / 255.0f, data_[i * 4 + 2] / 255.0f,
              data_[i * 4 + 3] / 255.0f};
  return out;
}

void texture2d::fill(color c) {
  paint();
  std::uint8_t b[4] = {to_byte(c.r), to_byte(c.g), to_byte(c.b), to_byte(c.a)};
  for (std::size_t i = 0; i < data_.size(); i += 4) std::memcpy(&data_[i], b, 4);
}

bool texture2d::set_raw_data(const std::vector<std::uint8_t>& rgba) {
  const std::size_t want = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4;
  if (rgba.size() != want) {
    log::error("texture2d " + name + ": raw data of " + std::to_string(rgba.size()) + " bytes for " +
               std::to_string(want) + "; ignored");
    return false;
  }
  // The size is unchanged, so the GL storage stays usable. Unlike the overload that takes a size,
  // this one requests no upload; call apply() to draw with the new bytes.
  painter_ = nullptr;
  data_ = rgba;
  return true;
}

bool texture2d::set_raw_data(int w, int h, std::vector<std::uint8_t>&& rgba) {
  // The bytes are taken only once this check has passed, so a refused caller still holds them.
  if (w < 1 || h < 1 || rgba.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4) {
    log::error("texture2d " + name + ": raw data of " + std::to_string(rgba.size()) + " bytes for " +
               std::to_string(w) + "x" + std::to_string(h) + "; ignored");
    return false;
  }
  painter_ = nullptr;
  width_ = w;
  height_ = h;
  data_ = std::move(rgba);
  allocated_ = false;
  upload_pending_ = true;
  return true;
}

void texture2d::apply() { upload_pending_ = true; }

void texture2d::paint_when_needed(int w, int h, std::function<void(texture2d&)> painter) {
  // An empty function changes nothing, not even the size.
  if (!painter) return;
  width_ = at_least_one(w, "width");
  height_ = at_least_one(h, "height");
  painter_ = std::move(painter);
  // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
  std::vector<std::uint8_t>().swap(data_);
  allocated_ = false;
  upload_pending_ = true;
}

void texture2d::run_painter() const {
  // Every texture2d is made to be drawn and written, never const itself: the painter finishes what its
  // owner started, so a read through a const reference may run it.
  auto& self = const_cast<texture2d&>(*this);
  // The painter is moved out and painter_ cleared before the call, because the painter draws
  // through set_pixel, fill and the like, which call paint() themselves. Were it still set, they
  // would start it again without end.
  const std::function<void(texture2d&)> painter = std::move(self.painter_);
  self.painter_ = nullptr;
  self.data_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0);
  painter(self);
  self.upload_pending_ = true;
}

bool texture2d::read_pixels(int x, int y, int w, int h, int dest_x, int dest_y) {
  // Pixels outside the rectangle are kept, so a waiting painter has to fill them before the copy.
  paint();
  if (!gl_device::ready()) return false;
  render_texture* rt = render_texture::active();
  int tw = rt ? rt->width() : screen::width(), th = rt ? rt->height() : screen::height();
  if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > tw || y + h > th || dest_x < 0 || dest_y < 0 ||
      dest_x + w > width_ || dest_y + h > height_) {
    log::error("texture2d " + name + ": read_pixels rectangle " + std::to_string(w) + "x" +
               std::to_string(h) + " at " + std::to_string(x) + "," + std::to_string(y) +
               " does not fit the target or the texture");
    return false;
  }
  gl_device::bind_framebuffer(rt ? rt->gl_framebuffer() : gl_device::screen_framebuffer());
  auto& buf = read_scratch();
  buf.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, buf.data());
  // The rows in buf are w pixels wide but those in data_ are width_ wide, so each is copied on its
  // own. Both run bottom-up, so no flip is needed.
  for (int row = 0; row < h; ++row)
    std::memcpy(&data_[(static_cast<std::size_t>(dest_y + row) * static_cast<std::size_t>(width_) +
                        static_cast<std::size_t>(dest_x)) *
                       4],
                &buf[static_cast<std::size_t>(row) * static_cast<std::size_t>(w) * 4],
                static_cast<std::size_t>(w) * 4);
  return true;
}

std::vector<std::uint8_t> texture2d::encode_to_png() const {
  paint();
  // PNG rows run top-down.
  const std::size_t stride = static_cast<std::size_t>(width_) * 4;
  std::vector<std::uint8_t> flipped(data_.size());
  for (int row = 0; row < height_; ++row)
    std::memcpy(&flipped[static_cast<std::size_t>(row) * stride],
                &data_[static_cast<std::size_t>(height_ - 1 - row) * stride], stride);
  std::vector<std::uint8_t> out;
  // &out comes back to the callback as ctx; appending keeps the bytes in order however many calls
  // deliver them.
  const int ok = stbi_write_png_to_func(
      [](void* ctx, void* bytes, int size) {
        auto* sink = static_cast<std::vector<std::uint8_t>*>(ctx);
        auto* b = static_cast<std::uint8_t*>(bytes);
        sink->insert(sink->end(), b, b + size);
      },
      &out, width_, height_, 4, flipped.data(), static_cast<int>(stride));
  if (!ok || out.empty()) {
    log::error("texture2d " + name + ": PNG encoding failed");
    return {};
  }
  return out;
}

bool texture2d::load_image(const std::vector<std::uint8_t>& bytes) {
  int w = 0, h = 0, comp = 0;
  // Asking for 4 channels makes stb convert to RGBA whatever the file holds.
  unsigned char* px =
      bytes.empty() ? nullptr
                    : stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &comp, 4);
  if (!px || w <= 0 || h <= 0) {
    const char* why = px ? "empty image" : (bytes.empty() ? "no data" : stbi_failure_reason());
    log::error("texture2d " + name + ": cannot decode image (" + (why ? why : "unknown") + ")");
    // px may be null here; freeing null does nothing.
    stbi_image_free(px);
    return false;
  }
  // Members change only from here on, after decoding has succeeded, so a failed load keeps the old
  // image and any waiting painter.
  painter_ = nullptr;
  width_ = w;
  height_ = h;
  const std::size_t stride = static_cast<std::size_t>(w) * 4;
  data_.resize(stride * static_cast<std::size_t>(h));
  // stb returns the top row first and data_ starts at the bottom: with h = 3, row 0 takes decoded
  // row 2.
  for (int row = 0; row < h; ++row)
    std::memcpy(&data_[static_cast<std::size_t>(row) * stride],
                px + static_cast<std::size_t>(h - 1 - row) * stride, stride);
  stbi_image_free(px);
  allocated_ = false;
  upload_pending_ = true;
  return true;
}

const std::shared_ptr<texture2d>& texture2d::white() {
  // Built once, on the first call. A new texture starts with its upload pending, so no apply() is
  // needed.
  static std::shared_ptr<texture2d> w = [] {
    auto t = std::make_shared<texture2d>(1, 1);
    t->name = "white";
    t->fill(color::white());
    return t;
  }();
  return w;
}

unsigned texture2d::gl_texture() {
  if (!gl_device::ready()) return 0;
  // Painting comes before the upload test because it fills data_ and sets upload_pending_.
  paint();
  // A new GL object has no storage, so the whole image is sent again even if nothing changed since
  // the last upload.
  if (ensure_gl_object()) {
    allocated_ = false;
    upload_pending_ = true;
  }
  if (upload_pending_) {
    gl_device::bind_texture(0, tex_);
    if (!allocated_) {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, data_.data());
      allocated_ = true;
    } else {
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, data_.data());
    }
    upload_pending_ = false;
  }
  apply_sampling();
  return tex_;
}

}  // namespace eng
