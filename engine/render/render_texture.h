#pragma once
// A target cameras can draw into, and a texture materials can show. GPU objects are made on first use.
#include "engine/render/texture.h"

namespace eng {

class render_texture : public texture {
 public:
  // depth_bits: 0 (no depth buffer), 16 or 24. Sizes below 1 become 1 (logged).
  render_texture(int width, int height, int depth_bits = 24);
  ~render_texture() override;

  int depth() const { return depth_; }
  // Makes the GPU objects now; false with the null renderer or when the driver refuses.
  bool create();
  bool is_created() const;
  void release();

  // The target texture2d::read_pixels reads from; nullptr is the screen.
  static render_texture* active();
  static void set_active(render_texture* rt);

  unsigned gl_texture() override;
  unsigned gl_framebuffer();

 private:
  int depth_;
  unsigned fbo_ = 0, depth_rb_ = 0;
  bool failed_ = false;
};

}  // namespace eng
