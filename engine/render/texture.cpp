/*
 * Owns the GL object behind a texture, making it on demand for the live context and sending filter
 * and wrap modes only after a change.
 */
#include "engine/render/texture.h"

#include <GLES3/gl3.h>

#include "engine/render/gl_device.h"

namespace eng {

texture::~texture() { release_gl_object(); }

void texture::set_filter_mode(filter_mode f) {
  if (f != filter_) sampling_dirty_ = true;
  filter_ = f;
}

void texture::set_wrap_mode(texture_wrap w) {
  if (w != wrap_) sampling_dirty_ = true;
  wrap_ = w;
}

bool texture::ensure_gl_object() {
  if (!gl_device::ready()) return false;
  if (tex_ && gen_ == gl_device::generation()) return false;
  // A name from an earlier context generation means nothing in this one, so it is forgotten, not
  // deleted.
  tex_ = 0;
  gen_ = gl_device::generation();
  glGenTextures(1, &tex_);
  // GL's default minification filter expects mipmaps, so a new object needs the stored modes sent.
  sampling_dirty_ = true;
  return true;
}

void texture::apply_sampling() {
  if (!sampling_dirty_ || !tex_) return;
  gl_device::bind_texture(0, tex_);
  GLint f = filter_ == filter_mode::point ? GL_NEAREST : GL_LINEAR;
  GLint w = wrap_ == texture_wrap::repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, w);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, w);
  sampling_dirty_ = false;
}

void texture::release_gl_object() { gl_device::delete_texture(tex_, gen_); }

}  // namespace eng
