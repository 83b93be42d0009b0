/*
 * Owns the link to the GL context and filters state changes through a cache, so that setting what
 * is already set costs no GL call. A context comes either from the host's window or from a hidden
 * window made here, and both ways end in on_new_context, which starts a new generation and resets
 * the cache. All of it lives in one shared device_state. The cache holds only while state changes
 * go through these functions; after direct GL calls that touch cached state, call invalidate() or
 * update the cached value.
 */
#include "engine/render/gl_device.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <string>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/host.h"

namespace eng {
namespace {

struct device_state {
  bool ready = false;
  bool offscreen = false;
  // Goes up with each new context. Owners of GL objects pass the generation they created them
  // under to the delete functions, so names from an earlier context are recognised.
  std::uint32_t generation = 0;
  SDL_Window* own_window = nullptr;
  SDL_GLContext own_context = nullptr;
  // Remembered so that later calls fail at once instead of trying again and logging the same
  // error.
  bool offscreen_failed = false;
  int max_texture = 2048;

  // The offscreen stand-in for the screen.
  unsigned screen_fbo = 0, screen_color = 0, screen_depth = 0;
  int screen_w = 0, screen_h = 0;

  // Cache; -1 / sentinel values mean "unknown".
  int fbo = -1, program = -1, vao = -1;
  int blend = -1, depth_test = -1, depth_write = -1, cull = -1, front = -1, scissor = -1;
  int vp[4] = {-1, -1, -1, -1};
  int sc[4] = {-1, -1, -1, -1};
  int active_unit = -1;
  int textures[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
};

device_state& ds() {
  static device_state s;
  return s;
}

// Attribute slots a vertex array does not feed read these constants: an identity instance matrix, a
// normal facing the viewer and a white colour. That lets every draw share one vertex shader.
void set_attribute_defaults() {
  // These values belong to the context, not to a vertex array, so invalidate() sets them again.
  // Slots 4 to 7 form a 4 by 4 identity, 8 to 10 a 3 by 3 one.
  glVertexAttrib4f(1, 0, 0, -1, 0);
  glVertexAttrib4f(2, 0, 0, 0, 0);
  glVertexAttrib4f(3, 1, 1, 1, 1);
  glVertexAttrib4f(4, 1, 0, 0, 0);
  glVertexAttrib4f(5, 0, 1, 0, 0);
  glVertexAttrib4f(6, 0, 0, 1, 0);
  glVertexAttrib4f(7, 0, 0, 0, 1);
  glVertexAttrib4f(8, 1, 0, 0, 0);
  glVertexAttrib4f(9, 0, 1, 0, 0);
  glVertexAttrib4f(10, 0, 0, 1, 0);
}

// The context must be current and s.offscreen already set, since the log line reads it. ready goes
// up first because invalidate() and renderer_name() make GL calls only when it is set.
void on_new_context() {
  auto& s = ds();
  s.ready = true;
  ++s.generation;
  // Names from an earlier context mean nothing in this one, so they are dropped without a delete
  // and screen_framebuffer() makes new ones.
  s.screen_fbo = s.screen_color = s.screen_depth = 0;
  s.screen_w = s.screen_h = 0;
  GLint mt = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &mt);
  if (mt > 0) s.max_texture = mt;
  gl_device::invalidate();
  const char* ver = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  log::info(std::string("render: ") + (s.offscreen ? "offscreen " : "") + (ver ? ver : "GL ES") + " on " +
            gl_device::renderer_name());
}

}  // namespace

bool gl_device::ready() { return ds().ready; }
std::uint32_t gl_device::generation() { return ds().generation; }
bool gl_device::offscreen() { return ds().offscreen; }
int gl_device::max_texture_size() { return ds().max_texture; }

const char* gl_device::renderer_name() {
  if (!ds().ready) return "null renderer";
  const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return r ? r : "unknown";
}

bool gl_device::adopt_host_context() {
  auto& s = ds();
  // Any context already in place counts, an offscreen one included; it is not swapped for the
  // window's.
  if (s.ready) return true;
  if (!host::gl_context() || !host::window()) return false;
  if (SDL_GL_MakeCurrent(static_cast<SDL_Window*>(host::window()), host::gl_context()) != 0) {
    log::error(std::string("render: cannot use the window's GL context (") + SDL_GetError() + ")");
    return false;
  }
  s.offscreen = false;
  on_new_context();
  return true;
}

bool gl_device::init_offscreen(int width, int height) {
  auto& s = ds();
  // Applied even when a context exists, so a repeated call can resize; the buffer follows at the
  // next screen_framebuffer().
  if (width > 0 && height > 0) screen::set_size(width, height);
  if (s.ready) return true;
  if (s.offscreen_failed) return false;
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    // Keep a real display out of it unless the caller chose a driver.
    if (!SDL_getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      log::error(std::string("render: no video driver for offscreen drawing (") + SDL_GetError() +
                 "); using the null renderer");
      s.offscreen_failed = true;
      return false;
    }
  }
  // SDL reads these attributes when it creates the window and context, so they must be set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // The window itself is never drawn to (the screen is an FBO), so keep it tiny.
  s.own_window = SDL_CreateWindow("offscreen", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (s.own_window) s.own_context = SDL_GL_CreateContext(s.own_window);
  if (!s.own_window || !s.own_context) {
    log::error(std::string("render: cannot create an offscreen GL ES 3 context (") + SDL_GetError() +
               "); using the null renderer");
    if (s.own_window) SDL_DestroyWindow(s.own_window);
    s.own_window = nullptr;
    s.offscreen_failed = true;
    return false;
  }
  SDL_GL_MakeCurrent(s.own_window, s.own_context);
  s.offscreen = true;
  on_new_context();
  return true;
}

void gl_device::present() {
  if (!ds().ready) return;
  if (!ds().offscreen && host::window()) {
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(host::window()));
    // Forgets the cached state after a swap, so the next frame sets its state anew. Offscreen
    // there is nothing to swap and the cache stays.
    invalidate();
  } else {
    glFlush();
  }
}

unsigned gl_device::screen_framebuffer() {
  auto& s = ds();
  if (!s.ready || !s.offscreen) return 0;
  int w = screen::width() > 0 ? screen::width() : 1;
  int h = screen::height() > 0 ? screen::height() : 1;
  if (w > s.max_texture) w = s.max_texture;
  if (h > s.max_texture) h = s.max_texture;
  if (s.screen_fbo && w == s.screen_w && h == s.screen_h) return s.screen_fbo;
  // The names are made once; a resize only gives the same renderbuffers new storage.
  if (!s.screen_fbo) {
    glGenFramebuffers(1, &s.screen_fbo);
    glGenRenderbuffers(1, &s.screen_color);
    glGenRenderbuffers(1, &s.screen_depth);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, s.screen_color);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
  glBindRenderbuffer(GL_RENDERBUFFER, s.screen_depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, s.screen_fbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, s.screen_color);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, s.screen_depth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    log::error("render: the offscreen screen buffer is incomplete");
  // The bind above went round bind_framebuffer(), so the cache is told by hand; otherwise the next
  // bind of the former framebuffer would be skipped.
  s.fbo = static_cast<int>(s.screen_fbo);
  s.screen_w = w;
  s.screen_h = h;
  return s.screen_fbo;
}

void gl_device::bind_framebuffer(unsigned fbo) {
  auto& s = ds();
  if (s.fbo == static_cast<int>(fbo)) return;
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  s.fbo = static_cast<int>(fbo);
}

void gl_device::set_viewport(int x, int y, int w, int h) {
  auto& s = ds();
  if (s.vp[0] == x && s.vp[1] == y && s.vp[2] == w && s.vp[3] == h) return;
  glViewport(x, y, w, h);
  s.vp[0] = x, s.vp[1] = y, s.vp[2] = w, s.vp[3] = h;
}

// The rectangle matters only when on. Switching off keeps the cached one, so switching on again
// with the same rectangle needs just the enable. A scissor left on also clips glClear.
void gl_device::set_scissor(bool on, int x, int y, int w, int h) {
  auto& s = ds();
  if (s.scissor != static_cast<int>(on)) {
    if (on)
      glEnable(GL_SCISSOR_TEST);
    else
      glDisable(GL_SCISSOR_TEST);
    s.scissor = on;
  }
  if (on && !(s.sc[0] == x && s.sc[1] == y && s.sc[2] == w && s.sc[3] == h)) {
    glScissor(x, y, w, h);
    s.sc[0] = x, s.sc[1] = y, s.sc[2] = w, s.sc[3] = h;
  }
}

void gl_device::use_program(unsigned program) {
  auto& s = ds();
  if (s.program == static_cast<int>(program)) return;
  glUseProgram(program);
  s.program = static_cast<int>(program);
}

// For alpha mode, coverage 0.5 drawn over 0.5 leaves 0.5 + 0.5 * 0.5 = 0.75 in the target. The
// remaining mode adds light and leaves the target's alpha as it was.
void gl_device::set_blend(blend_mode m) {
  auto& s = ds();
  int v = static_cast<int>(m);
  if (s.blend == v) return;
  if (m == blend_mode::opaque) {
    glDisable(GL_BLEND);
  } else {
    glEnable(GL_BLEND);
    // Alpha in the target stays a coverage value, so a read-back frame has sensible alpha.
    if (m == blend_mode::alpha)
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    else
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  }
  s.blend = v;
}

// GL writes no depth while the test is off, whatever the mask says. The mask also governs glClear,
// so writing must be on before the depth buffer is cleared.
void gl_device::set_depth(bool test, bool write) {
  auto& s = ds();
  if (s.depth_test != static_cast<int>(test)) {
    if (test)
      glEnable(GL_DEPTH_TEST);
    else
      glDisable(GL_DEPTH_TEST);
    s.depth_test = test;
  }
  if (s.depth_write != static_cast<int>(write)) {
    glDepthMask(write ? GL_TRUE : GL_FALSE);
    s.depth_write = write;
  }
}

void gl_device::set_cull(cull_mode c, bool mirrored) {
  auto& s = ds();
  int v = static_cast<int>(c);
  if (s.cull != v) {
    if (c == cull_mode::off) {
      glDisable(GL_CULL_FACE);
    } else {
      glEnable(GL_CULL_FACE);
      glCullFace(c == cull_mode::back ? GL_BACK : GL_FRONT);
    }
    s.cull = v;
  }
  // Front faces are clockwise. A mirroring transform reverses the winding on screen, so the front
  // face is switched to keep the same sides visible.
  int f = mirrored ? 1 : 0;
  if (s.front != f) {
    glFrontFace(mirrored ? GL_CCW : GL_CW);
    s.front = f;
  }
}

// Units outside 0 to 7 are ignored. If the texture is already bound there, the active unit is left
// alone, so code about to upload cannot assume that this unit is active.
void gl_device::bind_texture(int unit, unsigned tex) {
  auto& s = ds();
  if (unit < 0 || unit >= 8) return;
  if (s.textures[unit] == static_cast<int>(tex)) return;
  if (s.active_unit != unit) {
    glActiveTexture(GL_TEXTURE0 + static_cast<unsigned>(unit));
    s.active_unit = unit;
  }
  glBindTexture(GL_TEXTURE_2D, tex);
  s.textures[unit] = static_cast<int>(tex);
}

void gl_device::bind_vertex_array(unsigned vao) {
  auto& s = ds();
  if (s.vao == static_cast<int>(vao)) return;
  glBindVertexArray(vao);
  s.vao = static_cast<int>(vao);
}

// Hands back new names and leaves the vertex array bound; the buffers have no storage yet.
void gl_device::create_vertex_array(unsigned& vao, unsigned& vbo, unsigned& ibo, int stride,
                                    std::initializer_list<vertex_attribute> attributes) {
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vbo);
  glGenBuffers(1, &ibo);
  // Must come before the index buffer's bind, which GL records in the bound vertex array. The
  // vertex buffer is recorded by each glVertexAttribPointer call instead.
  bind_vertex_array(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
  for (const vertex_attribute& a : attributes) {
    glEnableVertexAttribArray(a.slot);
    glVertexAttribPointer(a.slot, a.size, a.type, a.normalized ? GL_TRUE : GL_FALSE, stride,
                          reinterpret_cast<void*>(static_cast<std::uintptr_t>(a.offset)));
  }
}

// Makes every cached value unknown, so the next setter of each kind reaches GL. With a context it
// also restores the fixed settings that no setter here covers.
void gl_device::invalidate() {
  auto& s = ds();
  s.fbo = s.program = s.vao = -1;
  s.blend = s.depth_test = s.depth_write = s.cull = s.front = s.scissor = -1;
  for (int& v : s.vp) v = -1;
  for (int& v : s.sc) v = -1;
  s.active_unit = -1;
  for (int& t : s.textures) t = -1;
  if (s.ready) {
    set_attribute_defaults();
    // Rows are tightly packed: with GL's default of 4, a one-byte-per-pixel row of 5 would be read
    // as 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Equal depth passes, so a surface can be drawn again over itself.
    glDepthFunc(GL_LEQUAL);
  }
}

// The id is zeroed in any case, so a second call does nothing. A name from another generation is
// only forgotten, since the same number may now belong to a live object.
void gl_device::delete_buffer(unsigned& id, std::uint32_t gen) {
  if (id && ds().ready && gen == ds().generation) glDeleteBuffers(1, &id);
  id = 0;
}

void gl_device::delete_vertex_array(unsigned& id, std::uint32_t gen) {
  if (id && ds().ready && gen == ds().generation) {
    // GL may hand out a deleted name again. If 7 stayed cached, binding a new vertex array 7 would
    // be skipped.
    if (ds().vao == static_cast<int>(id)) ds().vao = -1;
    glDeleteVertexArrays(1, &id);
  }
  id = 0;
}

void gl_device::delete_texture(unsigned& id, std::uint32_t gen) {
  if (id && ds().ready && gen == ds().generation) {
    // One texture can be bound to several units, so every slot is checked.
    for (int& t : ds().textures)
      if (t == static_cast<int>(id)) t = -1;
    glDeleteTextures(1, &id);
  }
  id = 0;
}

void gl_device::delete_framebuffer(unsigned& id, std::uint32_t gen) {
  if (id && ds().ready && gen == ds().generation) {
    if (ds().fbo == static_cast<int>(id)) ds().fbo = -1;
    glDeleteFramebuffers(1, &id);
  }
  id = 0;
}

// Renderbuffer bindings are not cached, so there is no entry to clear.
void gl_device::delete_renderbuffer(unsigned& id, std::uint32_t gen) {
  if (id && ds().ready && gen == ds().generation) glDeleteRenderbuffers(1, &id);
  id = 0;
}

}  // namespace eng
