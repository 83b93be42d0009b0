/*
 * Turns the screen size into a scale and a size for the interface below. A root canvas drives the
 * rect_transform on its object, whose layout calls back into place() and size(). Whether the
 * canvas is a root is worked out again on awake, enable and reparenting, and ui_system holds it
 * from enable to disable.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace eng {
namespace {

std::uint64_t g_enable_serial = 0;

}  // namespace

void canvas::set_reference_resolution(vec2 r) {
  // The negated comparison refuses NaN as well; scale_factor() divides by both values.
  if (!(r.x > 0) || !(r.y > 0)) {
    log::warning("canvas '" + game_object().name + "': reference resolution must be positive; kept " +
                 std::to_string(static_cast<int>(reference_.x)) + "x" +
                 std::to_string(static_cast<int>(reference_.y)));
    return;
  }
  reference_ = r;
}

void canvas::set_match_width_or_height(float m) { match_ = m < 0 ? 0.0f : (m > 1 ? 1.0f : m); }

vec2 canvas::screen_size() {
  const int w = screen::width(), h = screen::height();
  if (w <= 0 || h <= 0) return {1920.0f, 1080.0f};
  return {static_cast<float>(w), static_cast<float>(h)};
}

float canvas::scale_factor() const {
  const vec2 s = screen_size();
  // For 2400x1080 at match 0.5, lw is log2(1.25) = 0.322 and lh is 0, so the scale is 2^0.161 =
  // 1.118.
  const float lw = std::log2(s.x / reference_.x), lh = std::log2(s.y / reference_.y);
  return std::exp2(lw + (lh - lw) * match_);
}

vec2 canvas::size() const { return screen_size() / scale_factor(); }

rect_transform& canvas::rect() const {
  if (!rect_) {
    rect_transform* r = game_object().get_component<rect_transform>();
    if (!r) r = game_object().add_component<rect_transform>();
    rect_ = r;
    r->set_driver(const_cast<canvas*>(this));
  }
  return *rect_;
}

void canvas::place() const {
  if (!root_) return;
  eng::transform& tf = transform();
  const vec2 s = screen_size();
  const float k = scale_factor();
  const vec3 pos(s * 0.5f, 0.0f);
  const quat id(1, 0, 0, 0);
  if (tf.position() != pos || tf.rotation() != id) tf.set_position_and_rotation(pos, id);
  vec3 scale(k);
  if (const eng::transform* p = tf.parent()) {
    const vec3 ps = p->lossy_scale();
    // Divides out the parent's scale so the world scale comes to k: k 1.5 under a parent scaled by
    // 3 gives 0.5. A parent axis of zero falls back to k.
    scale = vec3(ps.x != 0 ? k / ps.x : k, ps.y != 0 ? k / ps.y : k, ps.z != 0 ? k / ps.z : k);
  }
  if (tf.local_scale() != scale) tf.set_local_scale(scale);
}

void canvas::find_root() {
  root_ = true;
  for (const eng::transform* t = transform().parent(); t; t = t->parent())
    if (t->game_object().get_component<canvas>()) {
      root_ = false;
      break;
    }
}

void canvas::awake() {
  rect();
  find_root();
}

void canvas::on_enable() {
  find_root();
  rect().set_driver(this);
  // Enabling again takes a new, higher serial, which moves the canvas behind its equals in the
  // order.
  enable_serial_ = ++g_enable_serial;
  ui_system::get().add_canvas(this);
}

void canvas::on_disable() { ui_system::get().remove_canvas(this); }

void canvas::on_destroy() {
  // The rectangle holds a bare pointer to this canvas, so it must be cleared here.
  if (rect_) rect_->set_driver(nullptr);
}

void canvas::on_transform_parent_changed() { find_root(); }

}  // namespace eng
