#pragma once
// The drawing frame system: keeps the live renderers and cameras, advances trails with the effects, and
// in the runtime's draw phase draws every enabled camera (ascending depth), then the interface layers,
// then presents. It also writes --screenshot files.
//
// Contexts: a windowed run draws into the host's window. Headless runs use the null renderer (nothing
// drawn, camera renders counted) unless use_offscreen() was called (tests, benchmarks) or a screenshot is
// written, which brings up an offscreen GL ES 3 context (SDL's offscreen video driver, EGL on Mesa).
//
// Per camera pass: renderers outside the culling mask or the view frustum are skipped; opaque queues
// draw first, front to back by material and mesh, and identical (mesh, submesh, material, mirroring)
// draws are merged into one instanced draw call; transparent queues (>= 2500) follow far to near, one
// call each, depth-tested without depth writes.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/types.h"
#include "engine/platform/runtime.h"

namespace eng {

class camera;
class renderer;
class interface_layer;
class quad_batch;
class material;
class mesh;
class shader;

struct render_stats {
  std::int64_t frame = 0;         // frames drawn (or counted by the null renderer)
  int draw_calls = 0;             // last frame, every camera and the interface
  int instanced_draws = 0;        // of those, instanced calls covering more than one renderer
  int renderers_drawn = 0;        // renderer submeshes that passed culling, last frame
  int triangles = 0;              // last frame
  int camera_passes = 0;          // last frame, render() calls included
  std::int64_t render_calls = 0;  // camera::render() calls since the reset (null renderer too)
};

class render_system : public frame_system {
 public:
  static render_system& instance();

  // Real pixels in a headless run: an offscreen context with a w x h screen. False (null renderer) when
  // no context can be made; the reason is logged.
  static bool use_offscreen(int width, int height);
  // Drawing happens (window or offscreen); false for the null renderer.
  static bool drawing();
  static const render_stats& stats();
  // The interface layers draw after the cameras, by ascending order.
  static void add_interface_layer(interface_layer* l, int order = 0);
  static void remove_interface_layer(interface_layer* l);

  // Renderer bookkeeping (called by renderer and camera).
  void add(renderer* r);
  void remove(renderer* r);
  void add(camera* c);
  void remove(camera* c);
  // Enabled cameras in drawing order (ascending depth, ties by enabling order), and in enabling order.
  const std::vector<camera*>& cameras();
  const std::vector<camera*>& cameras_in_enable_order() const { return cameras_; }
  const std::vector<renderer*>& renderers() const { return renderers_; }
  // One pass of c into its target; used by the frame and by camera::render().
  void render_camera(camera& c);
  // Draws one renderer with the given matrices into the bound target (the interface's 3D pieces).
  void draw_single(renderer& r, const mat4& view, const mat4& proj);

  // frame_system
  void advance_effects(float scaled_dt) override;
  void draw() override;
  bool draws_frames() const override;
  bool save_screenshot(const std::string& path) override;
  void describe_last_frame(std::string& out) const override;
  void on_reset() override;

  render_system(const render_system&) = delete;
  render_system& operator=(const render_system&) = delete;

 private:
  render_system();
  ~render_system() override;
  bool ensure_context();
  void draw_frame();
  void draw_interface();
  struct draw_item {
    renderer* r;
    mesh* m;
    material* mat;
    shader* sh;
    const mat4* model;  // nullptr: world-space geometry
    int submesh;
    int queue;
    int sorting_order;
    float distance;
    bool mirrored;
    bool outline;
    bool textured;  // false: the shader's variant without a texture fetch
  };
  // Fills items_ with what the camera sees, sorted for drawing; returns the opaque count.
  std::size_t collect(const mat4& view, const mat4& vp, vec3 eye, vec3 fwd, bool ortho, vec3 right, vec3 up,
                      std::uint32_t mask, bool single, renderer* only);
  void submit(std::size_t opaque_count, const mat4& view, const mat4& proj);
  void upload_instances();
  std::vector<draw_item> items_;
  std::vector<std::uint32_t> order_;
  std::vector<draw_item> sorted_;
  // Per draw of sorted_: first instance and how many items it covers.
  std::vector<std::uint32_t> run_start_, run_len_;
  std::vector<float> instance_data_;
  unsigned instance_vbo_ = 0;
  std::uint32_t instance_gen_ = 0;
  std::size_t instance_capacity_ = 0;

  struct layer_entry {
    interface_layer* layer;
    int order;
  };
  std::vector<renderer*> renderers_;
  std::vector<camera*> cameras_;
  std::vector<camera*> sorted_cameras_;
  bool cameras_dirty_ = true;
  std::vector<layer_entry> layers_;
  quad_batch* batch_ = nullptr;
  render_stats stats_;
  bool context_tried_ = false;
  bool in_frame_ = false;
  bool no_fog_ = false;
};

}  // namespace eng
