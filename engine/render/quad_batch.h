#pragma once
// The 2D quad batcher: the interface toolkit, text and service panels hand it quads; it merges every run
// of quads with the same texture, material and clip into one draw call.
//
// Space: a batch is begun for a target of w x h pixels; positions are pixels with (0, 0) at the
// bottom-left corner (the game's screen space, the same as input::mouse_position). A transform given
// with add() maps a quad's own (x, y) into those pixels, so a canvas can hand over its rect-local
// geometry and its matrix as they are.
//
//   quad_batch& b = ...;                     // given to interface_layer::draw_interface
//   quad_vertex q[4] = {{{0, 0}, {0, 0}}, {{0, 50}, {0, 1}}, {{80, 50}, {1, 1}}, {{80, 0}, {1, 0}}};
//   b.add(my_texture, q, canvas_to_screen, color::white());
//
// Corner order of a quad: bottom-left, top-left, top-right, bottom-right (as ui_vertex). Drawing follows
// the order of add() calls (no sorting: later quads cover earlier ones). Colours are not clamped: the
// interface shader multiplies texture x vertex tint x multiplier x the material's _Color/_TintColor.
// Alpha blending, no depth test, no fog. Allocates nothing in steady state.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/types.h"

namespace eng {

class texture;
class material;
class renderer;

struct quad_vertex {
  vec2 position{0.0f};
  vec2 uv{0.0f};
  color tint = color::white();
};

// A scissor rectangle in target pixels (bottom-left origin).
struct pixel_rect {
  int x = 0, y = 0, width = 0, height = 0;
};

class quad_batch {
 public:
  quad_batch();
  ~quad_batch();
  quad_batch(const quad_batch&) = delete;
  quad_batch& operator=(const quad_batch&) = delete;

  // Starts a pass into the bound target of w x h pixels (the render system does this for the screen).
  void begin(int width, int height);
  // Draws what is queued and ends the pass.
  void end();
  int width() const { return width_; }
  int height() const { return height_; }

  // Queues quads: verts holds 4 corners per quad (a count that is not a multiple of 4 drops the rest).
  // tex nullptr samples white; mat nullptr uses the shared "interface" material (its _MainTex is
  // replaced by tex). xf maps (x, y, 0) of each corner to target pixels.
  void add(texture* tex, std::span<const quad_vertex> verts, const mat4& xf = mat4(1.0f),
           color multiplier = color::white(), const material* mat = nullptr);
  // One axis-aligned rectangle in target pixels with uv (0,0)..(1,1) unless given.
  void add_rect(texture* tex, vec2 min, vec2 max, color c, vec2 uv_min = vec2(0.0f),
                vec2 uv_max = vec2(1.0f));

  // Clipping (scroll views): later quads are cut to r (intersected with the current clip when nested).
  void push_clip(pixel_rect r);
  void pop_clip();

  // A 3D renderer in interface space (mesh renderers, text meshes, particles under a canvas): flushes
  // the quads so far, then draws the renderer's geometry with its world space read as target pixels
  // (x right, y up, z into the screen as in the world, kept within +-10000), depth-tested against other
  // renderers drawn this way in the same pass, without fog.
  void draw_renderer(renderer& r);

  // Quad draw calls issued since begin() (draw_renderer's calls count in render_stats directly).
  int draw_calls() const { return draw_calls_; }
  int quads_drawn() const { return quads_; }

 private:
  struct run {
    texture* tex;
    const material* mat;
    std::uint32_t first_index;  // in 6-index units of quads
    std::uint32_t quads;
    pixel_rect clip;
    bool clipped;
  };
  void flush();
  void ensure_gpu();
  struct gpu_vertex {
    float pos[3];
    float uv[2];
    float rgba[4];
  };
  std::vector<gpu_vertex> verts_;
  std::vector<run> runs_;
  std::vector<pixel_rect> clips_;
  int width_ = 0, height_ = 0;
  bool active_ = false;
  bool depth_cleared_ = false;
  int draw_calls_ = 0, quads_ = 0;
  unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
  std::uint32_t gen_ = 0;
  std::size_t vbo_capacity_ = 0;
  std::uint32_t index_quads_ = 0;
};

}  // namespace eng
