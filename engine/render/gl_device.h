#pragma once
// The GL ES 3 context the renderer draws with, and a cache of GL state so that a pass only issues the
// calls that change something. Internal to engine/render: nothing outside it includes this header.
//
// Contexts: a windowed run adopts the host's window context; headless runs and tests ask for an
// offscreen one (a hidden SDL window on the offscreen video driver, EGL on Mesa's software rasteriser).
// With neither, ready() is false and the renderer runs as the null renderer.
#include <cstdint>
#include <initializer_list>

#include "engine/render/shader.h"

namespace eng {

// One vertex attribute read from an interleaved vertex buffer: slot, component count, GL type, whether
// integers are normalised to [0, 1], byte offset in the vertex.
struct vertex_attribute {
  unsigned slot;
  int size;
  unsigned type;
  bool normalized;
  unsigned offset;
};

class gl_device {
 public:
  static bool ready();
  // Grows whenever a new context is made; GPU objects made under an older one are made again.
  static std::uint32_t generation();
  // Windowed runs: take the host's current context. False when the host has none.
  static bool adopt_host_context();
  static bool init_offscreen(int width, int height);
  static bool offscreen();
  // Swaps the host window (offscreen: a flush).
  static void present();
  // What the driver says it is, for logs and benchmarks.
  static const char* renderer_name();
  static int max_texture_size();

  // The framebuffer standing for the screen: 0 in a window; offscreen an FBO kept at the screen size.
  static unsigned screen_framebuffer();

  static void bind_framebuffer(unsigned fbo);
  static void set_viewport(int x, int y, int w, int h);
  static void set_scissor(bool on, int x = 0, int y = 0, int w = 0, int h = 0);
  static void use_program(unsigned program);
  static void set_blend(blend_mode m);
  static void set_depth(bool test, bool write);
  // Front faces are clockwise as the camera sees them; a mirrored object turns that around.
  static void set_cull(cull_mode c, bool mirrored);
  static void bind_texture(int unit, unsigned tex);
  static void bind_vertex_array(unsigned vao);
  // Makes a vertex array with a vertex and an index buffer, leaves all three bound and points the
  // attributes into the vertex buffer.
  static void create_vertex_array(unsigned& vao, unsigned& vbo, unsigned& ibo, int stride,
                                  std::initializer_list<vertex_attribute> attributes);
  // Forget the cache (something outside the cache touched GL).
  static void invalidate();

  // Deletes GPU objects only when they belong to the live context.
  static void delete_buffer(unsigned& id, std::uint32_t gen);
  static void delete_vertex_array(unsigned& id, std::uint32_t gen);
  static void delete_texture(unsigned& id, std::uint32_t gen);
  static void delete_framebuffer(unsigned& id, std::uint32_t gen);
  static void delete_renderbuffer(unsigned& id, std::uint32_t gen);
};

}  // namespace eng
