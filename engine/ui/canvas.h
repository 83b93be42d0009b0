#pragma once
// A surface drawn over the 3D view, after every camera. Everything below it is laid out in reference
// pixels of a 1920x1080 screen and scaled to the real one.
//
// Scaling: the scale factor blends the width ratio and the height ratio in log space,
//   scale = 2 ^ lerp(log2(screen_w / ref_w), log2(screen_h / ref_h), match_width_or_height)
// so match 0 keeps the reference width across the screen, 1 keeps the reference height, and the default
// 0.5 splits the difference on screens of another aspect (a 2400x1080 phone sees 2147x966 units). The
// canvas rectangle is the screen divided by that scale.
//
// A root canvas places its object at the screen centre with that scale, so the world space of everything
// under it is screen pixels. A canvas under another canvas is laid out like any rectangle and only
// groups its children.
#include <cstdint>

#include "engine/core/types.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/rect_transform.h"

namespace eng {

class canvas : public component {
 public:
  vec2 reference_resolution() const { return reference_; }
  // Sizes at or below zero are refused with a log line (the reference stays as it was).
  void set_reference_resolution(vec2 r);
  float match_width_or_height() const { return match_; }
  void set_match_width_or_height(float m);
  // Root canvases draw by ascending sort order, then in the order they were enabled.
  int sort_order() const { return sort_order_; }
  void set_sort_order(int o) { sort_order_ = o; }

  // Screen pixels per canvas unit (for the current screen size).
  float scale_factor() const;
  // The canvas size in units.
  vec2 size() const;
  // No canvas above it.
  bool is_root() const { return root_; }
  rect_transform& rect() const;

  // Interface internals: places a root canvas for the current screen; cheap when nothing changed.
  void place() const;
  // The screen size this canvas sized itself for (a zero or negative size counts as the reference).
  static vec2 screen_size();
  std::uint64_t enable_serial() const { return enable_serial_; }

  void awake() override;
  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;
  void on_transform_parent_changed() override;

 private:
  void find_root();

  vec2 reference_{1920.0f, 1080.0f};
  float match_ = 0.5f;
  int sort_order_ = 0;
  bool root_ = true;
  mutable ref<rect_transform> rect_;
  std::uint64_t enable_serial_ = 0;
};

}  // namespace eng
