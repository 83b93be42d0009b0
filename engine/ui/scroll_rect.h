#pragma once
// A view that scrolls its content by dragging. The content is a child of the viewport (the scroll view's
// own rectangle unless one is set) and moves by its anchored position. Released, it glides on with its
// velocity, slowing by deceleration_rate per second; an elastic view pulled past its content's edge
// stretches under the pointer with growing resistance and springs back in about `elasticity` seconds.
// It runs on unscaled time, so a paused game still scrolls.
//
// Normalised position: (0, 0) shows the content's bottom-left, (1, 1) its top-right; an axis whose content
// fits in the view reads 0 or 1 by which side it sits.
#include "engine/core/event_list.h"
#include "engine/core/types.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"

namespace eng {

enum class movement_type { unrestricted, elastic, clamped };

class scroll_rect : public component, public pointer_handler {
 public:
  ref<rect_transform> content;
  // Where the content shows; the scroll view's own rectangle when empty.
  ref<rect_transform> viewport;
  bool horizontal = true;
  bool vertical = true;
  movement_type movement = movement_type::elastic;
  // Seconds the spring back takes, roughly (elastic only).
  float elasticity = 0.1f;
  bool inertia = true;
  // The fraction of the speed left after one second of gliding.
  float deceleration_rate = 0.135f;
  // Whenever the content moves: the new normalised position.
  event_list<vec2> on_value_changed;

  // Units per second.
  vec2 velocity() const { return velocity_; }
  void set_velocity(vec2 v) { velocity_ = v; }
  vec2 normalized_position() const;
  void set_normalized_position(vec2 p);
  // Stops a glide and a spring back where they are.
  void stop_movement() { velocity_ = vec2(0); }
  bool dragging() const { return dragging_; }

  bool handles_drag() const override;
  void handle_begin_drag(const pointer_event& e) override;
  void handle_drag(const pointer_event& e) override;
  void handle_end_drag(const pointer_event& e) override;

  void on_disable() override;
  void late_update() override;

 private:
  struct box {
    vec2 min{0}, max{0};
    vec2 size() const { return max - min; }
  };
  rect_transform* view_rect() const;
  // The content's box in the viewport's space, grown to the view's size around its pivot when smaller.
  box content_bounds() const;
  box view_bounds() const;
  // How far the content, moved by delta, would be from staying inside the view (per enabled axis).
  vec2 offset_for(vec2 delta) const;
  void set_content_position(vec2 p);

  vec2 velocity_{0};
  vec2 pointer_start_{0};
  vec2 content_start_{0};
  vec2 prev_position_{0};
  int drag_pointer_ = 0;
  bool dragging_ = false;
  bool has_prev_ = false;
};

}  // namespace eng
