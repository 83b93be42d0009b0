/*
 * Holds each object's pose as local values and derives the world matrix and rotation from them on
 * demand. World setters convert through the parent into local values; each pose change ends in
 * mark_dirty, which flags and stamps the whole subtree. World reads go through update_world, which
 * refreshes the ancestors first, so several writes in a row cost one recomputation at the next
 * read. A parent link is stored on both sides, in parent_ and in the parent's children_, and the
 * two must change together.
 */
#include "engine/scene/transform.h"

#include <algorithm>

#include "engine/core/mathf.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_impl.h"

namespace eng {
namespace {

// Scaling the rotation's columns gives translation * rotation * scale: a point is scaled first,
// then turned, then moved.
mat4 trs(vec3 p, quat q, vec3 s) {
  mat4 m = glm::mat4_cast(q);
  m[0] *= s.x;
  m[1] *= s.y;
  m[2] *= s.z;
  m[3] = vec4(p, 1.0f);
  return m;
}

float safe_inv(float v) { return v != 0.0f ? 1.0f / v : 0.0f; }

}  // namespace

// ---- hierarchy ----

transform* transform::child(int i) const {
  if (i < 0 || i >= static_cast<int>(children_.size())) return nullptr;
  return children_[static_cast<std::size_t>(i)];
}

// A child's index is its place in the parent's list. A root's is the number of roots before it in
// the scene's view, skipping empty slots; a root absent from that view answers 0.
int transform::sibling_index() const {
  if (!parent_) {
    // Roots are ordered by creation.
    int i = 0;
    for (object* o : scene::objects_view()) {
      if (!o || o->transform.parent_) continue;
      if (o == owner_) return i;
      ++i;
    }
    return 0;
  }
  auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

// The index counts places after this transform has been taken out: with children a, b, c, moving a
// to 1 gives b, a, c. A negative or too large index means last. Roots are left alone, and nothing
// is marked dirty because sibling order does not affect the pose.
void transform::set_sibling_index(int i) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::find(sib.begin(), sib.end(), this));
  if (i < 0 || i > static_cast<int>(sib.size())) i = static_cast<int>(sib.size());
  sib.insert(sib.begin() + i, this);
}

// Takes the first child with a matching name at each level and never backtracks: if two children
// are called "arm" and only the second has a "hand", "arm/hand" gives nullptr. An empty path gives
// this transform, and a trailing slash is ignored.
transform* transform::find(std::string_view path) const {
  const transform* cur = this;
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const transform* next = nullptr;
    for (auto* ch : cur->children_)
      if (ch->owner_->name == part) {
        next = ch;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<transform*>(cur);
}

// The walk starts at this transform, so it counts as its own child; set_parent relies on that to
// refuse parenting a transform to itself.
bool transform::is_child_of(const transform* ancestor) const {
  for (const transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

transform* transform::root() {
  transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

void transform::detach_from_parent() {
  if (!parent_) return;
  auto& sib = parent_->children_;
  auto it = std::find(sib.begin(), sib.end(), this);
  if (it != sib.end()) sib.erase(it);
  parent_ = nullptr;
}

void transform::set_parent(transform* p, bool keep_world) {
  if (p == parent_) {
    set_as_last_sibling();
    return;
  }
  if (p && p->is_child_of(this)) return;  // would make a cycle
  // The world pose is read before the links change, because these getters go through parent_.
  vec3 wp = position();
  quat wr = rotation();
  vec3 ws = lossy_scale();
  detach_from_parent();
  parent_ = p;
  if (p) p->children_.push_back(this);
  if (keep_world) {
    if (p) {
      vec3 ps = p->lossy_scale();
      local_pos_ = p->inverse_transform_point(wp);
      local_rot_ = glm::normalize(glm::inverse(p->rotation()) * wr);
      // Divides per axis: a world scale of 2 under a parent scale of 4 becomes 0.5, and under a
      // parent scale of 0 it becomes 0.
      local_scale_ = vec3(ws.x * safe_inv(ps.x), ws.y * safe_inv(ps.y), ws.z * safe_inv(ps.z));
    } else {
      local_pos_ = wp;
      local_rot_ = wr;
      local_scale_ = ws;
    }
  }
  mark_dirty();
  // Comes last, when links, pose and stamps are all in place.
  scene_impl::parent_changed(owner_);
}

// ---- change tracking ----

void transform::mark_dirty() {
  dirty_ = true;
  stamp_ = ++global_stamp_;
  for (auto* ch : children_) ch->mark_dirty();
}

// The parent's matrix getter refreshes the parent first, and so on up to the first clean ancestor.
// The rotation is cached apart from the matrix, whose columns also carry scale and cannot be read
// back as a plain rotation.
void transform::update_world() const {
  if (!dirty_) return;
  mat4 local = trs(local_pos_, local_rot_, local_scale_);
  if (parent_) {
    world_ = parent_->local_to_world_matrix() * local;
    world_rot_ = glm::normalize(parent_->rotation() * local_rot_);
  } else {
    world_ = local;
    world_rot_ = local_rot_;
  }
  dirty_ = false;
}

const mat4& transform::local_to_world_matrix() const {
  update_world();
  return world_;
}

// An odd number of negative scales mirrors: (-1, 1, 1) does, (-1, -1, 1) does not.
bool transform::is_mirrored() const { return glm::determinant(mat3(local_to_world_matrix())) < 0.0f; }

// ---- local pose ----

vec3 transform::local_euler_angles() const { return mathf::to_euler(local_rot_); }

void transform::set_local_position(vec3 p) {
  local_pos_ = p;
  mark_dirty();
}

void transform::set_local_rotation(quat q) {
  // Normalised on every write, so rounding does not build up when small turns are multiplied in
  // frame after frame.
  local_rot_ = glm::normalize(q);
  mark_dirty();
}

void transform::set_local_scale(vec3 s) {
  local_scale_ = s;
  mark_dirty();
}

void transform::set_local_euler_angles(vec3 e) { set_local_rotation(mathf::euler(e)); }

// Sets both values with one walk over the subtree, where two separate setters would make two.
void transform::set_local_pose(vec3 p, quat q) {
  local_pos_ = p;
  local_rot_ = glm::normalize(q);
  mark_dirty();
}

// ---- world pose ----

vec3 transform::position() const { return vec3(local_to_world_matrix()[3]); }

quat transform::rotation() const {
  update_world();
  return world_rot_;
}

vec3 transform::euler_angles() const { return mathf::to_euler(rotation()); }

// Multiplies axis by axis and ignores rotation. With a parent scale of (2, 1, 1) and a child
// turned 90 degrees about z, the answer is still (2, 1, 1), though the stretch really falls on the
// child's y axis.
vec3 transform::lossy_scale() const {
  vec3 s = local_scale_;
  for (const transform* t = parent_; t; t = t->parent_) s *= t->local_scale_;
  return s;
}

void transform::set_position(vec3 p) {
  local_pos_ = parent_ ? parent_->inverse_transform_point(p) : p;
  mark_dirty();
}

void transform::set_rotation(quat q) {
  q = glm::normalize(q);
  // World rotation is parent * local, so the local one is inverse(parent) * world.
  local_rot_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q;
  mark_dirty();
}

void transform::set_euler_angles(vec3 e) { set_rotation(mathf::euler(e)); }

void transform::set_position_and_rotation(vec3 p, quat q) {
  q = glm::normalize(q);
  if (parent_) {
    local_pos_ = parent_->inverse_transform_point(p);
    local_rot_ = glm::normalize(glm::inverse(parent_->rotation()) * q);
  } else {
    local_pos_ = p;
    local_rot_ = q;
  }
  mark_dirty();
}

vec3 transform::forward() const { return rotation() * vec3(0, 0, 1); }
vec3 transform::right() const { return rotation() * vec3(1, 0, 0); }
vec3 transform::up() const { return rotation() * vec3(0, 1, 0); }

void transform::set_up(vec3 n) { set_rotation(mathf::from_to_rotation(vec3(0, 1, 0), n)); }

void transform::set_forward(vec3 f) { set_rotation(mathf::look_rotation(f, vec3(0, 1, 0))); }

void transform::translate(vec3 d, space relative_to) {
  // Only turns the offset, without scaling it: one unit forward is one world unit even under a
  // parent scaled by 3.
  if (relative_to == space::self) d = transform_direction(d);
  set_position(position() + d);
}

// The side of the product picks the axes: local_rot_ * q turns about the object's own axes, q *
// rotation() about the world's.
void transform::rotate(vec3 euler_deg, space relative_to) {
  quat q = mathf::euler(euler_deg);
  if (relative_to == space::self)
    set_local_rotation(local_rot_ * q);
  else
    set_rotation(q * rotation());
}

void transform::rotate(vec3 axis, float deg, space relative_to) {
  quat q = mathf::angle_axis(deg, axis);
  if (relative_to == space::self)
    set_local_rotation(local_rot_ * q);
  else
    set_rotation(q * rotation());
}

// Swings the position around the point and turns the object by the same angle: from (1, 0, 0), 180
// degrees about y through the origin gives (-1, 0, 0), facing the opposite way.
void transform::rotate_around(vec3 point, vec3 axis, float deg) {
  quat q = mathf::angle_axis(deg, axis);
  vec3 p = point + q * (position() - point);
  set_position_and_rotation(p, q * rotation());
}

void transform::look_at(vec3 target, vec3 up) {
  vec3 d = target - position();
  // A target within a millionth of a unit (the limit is on the squared distance) gives no usable
  // direction, so the rotation stays as it is.
  if (glm::dot(d, d) < 1e-12f) return;
  set_rotation(mathf::look_rotation(d, up));
}

// With w at 1 the translation applies; transform_vector uses 0 to leave it out but keeps scale,
// and transform_direction applies rotation alone.
vec3 transform::transform_point(vec3 p) const { return vec3(local_to_world_matrix() * vec4(p, 1.0f)); }
vec3 transform::transform_direction(vec3 d) const { return rotation() * d; }
vec3 transform::transform_vector(vec3 v) const { return vec3(local_to_world_matrix() * vec4(v, 0.0f)); }

// Recurses to the root, then undoes move, turn and scale one level at a time on the way down. No
// matrix is inverted, so a zero scale on one axis leaves the others usable. For a root at x = 10
// with scale 2, world x = 14 gives (14 - 10) / 2 = 2.
vec3 transform::inverse_transform_point(vec3 p) const {
  if (parent_) p = parent_->inverse_transform_point(p);
  vec3 l = glm::inverse(local_rot_) * (p - local_pos_);
  return {l.x * safe_inv(local_scale_.x), l.y * safe_inv(local_scale_.y), l.z * safe_inv(local_scale_.z)};
}

vec3 transform::inverse_transform_direction(vec3 d) const { return glm::inverse(rotation()) * d; }

vec3 transform::inverse_transform_vector(vec3 v) const {
  if (parent_) v = parent_->inverse_transform_vector(v);
  vec3 l = glm::inverse(local_rot_) * v;
  return {l.x * safe_inv(local_scale_.x), l.y * safe_inv(local_scale_.y), l.z * safe_inv(local_scale_.z)};
}

}  // namespace eng
