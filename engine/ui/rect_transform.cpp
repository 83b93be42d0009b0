/*
 * Computes a rectangle from its parent's rectangle, anchors, pivot and size delta, and maps screen
 * points into it. refresh() climbs the chain of parent rectangles and runs layout_from() on the
 * way back down, so each level reads a parent that is already current. Setters refresh before and
 * after a change: the first pass takes in outside moves of the transform under the old values, the
 * second applies the new ones. Const queries therefore write the mutable cache and may move the
 * transform.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>

#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"

namespace eng {
namespace {

// Grows whenever a rectangle comes or goes, so cached parent look-ups know to look again.
std::uint64_t g_rect_epoch = 1;

}  // namespace

void rect_transform::awake() { ++g_rect_epoch; }
void rect_transform::on_destroy() { ++g_rect_epoch; }
void rect_transform::on_transform_parent_changed() { parent_known_ = false; }

rect_transform* rect_transform::parent_rect() const {
  const eng::transform* p = transform().parent();
  // An empty cached ref is a valid answer (the parent has no rectangle), so only a ref that was
  // set and has since died forces a new search.
  if (!parent_known_ || p != parent_tf_ || parent_epoch_ != g_rect_epoch ||
      (parent_rt_.token() && !parent_rt_.alive())) {
    parent_tf_ = p;
    parent_rt_ = p ? p->game_object().get_component<rect_transform>() : nullptr;
    parent_epoch_ = g_rect_epoch;
    parent_known_ = true;
  }
  return parent_rt_.try_get();
}

canvas* rect_transform::root_canvas() const {
  for (const eng::transform* t = &transform(); t; t = t->parent()) {
    canvas* c = t->game_object().get_component<canvas>();
    if (c && c->is_root() && c->enabled()) return c;
  }
  return nullptr;
}

void rect_transform::layout_from(const rect_transform* parent) const {
  // A root canvas's rectangle ignores anchors, pivot and size delta: it is the canvas size,
  // centred on the origin.
  if (driver_ && driver_->is_root()) {
    driver_->place();
    const vec2 size = driver_->size();
    const ui_rect r{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    if (!(r == rect_)) {
      rect_ = r;
      ++size_stamp_;
    }
    return;
  }
  const ui_rect pr = parent ? parent->rect_ : ui_rect{};
  // With a centred 400x200 parent, both anchors and the pivot at (1, 1) and a size delta of
  // 100x100, amin, amax and ref are all (200, 100). An anchored position of (-10, -10) then puts
  // the pivot at (190, 90).
  const vec2 amin = pr.min() + anchor_min_ * pr.size();
  const vec2 amax = pr.min() + anchor_max_ * pr.size();
  const vec2 size = (amax - amin) + size_delta_;
  const vec2 ref = amin + (amax - amin) * pivot_;

  eng::transform& tf = transform();
  const vec3 lp = tf.local_position();
  // Someone moved the transform since the last layout: that move is a new anchored position.
  if (lp.x != applied_.x || lp.y != applied_.y) anchored_ = vec2(lp) - anchor_ref_;
  // Must follow the test above, which needs the previous layout's reference point: with ref x 200,
  // a transform moved from 190 to 210 reads back as anchored x 10.
  anchor_ref_ = ref;
  const vec2 want = ref + anchored_;
  if (want.x != lp.x || want.y != lp.y) tf.set_local_position(vec3(want, lp.z));
  applied_ = want;

  const ui_rect r{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
  if (!(r == rect_)) {
    rect_ = r;
    // A new pivot also counts, since it shifts the rectangle's corner; a plain move does not.
    ++size_stamp_;
  }
}

void rect_transform::refresh() const {
  const rect_transform* p = parent_rect();
  // A driven root takes its size from the screen, so nothing above it needs laying out.
  if (p && !(driver_ && driver_->is_root())) p->refresh();
  layout_from(p);
}

vec2 rect_transform::anchored_position() const {
  refresh();
  return anchored_;
}

void rect_transform::changed_shape() { refresh(); }

void rect_transform::set_anchor_min(vec2 a) {
  refresh();
  anchor_min_ = a;
  changed_shape();
}
void rect_transform::set_anchor_max(vec2 a) {
  refresh();
  anchor_max_ = a;
  changed_shape();
}
void rect_transform::set_anchors(vec2 min, vec2 max) {
  refresh();
  anchor_min_ = min;
  anchor_max_ = max;
  changed_shape();
}
void rect_transform::set_pivot(vec2 p) {
  refresh();
  pivot_ = p;
  changed_shape();
}
void rect_transform::set_anchored_position(vec2 p) {
  refresh();
  anchored_ = p;
  changed_shape();
}
void rect_transform::set_size_delta(vec2 d) {
  refresh();
  size_delta_ = d;
  changed_shape();
}
void rect_transform::set_size(vec2 size) {
  refresh();
  const rect_transform* p = parent_rect();
  const vec2 psize = p ? p->rect_.size() : vec2(0);
  // With a parent 400 wide and anchors from 0 to 0.5, the anchors give 200, so a wanted width of
  // 250 leaves a delta of 50.
  size_delta_ = size - (anchor_max_ - anchor_min_) * psize;
  changed_shape();
}
void rect_transform::stretch_to_parent() {
  refresh();
  anchor_min_ = vec2(0);
  anchor_max_ = vec2(1);
  size_delta_ = vec2(0);
  anchored_ = vec2(0);
  changed_shape();
}

ui_rect rect_transform::rect() const {
  refresh();
  return rect_;
}

void rect_transform::get_local_corners(vec3 out[4]) const {
  const ui_rect r = rect();
  out[0] = {r.x, r.y, 0};
  out[1] = {r.x, r.y + r.height, 0};
  out[2] = {r.x + r.width, r.y + r.height, 0};
  out[3] = {r.x + r.width, r.y, 0};
}

void rect_transform::get_world_corners(vec3 out[4]) const {
  // This call refreshes the layout, which may move the transform, so the matrix is read after it.
  get_local_corners(out);
  const mat4& m = transform().local_to_world_matrix();
  for (int i = 0; i < 4; ++i) out[i] = vec3(m * vec4(out[i], 1.0f));
}

bool rect_transform::screen_point_to_world(vec2 screen_point, vec3& out) const {
  if (!root_canvas()) return false;
  refresh();
  const mat4& m = transform().local_to_world_matrix();
  // The plane through the pivot spanned by the rectangle's x and y axes; the screen point is the line
  // (x, y, t) looking into the screen.
  const vec3 ax = vec3(m[0]), ay = vec3(m[1]), origin = vec3(m[3]);
  const vec3 n = glm::cross(ax, ay);
  const float len = glm::length(n);
  // A zero scale on x or y makes the cross product zero; the negated comparison also refuses NaN.
  if (!(len > 1e-12f) || !std::isfinite(len)) return false;
  const vec3 nn = n / len;
  if (std::fabs(nn.z) < 1e-6f) return false;
  // Solves dot(nn, (x, y, t) - origin) = 0 for t; an unrotated rectangle gives t = origin.z.
  const float t = (glm::dot(nn, origin) - nn.x * screen_point.x - nn.y * screen_point.y) / nn.z;
  if (!std::isfinite(t)) return false;
  out = vec3(screen_point, t);
  return true;
}

bool rect_transform::screen_point_to_local(vec2 screen_point, vec2& out) const {
  vec3 w;
  if (!screen_point_to_world(screen_point, w)) return false;
  const mat4& m = transform().local_to_world_matrix();
  // Solve within the plane: w - origin = u * ax + v * ay.
  const vec3 ax = vec3(m[0]), ay = vec3(m[1]), d = w - vec3(m[3]);
  const float aa = glm::dot(ax, ax), ab = glm::dot(ax, ay), bb = glm::dot(ay, ay);
  const float da = glm::dot(d, ax), db = glm::dot(d, ay);
  // Cramer's rule on the two dot-product equations, which also copes with axes that are not
  // perpendicular. With ax (2, 0, 0), ay (0, 2, 0) and d (10, 6, 0), det is 16 and out is (80 /
  // 16, 48 / 16) = (5, 3).
  const float det = aa * bb - ab * ab;
  if (!(std::fabs(det) > 1e-20f)) return false;
  out = {(da * bb - db * ab) / det, (db * aa - da * ab) / det};
  return std::isfinite(out.x) && std::isfinite(out.y);
}

bool rect_transform::world_point_to_local(const camera& cam, vec3 world_point, vec2& out) const {
  const vec3 s = cam.world_to_screen_point(world_point);
  if (!(s.z > 0) || !std::isfinite(s.x) || !std::isfinite(s.y)) return false;
  return screen_point_to_local(vec2(s), out);
}

bool rect_transform::contains_screen_point(vec2 screen_point) const {
  vec2 local;
  if (!screen_point_to_local(screen_point, local)) return false;
  // rect_ can be read directly because the conversion above has just refreshed it.
  return rect_.contains(local);
}

}  // namespace eng
