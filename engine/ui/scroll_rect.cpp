/*
 * Turns drags into moves of the content's anchored position, and keeps it moving afterwards by a
 * glide or a spring. handle_begin_drag records the starting points handle_drag measures from;
 * late_update derives the velocity during the drag and uses it up after the release. Both ask
 * offset_for how far a planned move would leave the content from its edge, and both write through
 * set_content_position, which holds a disabled axis still.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>
#include <limits>

#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas_group.h"

namespace eng {
namespace {

// How far content pulled `over` units past its edge follows the pointer: less and less the further.
float rubber_delta(float over, float view_size) {
  if (view_size <= 0) return 0;
  // Approaches view_size without reaching it: in a view of 100, a pull of 100 past the edge gives
  // 1 - 1/1.55 of it, about 35 units.
  return (1.0f - 1.0f / (std::fabs(over) * 0.55f / view_size + 1.0f)) * view_size * (over < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards target that takes about smooth_time to arrive.
float smooth_damp(float current, float target, float& speed, float smooth_time, float dt) {
  smooth_time = std::max(0.0001f, smooth_time);
  const float omega = 2.0f / smooth_time;
  const float x = omega * dt;
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (speed + omega * change) * dt;
  speed = (speed - omega * temp) * exp;
  float out = target + (change + temp) * exp;
  // Never overshoot.
  if ((target - current > 0) == (out > target)) {
    out = target;
    speed = dt > 0 ? (out - target) / dt : 0.0f;
  }
  return out;
}

}  // namespace

rect_transform* scroll_rect::view_rect() const {
  if (rect_transform* v = viewport.try_get()) return v;
  return game_object().get_component<rect_transform>();
}

scroll_rect::box scroll_rect::view_bounds() const {
  rect_transform* v = view_rect();
  if (!v) return {};
  const ui_rect r = v->rect();
  return {r.min(), r.max()};
}

scroll_rect::box scroll_rect::content_bounds() const {
  rect_transform* c = content.try_get();
  rect_transform* v = view_rect();
  if (!c || !v) return {};
  vec3 corners[4];
  c->get_world_corners(corners);
  box b{vec2(std::numeric_limits<float>::max()), vec2(std::numeric_limits<float>::lowest())};
  for (const vec3& w : corners) {
    const vec2 p(v->transform().inverse_transform_point(w));
    b.min = glm::min(b.min, p);
    b.max = glm::max(b.max, p);
  }
  // Content smaller than the view behaves as if it were the view's size, placed by its pivot.
  const box view = view_bounds();
  const vec2 excess = view.size() - b.size();
  const vec2 pivot = c->pivot();
  for (int i = 0; i < 2; ++i)
    if (excess[i] > 0) {
      // Content 60 tall in a view of 100 with pivot y 1 gets all 40 units of excess below it, so
      // offset_for lines its top up with the view's top.
      b.min[i] -= excess[i] * pivot[i];
      b.max[i] += excess[i] * (1.0f - pivot[i]);
    }
  return b;
}

vec2 scroll_rect::offset_for(vec2 delta) const {
  vec2 off(0);
  if (movement == movement_type::unrestricted) return off;
  const box c = content_bounds(), v = view_bounds();
  const bool axis_on[2] = {horizontal, vertical};
  for (int i = 0; i < 2; ++i) {
    if (!axis_on[i]) continue;
    // The grown box is at least the view's size, so one side at most leaves a gap. View 0..100,
    // content -50..150, delta 70: lo is 20 and the offset -20.
    const float lo = c.min[i] + delta[i], hi = c.max[i] + delta[i];
    if (lo > v.min[i])
      off[i] = v.min[i] - lo;
    else if (hi < v.max[i])
      off[i] = v.max[i] - hi;
  }
  return off;
}

void scroll_rect::set_content_position(vec2 p) {
  rect_transform* c = content.try_get();
  if (!c) return;
  const vec2 cur = c->anchored_position();
  if (!horizontal) p.x = cur.x;
  if (!vertical) p.y = cur.y;
  if (p != cur) c->set_anchored_position(p);
}

vec2 scroll_rect::normalized_position() const {
  const box c = content_bounds(), v = view_bounds();
  vec2 out(0);
  for (int i = 0; i < 2; ++i) {
    const float hidden = c.size()[i] - v.size()[i];
    // Content at -50..150 in a view of 0..100 hides 100 units and reads 0.5; pulled past an edge
    // it reads outside 0..1.
    if (hidden > 1e-4f)
      out[i] = (v.min[i] - c.min[i]) / hidden;
    else
      out[i] = v.min[i] > c.min[i] ? 1.0f : 0.0f;
  }
  return out;
}

void scroll_rect::set_normalized_position(vec2 p) {
  rect_transform* c = content.try_get();
  if (!c) return;
  const box cb = content_bounds(), v = view_bounds();
  vec2 pos = c->anchored_position();
  for (int i = 0; i < 2; ++i) {
    const float hidden = cb.size()[i] - v.size()[i];
    // Solves normalized_position for the content's low edge: with 100 hidden and the view starting
    // at 0, p = 1 wants -100, so content at -50 moves by -50.
    const float want_min = v.min[i] - p[i] * hidden;
    pos[i] += want_min - cb.min[i];
  }
  set_content_position(pos);
  velocity_ = vec2(0);
}

bool scroll_rect::handles_drag() const { return canvas_group::allows_interaction(transform()); }

void scroll_rect::handle_begin_drag(const pointer_event& e) {
  rect_transform* v = view_rect();
  rect_transform* c = content.try_get();
  if (!v || !c) return;
  if (!v->screen_point_to_local(e.position, pointer_start_)) return;
  content_start_ = c->anchored_position();
  velocity_ = vec2(0);
  drag_pointer_ = e.pointer_id;
  dragging_ = true;
}

void scroll_rect::handle_drag(const pointer_event& e) {
  if (!dragging_ || e.pointer_id != drag_pointer_) return;
  rect_transform* v = view_rect();
  rect_transform* c = content.try_get();
  vec2 local;
  if (!v || !c || !v->screen_point_to_local(e.position, local)) return;
  // Measured from the drag's start rather than step by step, so the resistance does not build up
  // on itself.
  vec2 pos = content_start_ + (local - pointer_start_);
  const vec2 off = offset_for(pos - c->anchored_position());
  // First back to the edge, then, if elastic, out again by the eased part of the same distance.
  pos += off;
  if (movement == movement_type::elastic) {
    const vec2 view = view_bounds().size();
    for (int i = 0; i < 2; ++i)
      if (off[i] != 0) pos[i] -= rubber_delta(off[i], view[i]);
  }
  set_content_position(pos);
}

void scroll_rect::handle_end_drag(const pointer_event& e) {
  if (e.pointer_id == drag_pointer_) dragging_ = false;
}

void scroll_rect::on_disable() {
  dragging_ = false;
  velocity_ = vec2(0);
  // Makes the first update after enabling take the current position as its baseline, not one from
  // before.
  has_prev_ = false;
}

void scroll_rect::late_update() {
  rect_transform* c = content.try_get();
  if (!c) return;
  const float dt = time::unscaled_delta_time();
  if (!(dt > 0)) return;
  const vec2 start = c->anchored_position();
  if (!has_prev_) {
    prev_position_ = start;
    has_prev_ = true;
  }
  const vec2 off = offset_for(vec2(0));
  if (!dragging_ && (off != vec2(0) || velocity_ != vec2(0))) {
    vec2 pos = start;
    for (int i = 0; i < 2; ++i) {
      // Past an edge the spring replaces the glide and inherits its speed, so a fling runs out and
      // returns smoothly.
      if (movement == movement_type::elastic && off[i] != 0) {
        float speed = velocity_[i];
        pos[i] = smooth_damp(start[i], start[i] + off[i], speed, elasticity, dt);
        if (std::fabs(speed) < 1) speed = 0;
        velocity_[i] = speed;
      } else if (inertia) {
        // The power makes slowing independent of the frame rate: at 0.135, a speed of 1000 is
        // about 367 after half a second.
        velocity_[i] *= std::pow(deceleration_rate, dt);
        if (std::fabs(velocity_[i]) < 1) velocity_[i] = 0;
        pos[i] += velocity_[i] * dt;
      } else {
        velocity_[i] = 0;
      }
    }
    if (!horizontal) velocity_.x = 0;
    if (!vertical) velocity_.y = 0;
    if (movement == movement_type::clamped) {
      // The content has not moved yet, so its bounds are still those at start.
      const vec2 o = offset_for(pos - start);
      pos += o;
      for (int i = 0; i < 2; ++i)
        if (o[i] != 0) velocity_[i] = 0;
    }
    set_content_position(pos);
  }
  const vec2 now = c->anchored_position();
  if (dragging_ && inertia) {
    const vec2 v = (now - prev_position_) / dt;
    // Blends over recent frames: one of 0.02 s counts for a fifth. Holding still before letting go
    // lets the speed die away.
    velocity_ = glm::mix(velocity_, v, std::min(1.0f, dt * 10.0f));
  }
  if (now != prev_position_) {
    prev_position_ = now;
    on_value_changed.invoke(normalized_position());
  }
}

}  // namespace eng
