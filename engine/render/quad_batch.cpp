#include "engine/render/quad_batch.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/gl_device.h"
#include "engine/render/material.h"
#include "engine/render/render_system.h"
#include "engine/render/shader.h"
#include "engine/render/shader_program.h"
#include "engine/render/texture2d.h"

namespace eng {
namespace {

const material& interface_material() {
  static const material m("interface");
  return m;
}

std::uint64_t next_serial() {
  static std::uint64_t n = 1ull << 40;  // apart from the camera passes' serials
  return ++n;
}

bool same_rect(const pixel_rect& a, const pixel_rect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace

quad_batch::quad_batch() {
  verts_.reserve(4096);
  runs_.reserve(64);
}

quad_batch::~quad_batch() {
  gl_device::delete_vertex_array(vao_, gen_);
  gl_device::delete_buffer(vbo_, gen_);
  gl_device::delete_buffer(ibo_, gen_);
}

void quad_batch::begin(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  active_ = true;
  depth_cleared_ = false;
  draw_calls_ = quads_ = 0;
  verts_.clear();
  runs_.clear();
  clips_.clear();
}

void quad_batch::end() {
  flush();
  active_ = false;
}

void quad_batch::push_clip(pixel_rect r) {
  if (!clips_.empty()) {
    const pixel_rect& c = clips_.back();
    const int x0 = std::max(r.x, c.x), y0 = std::max(r.y, c.y);
    const int x1 = std::min(r.x + r.width, c.x + c.width), y1 = std::min(r.y + r.height, c.y + c.height);
    r = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  }
  clips_.push_back(r);
}

void quad_batch::pop_clip() {
  if (!clips_.empty()) clips_.pop_back();
}

void quad_batch::add(texture* tex, std::span<const quad_vertex> verts, const mat4& xf, color mul,
                     const material* mat) {
  const std::size_t quads = verts.size() / 4;
  if (!active_ || quads == 0) return;
  const bool clipped = !clips_.empty();
  const pixel_rect clip = clipped ? clips_.back() : pixel_rect{};
  if (clipped && (clip.width <= 0 || clip.height <= 0)) return;
  const std::uint32_t first = static_cast<std::uint32_t>(verts_.size() / 4);
  // A blended quad with an alpha of 0 at every corner changes no pixel: it is left out.
  const shader& sh = *(mat ? *mat : interface_material()).shader();
  const bool blended = sh.blend() != blend_mode::opaque && !sh.depth_write();
  std::uint32_t kept = 0;
  for (std::size_t q = 0; q < quads; ++q) {
    const std::size_t at = verts_.size();
    float alpha = 0.0f;
    for (std::size_t i = q * 4; i < q * 4 + 4; ++i) {
      const quad_vertex& v = verts[i];
      const vec4 p = xf * vec4(v.position, 0.0f, 1.0f);
      const color c = v.tint * mul;
      alpha = std::max(alpha, std::fabs(c.a));
      verts_.push_back({{p.x, p.y, 0.0f}, {v.uv.x, v.uv.y}, {c.r, c.g, c.b, c.a}});
    }
    if (blended && alpha == 0.0f)
      verts_.resize(at);
    else
      ++kept;
  }
  if (kept == 0) return;
  if (!runs_.empty() && runs_.back().tex == tex && runs_.back().mat == mat &&
      runs_.back().clipped == clipped && (!clipped || same_rect(runs_.back().clip, clip))) {
    runs_.back().quads += kept;
  } else {
    runs_.push_back({tex, mat, first, kept, clip, clipped});
  }
}

void quad_batch::add_rect(texture* tex, vec2 lo, vec2 hi, color c, vec2 uv_min, vec2 uv_max) {
  const quad_vertex q[4] = {{{lo.x, lo.y}, {uv_min.x, uv_min.y}, c},
                            {{lo.x, hi.y}, {uv_min.x, uv_max.y}, c},
                            {{hi.x, hi.y}, {uv_max.x, uv_max.y}, c},
                            {{hi.x, lo.y}, {uv_max.x, uv_min.y}, c}};
  add(tex, q);
}

void quad_batch::ensure_gpu() {
  if (gen_ != gl_device::generation()) {
    vao_ = vbo_ = ibo_ = 0;
    vbo_capacity_ = 0;
    index_quads_ = 0;
    gen_ = gl_device::generation();
  }
  if (!vao_) {
    // Quads carry no normals: slot 1 stays off.
    gl_device::create_vertex_array(vao_, vbo_, ibo_, sizeof(gpu_vertex),
                                   {{0, 3, GL_FLOAT, false, offsetof(gpu_vertex, pos)},
                                    {2, 2, GL_FLOAT, false, offsetof(gpu_vertex, uv)},
                                    {3, 4, GL_FLOAT, false, offsetof(gpu_vertex, rgba)}});
  }
  gl_device::bind_vertex_array(vao_);
  const std::uint32_t quads = static_cast<std::uint32_t>(verts_.size() / 4);
  if (quads > index_quads_) {
    std::uint32_t n = std::max<std::uint32_t>(quads, index_quads_ * 2);
    n = std::max<std::uint32_t>(n, 256);
    std::vector<std::uint32_t> idx(static_cast<std::size_t>(n) * 6);
    for (std::uint32_t q = 0; q < n; ++q) {
      const std::uint32_t b = q * 4;
      std::uint32_t* o = &idx[static_cast<std::size_t>(q) * 6];
      o[0] = b, o[1] = b + 1, o[2] = b + 2, o[3] = b, o[4] = b + 2, o[5] = b + 3;
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint32_t)),
                 idx.data(), GL_STATIC_DRAW);
    index_quads_ = n;
  }
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const std::size_t bytes = verts_.size() * sizeof(gpu_vertex);
  if (bytes > vbo_capacity_) {
    vbo_capacity_ = std::max(bytes, vbo_capacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vbo_capacity_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), verts_.data());
}

void quad_batch::flush() {
  if (runs_.empty() || !gl_device::ready()) {
    verts_.clear();
    runs_.clear();
    return;
  }
  ensure_gpu();
  view_uniforms vu;
  vu.view = mat4(1.0f);
  vu.view[2][2] = -1.0f;
  vu.proj =
      glm::ortho(0.0f, static_cast<float>(width_), 0.0f, static_cast<float>(height_), -10000.0f, 10000.0f);
  vu.serial = next_serial();
  gl_device::set_viewport(0, 0, width_, height_);
  for (const run& r : runs_) {
    const material& m = r.mat ? *r.mat : interface_material();
    shader* sh = m.shader();
    texture* tex = r.tex ? r.tex : texture2d::white().get();
    shader_program* prog = sh->program(shader_program::samples_texture(*sh, &m, tex));
    if (!prog) continue;
    gl_device::bind_vertex_array(vao_);
    prog->use(vu);
    prog->apply_material(*sh, &m, tex);
    gl_device::set_blend(sh->blend());
    gl_device::set_depth(false, false);
    gl_device::set_cull(cull_mode::off, false);
    if (r.clipped)
      gl_device::set_scissor(true, r.clip.x, r.clip.y, r.clip.width, r.clip.height);
    else
      gl_device::set_scissor(false);
    glDrawElements(
        GL_TRIANGLES, static_cast<GLsizei>(r.quads * 6), GL_UNSIGNED_INT,
        reinterpret_cast<void*>(static_cast<std::size_t>(r.first_index) * 6 * sizeof(std::uint32_t)));
    ++draw_calls_;
    quads_ += static_cast<int>(r.quads);
  }
  gl_device::set_scissor(false);
  verts_.clear();
  runs_.clear();
}

void quad_batch::draw_renderer(renderer& r) {
  if (!active_) return;
  flush();
  if (!gl_device::ready()) return;
  if (!depth_cleared_) {
    gl_device::set_depth(true, true);
    glClear(GL_DEPTH_BUFFER_BIT);
    depth_cleared_ = true;
  }
  mat4 view(1.0f);
  view[2][2] = -1.0f;
  const mat4 proj =
      glm::ortho(0.0f, static_cast<float>(width_), 0.0f, static_cast<float>(height_), -10000.0f, 10000.0f);
  gl_device::set_viewport(0, 0, width_, height_);
  // Counted in the frame's statistics directly, not in draw_calls().
  render_system::instance().draw_single(r, view, proj);
}

}  // namespace eng
