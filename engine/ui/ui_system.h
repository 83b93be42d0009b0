#pragma once
// The interface pass of the frame. It keeps the enabled root canvases, lays every rectangle out top-down,
// routes the pointer in the event phase and hands the graphics to the drawing seam after the cameras.
//
// Sections: draw list / pointer routing / frame hooks.
//
// Layout runs twice a frame: before the pointer is routed (so hits use what was drawn last) and after the
// destroy flush (so what is drawn includes this frame's changes). Both walks reuse their buffers.
//
// Drawing: the system is an interface layer of the render system (order 0; service panels draw above).
// Graphics draw in hierarchy order, root canvases by sort order; renderers (meshes, 3D texts) under a
// canvas are drawn in the same order in canvas space and left out by the cameras.
//
// Pointer routing: the press goes to the topmost raycast target under the pointer (last in drawing order;
// a canvas group that does not block raycasts lets the pointer through its branch). From that graphic
// upwards, the first press handler (a button) gets down, up and click; the first drag handler (a scroll
// view) gets the drag once the pointer moved drag_threshold pixels, and the press handler then gets its up
// with no click. The left mouse button is pointer -1, touches their finger ids; each routes on its own.
// What no interface graphic took is left to the game: is_pointer_over_ui() tells which.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/types.h"
#include "engine/platform/runtime.h"
#include "engine/render/interface_layer.h"
#include "engine/scene/ref.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"

namespace eng {

class canvas;
class component;
class renderer;
class ui_graphic;

// One graphic (or renderer) to draw, in drawing order.
struct ui_draw_item {
  const ui_graphic* graphic = nullptr;
  eng::renderer* renderer = nullptr;  // a 3D piece under a canvas, when graphic is nullptr
  mat4 local_to_screen{1.0f};         // the graphic's local units to screen pixels
  float alpha = 1;                    // the canvas groups above, multiplied
  ui_rect clip;                       // screen pixels; only when clipped
  bool clipped = false;
  int canvas_order = 0;  // index of its root canvas in drawing order
};

class ui_system : public frame_system, public interface_layer {
 public:
  // Registers the pass with the frame loop on first use.
  static ui_system& get();

  void add_canvas(canvas* c);
  void remove_canvas(canvas* c);

  // ---- Draw list
  // Lays every enabled root canvas out and rebuilds the draw and hit lists. The frame calls it; tests and
  // tools may call it to read a layout without stepping.
  void layout();
  std::span<const ui_draw_item> draw_list() const { return {items_.data(), items_.size()}; }
  // The topmost raycast target under a screen point as of the last layout, or nullptr.
  ui_graphic* raycast(vec2 screen_point) const;

  // ---- Pointer routing
  // The pointer (-1 the mouse, else a finger id) was over an interface raycast target at its last event
  // this frame, or its current press started on one. With no id: any pointer.
  bool is_pointer_over_ui(int pointer_id) const;
  bool is_pointer_over_ui() const;
  // Pixels a pressed pointer must move before a drag starts.
  float drag_threshold = 10.0f;

  // ---- Drawing
  // Hands the draw list to the batch (the render system calls it after the cameras).
  void draw_interface(quad_batch& batch) override;

  // Frame hooks.
  void deliver_events() override;
  void end_frame(float unscaled_dt) override;
  void on_scene_clear() override;
  void on_reset() override;

 private:
  ui_system() = default;
  struct pointer_track {
    int id = 0;
    bool used = false;
    bool down = false;
    bool over = false;        // over a raycast target at its last position
    bool press_over = false;  // the current (or last) press began over one
    bool dragging = false;
    bool click_ok = false;
    vec2 press_pos{0}, last_pos{0};
    ref<component> press, drag;
  };
  struct hit_target {
    ui_graphic* graphic;
    ui_rect clip;
    bool clipped;
  };
  struct walk_state {
    float alpha;
    bool blocks;
    ui_rect clip;
    bool clipped;
  };
  void sort_canvases();
  void walk(const eng::transform& t, const rect_transform* parent, walk_state st, int canvas_order);
  pointer_track* track(int id, bool create);
  void press(int id, vec2 pos);
  void move(int id, vec2 pos);
  void release(int id, vec2 pos, bool canceled);

  std::vector<canvas*> canvases_;
  bool canvases_sorted_ = true;
  bool collect_renderers_ = false;
  std::vector<ui_draw_item> items_;
  std::vector<hit_target> targets_;
  std::array<pointer_track, 11> pointers_{};
  // Renderers flagged as drawn by the interface this frame and the last (to give back the ones that left).
  std::vector<ref<eng::renderer>> flagged_, flagged_prev_;
};

}  // namespace eng
