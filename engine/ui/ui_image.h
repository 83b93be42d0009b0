#pragma once
// A textured (or plain) rectangle: a sprite, a region of a texture, a flat colour, or a bar or dial that
// fills by an amount.
#include <memory>

#include "engine/core/types.h"
#include "engine/ui/ui_graphic.h"

namespace eng {

class texture;

enum class image_type { simple, filled };
// How a filled image grows with its fill amount: from one edge across, or as a sweep around the centre.
enum class fill_method { horizontal, vertical, radial_360 };
// Horizontal: left, right. Vertical: bottom, top. Radial: bottom, right, top, left (where the sweep starts).
enum class fill_origin { left_or_bottom = 0, right_or_top = 1, radial_top = 2, radial_left = 3 };

class ui_image : public ui_graphic {
 public:
  const std::shared_ptr<texture>& image_texture() const { return texture_; }
  void set_texture(std::shared_ptr<texture> t);
  // The region of the texture shown, in uv (x, y, width, height); (0, 0, 1, 1) is all of it.
  vec4 uv_rect() const { return uv_rect_; }
  void set_uv_rect(vec4 r);
  // A sprite: a region of a texture given in its pixels, origin bottom-left. A region outside the
  // texture is clipped to it (logged).
  void set_sprite(std::shared_ptr<texture> t, int x, int y, int w, int h);
  // Sizes the rectangle to the shown region's pixels (one unit per pixel).
  void set_native_size();

  image_type type() const { return type_; }
  void set_type(image_type t);
  fill_method method() const { return method_; }
  void set_fill_method(fill_method m);
  fill_origin origin() const { return origin_; }
  void set_fill_origin(fill_origin o);
  // Clamped to [0, 1].
  float fill_amount() const { return fill_; }
  void set_fill_amount(float f);
  // Radial sweeps turn clockwise when true.
  bool fill_clockwise() const { return clockwise_; }
  void set_fill_clockwise(bool on);
  // Keeps the region's aspect inside the rectangle (centred) instead of stretching it.
  bool preserve_aspect() const { return preserve_aspect_; }
  void set_preserve_aspect(bool on);

  texture* main_texture() const override { return texture_.get(); }

 protected:
  void build(std::vector<ui_vertex>& out) const override;

 private:
  std::shared_ptr<texture> texture_;
  vec4 uv_rect_{0, 0, 1, 1};
  image_type type_ = image_type::simple;
  fill_method method_ = fill_method::horizontal;
  fill_origin origin_ = fill_origin::left_or_bottom;
  float fill_ = 1;
  bool clockwise_ = true;
  bool preserve_aspect_ = false;
};

}  // namespace eng
