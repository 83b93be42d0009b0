#pragma once
// The rectangle of an interface object, laid out inside its parent's rectangle.
//
// It sits beside the object's ordinary transform and owns that transform's local x and y: the pivot lands
// at the anchor reference point plus the anchored position. Rotation, scale and local z stay the
// transform's. When someone else writes the transform's local position (a floating text moving itself),
// the new x and y are read back as a new anchored position at the next layout, so both ways of moving an
// element agree.
//
// Units are canvas units: one per reference pixel. Under a root canvas the world space is screen pixels
// (origin bottom-left, z into the screen), so world corners are where the element shows on screen.
//
// Layout is pulled: every query re-lays the chain above the rectangle first (a handful of multiplies per
// level), so a value read right after a change anywhere above is current.
#include <cstdint>

#include "engine/core/types.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {

class camera;
class canvas;
class canvas_group;
class rect_mask;
class ui_graphic;

// An axis-aligned rectangle: the minimum corner and the size.
struct ui_rect {
  float x = 0, y = 0, width = 0, height = 0;

  vec2 min() const { return {x, y}; }
  vec2 max() const { return {x + width, y + height}; }
  vec2 size() const { return {width, height}; }
  vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges included.
  bool contains(vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  bool operator==(const ui_rect&) const = default;
};

class rect_transform : public component {
 public:
  vec2 anchor_min() const { return anchor_min_; }
  vec2 anchor_max() const { return anchor_max_; }
  vec2 pivot() const { return pivot_; }
  // From the anchor reference point (the anchors' box at the pivot's fraction) to the pivot.
  vec2 anchored_position() const;
  // The size minus the part the anchors give (the whole size when both anchors meet).
  vec2 size_delta() const { return size_delta_; }

  void set_anchor_min(vec2 a);
  void set_anchor_max(vec2 a);
  void set_anchors(vec2 min, vec2 max);
  void set_pivot(vec2 p);
  void set_anchored_position(vec2 p);
  void set_size_delta(vec2 d);
  // Sets the size delta so that the rectangle gets this size under its current anchors.
  void set_size(vec2 size);
  // Anchors spanning the whole parent, nothing added: the rectangle fills its parent.
  void stretch_to_parent();

  // Local rectangle, relative to the pivot (a pivot at the centre gives x = -width / 2).
  ui_rect rect() const;
  vec2 size() const { return rect().size(); }
  // Bottom-left, top-left, top-right, bottom-right.
  void get_local_corners(vec3 out[4]) const;
  void get_world_corners(vec3 out[4]) const;

  // The point on this rectangle's plane under a screen point (pixels, origin bottom-left). False when the
  // rectangle is not under a canvas, its plane is seen edge-on, or it is scaled to nothing.
  bool screen_point_to_world(vec2 screen_point, vec3& out) const;
  // The same point in the rectangle's local space (relative to its pivot).
  bool screen_point_to_local(vec2 screen_point, vec2& out) const;
  // Where a world point seen by a camera shows in this rectangle's local space: what a floating text under
  // this rectangle sets as its local position to sit over a point of the 3D world. False for a point
  // behind the camera or when the screen point cannot be placed on the rectangle.
  bool world_point_to_local(const camera& cam, vec3 world_point, vec2& out) const;
  // The screen point falls inside the rectangle.
  bool contains_screen_point(vec2 screen_point) const;

  // The parent's rectangle, or nullptr when the parent has none (laid out as a zero rectangle at its origin).
  rect_transform* parent_rect() const;
  // The root canvas this rectangle draws under, or nullptr.
  canvas* root_canvas() const;

  // Interface internals: the canvas that sizes this rectangle from the screen, and the graphic and group
  // on the same object (kept here so the per-frame walk needs no component search).
  void set_driver(canvas* c) { driver_ = c; }
  canvas* driver() const { return driver_; }
  ui_graphic* graphic() const { return graphic_; }
  void set_graphic(ui_graphic* g) { graphic_ = g; }
  canvas_group* group() const { return group_; }
  void set_group(canvas_group* g) { group_ = g; }
  rect_mask* mask() const { return mask_; }
  void set_mask(rect_mask* m) { mask_ = m; }
  // Lays this rectangle out from its parent's cached rectangle, without looking further up. The frame
  // walk calls it top-down; queries use refresh(), which starts at the root.
  void layout_from(const rect_transform* parent) const;
  void refresh() const;
  // The rectangle as last laid out.
  const ui_rect& cached_rect() const { return rect_; }
  // Grows whenever the laid-out size changes (graphics rebuild their geometry when it does).
  std::uint64_t size_stamp() const { return size_stamp_; }

  void awake() override;
  void on_destroy() override;
  void on_transform_parent_changed() override;

 private:
  void changed_shape();

  vec2 anchor_min_{0.5f};
  vec2 anchor_max_{0.5f};
  vec2 pivot_{0.5f};
  vec2 size_delta_{100.0f};
  mutable vec2 anchored_{0.0f};

  // Layout cache.
  mutable ui_rect rect_{-50, -50, 100, 100};
  mutable vec2 anchor_ref_{0.0f};
  mutable vec2 applied_{0.0f};
  mutable std::uint64_t size_stamp_ = 1;
  mutable const eng::transform* parent_tf_ = nullptr;
  mutable ref<rect_transform> parent_rt_;
  mutable std::uint64_t parent_epoch_ = 0;
  mutable bool parent_known_ = false;

  canvas* driver_ = nullptr;
  ui_graphic* graphic_ = nullptr;
  canvas_group* group_ = nullptr;
  rect_mask* mask_ = nullptr;
};

}  // namespace eng
