/*
 * Builds an off-screen GL target lazily: the constructor only stores a corrected size and depth,
 * and gl_texture() or gl_framebuffer() runs create() when the objects are wanted. A target counts
 * as existing only while its GL generation is the current one, so a new generation leads to a
 * rebuild on the next request. A refusal by the driver is remembered in failed_ and ends further
 * attempts. The active target is one raw pointer shared by all instances, and the destructor
 * clears it if it points to the dying object.
 */
#include "engine/render/render_texture.h"

#include <GLES3/gl3.h>

#include <string>

#include "engine/core/log.h"
#include "engine/render/gl_device.h"

namespace eng {
namespace {

render_texture* g_active = nullptr;

int at_least_one(int v) {
  if (v >= 1) return v;
  log::warning("render_texture: size " + std::to_string(v) + " raised to 1");
  return 1;
}

}  // namespace

render_texture::render_texture(int w, int h, int depth_bits) {
  width_ = at_least_one(w);
  height_ = at_least_one(h);
  if (depth_bits != 0 && depth_bits != 16 && depth_bits != 24) {
    log::warning("render_texture: depth " + std::to_string(depth_bits) + " bits not offered; using 24");
    depth_bits = 24;
  }
  depth_ = depth_bits;
  wrap_ = texture_wrap::clamp;
}

render_texture::~render_texture() {
  if (g_active == this) g_active = nullptr;
  release();
}

render_texture* render_texture::active() { return g_active; }
void render_texture::set_active(render_texture* rt) { g_active = rt; }

bool render_texture::is_created() const {
  return fbo_ && gen_ == gl_device::generation() && gl_device::ready();
}

void render_texture::release() {
  gl_device::delete_framebuffer(fbo_, gen_);
  gl_device::delete_renderbuffer(depth_rb_, gen_);
  release_gl_object();
}

bool render_texture::create() {
  if (!gl_device::ready() || failed_) return false;
  if (is_created()) return true;
  // Getting here means there is no framebuffer or it belongs to an earlier generation. Old names
  // are dropped, not deleted, since the same numbers may now belong to newer objects.
  fbo_ = depth_rb_ = 0;
  ensure_gl_object();
  gl_device::bind_texture(0, tex_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  apply_sampling();
  glGenFramebuffers(1, &fbo_);
  // The new framebuffer is still bound when create() succeeds.
  gl_device::bind_framebuffer(fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex_, 0);
  if (depth_ > 0) {
    glGenRenderbuffers(1, &depth_rb_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_rb_);
    glRenderbufferStorage(GL_RENDERBUFFER, depth_ == 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24, width_,
                          height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_rb_);
  }
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    log::error("render_texture " + name + ": the driver refused a " + std::to_string(width_) + "x" +
               std::to_string(height_) + " target");
    failed_ = true;
    release();
    return false;
  }
  return true;
}

unsigned render_texture::gl_texture() {
  if (!create()) return 0;
  // create() returns early for an existing target, so sampling is applied again here to pick up
  // later changes.
  apply_sampling();
  return tex_;
}

unsigned render_texture::gl_framebuffer() {
  if (!create()) return 0;
  return fbo_;
}

}  // namespace eng
