#pragma once
// An image in memory, drawn by code (sprite sheets, gradients) or read back from a camera's target.
// Pixels are 8-bit RGBA, row 0 at the bottom (uv (0,0) is the bottom-left corner), the way GL reads
// and samples them; PNG files are written top row first.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/types.h"
#include "engine/render/texture.h"

namespace eng {

class texture2d : public texture {
 public:
  // Starts fully transparent black. Sizes below 1 become 1 (logged).
  texture2d(int width, int height);

  // Out-of-range writes are ignored; reads clamp the coordinates. Colours are clamped to [0, 1].
  void set_pixel(int x, int y, color c);
  // Pixels x0..x1 (both included) of row y set to one colour, clipped to the texture.
  void fill_span(int x0, int x1, int y, color c);
  color get_pixel(int x, int y) const;
  // Filtered read at uv in [0, 1] (wrapped or clamped per the wrap mode).
  color get_pixel_bilinear(float u, float v) const;
  // Row by row from the bottom; a size that does not match width*height is refused with a log line.
  bool set_pixels(const std::vector<color>& pixels);
  std::vector<color> get_pixels() const;
  void fill(color c);
  const std::vector<std::uint8_t>& raw_data() const {
    paint();
    return data_;
  }
  bool set_raw_data(const std::vector<std::uint8_t>& rgba);
  // Replaces size and pixels at once, taking the bytes without a copy (a big atlas made elsewhere);
  // refused with a log line when they are not width*height*4 bytes.
  bool set_raw_data(int width, int height, std::vector<std::uint8_t>&& rgba);
  // Changes the size; the content starts transparent again.
  void resize(int width, int height);

  // Resizes to width x height and makes the pixels when they are first needed (read, written, drawn or
  // encoded) instead of now: a menu's panels are painted when their screen first shows, not while the
  // scene is built. The painter runs once, on the thread that first needs the pixels, over transparent
  // pixels; until then the texture holds no pixel memory. Replacing the pixels (resize, set_raw_data,
  // load_image) drops it unrun.
  void paint_when_needed(int width, int height, std::function<void(texture2d&)> painter);
  bool painted() const { return !painter_; }

  // Hands the pixel changes to the GPU (at the next draw when there is no GL now).
  void apply();
  // Copies a rectangle of the active target (render_texture::active(), or the screen when none) into
  // the pixels at (dest_x, dest_y). False (pixels untouched) with the null renderer or a bad rectangle.
  // Like set_pixel, call apply() to draw with the result.
  bool read_pixels(int x, int y, int w, int h, int dest_x = 0, int dest_y = 0);

  // PNG bytes (empty on failure); write them with eng::file::write_atomic.
  std::vector<std::uint8_t> encode_to_png() const;
  // Replaces size and pixels from PNG (or JPEG, BMP, TGA) bytes; false with a log line when they do not
  // decode, leaving the texture as it was.
  bool load_image(const std::vector<std::uint8_t>& bytes);

  // A shared 1x1 white texture: what an unset texture property samples.
  static const std::shared_ptr<texture2d>& white();

  unsigned gl_texture() override;

 private:
  void paint() const {
    if (painter_) run_painter();
  }
  void run_painter() const;

  std::vector<std::uint8_t> data_;
  mutable std::function<void(texture2d&)> painter_;
  bool upload_pending_ = true;
  bool allocated_ = false;
};

}  // namespace eng
