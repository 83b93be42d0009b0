#pragma once
// What a material can sample: drawn-by-code images (texture2d) and camera targets (render_texture).
#include <cstdint>
#include <string>

namespace eng {

enum class filter_mode { point, bilinear };
enum class texture_wrap { repeat, clamp };

class texture {
 public:
  texture() = default;
  texture(const texture&) = delete;
  texture& operator=(const texture&) = delete;
  virtual ~texture();

  std::string name;
  int width() const { return width_; }
  int height() const { return height_; }
  filter_mode filter() const { return filter_; }
  texture_wrap wrap() const { return wrap_; }
  void set_filter_mode(filter_mode f);
  void set_wrap_mode(texture_wrap w);

  // Renderer side: the GL texture, made or refreshed now; 0 without GL.
  virtual unsigned gl_texture() = 0;

 protected:
  // Makes the GL texture object for the live context when missing; true when it was made just now.
  bool ensure_gl_object();
  void apply_sampling();
  void release_gl_object();

  int width_ = 0, height_ = 0;
  unsigned tex_ = 0;
  std::uint32_t gen_ = 0;
  filter_mode filter_ = filter_mode::bilinear;
  texture_wrap wrap_ = texture_wrap::repeat;
  bool sampling_dirty_ = true;
};

}  // namespace eng
