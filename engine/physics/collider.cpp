/*
 * Connects a collider to the physics world and turns world-space queries into the local ones each
 * shape implements. Enabling and disabling add and remove it, while changes to trigger, parent or
 * shape only mark it for the world to deal with. Queries go into the shape's frame by the stored
 * pose, and hits come back the same way.
 */
#include "engine/physics/collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/object.h"

namespace eng {

collider::collider() = default;

collider::~collider() {
  // The world lets go of it on_disable; this covers a collider freed without its hooks.
  if (slot_ >= 0) physics_world::instance().remove(this);
}

void collider::set_is_trigger(bool on) {
  if (is_trigger_ == on) return;
  is_trigger_ = on;
  physics_world::instance().mark(this);
}

// The cached body counts only while the collider is registered with no change pending; otherwise
// the world looks the owner up.
rigidbody* collider::attached_rigidbody() const {
  if (slot_ >= 0 && !pending_) return body_;
  return physics_world::instance().owner_of(this);
}

// Without a shape the result is a zero-size box at the pose position.
eng::bounds collider::bounds() const {
  if (!shape_) return eng::bounds(pose_position_, vec3(0.0f));
  return local_box().transformed(glm::translate(mat4(1.0f), pose_position_) * glm::mat4_cast(pose_rotation_));
}

void collider::on_enable() { physics_world::instance().add(this); }

void collider::on_disable() { physics_world::instance().remove(this); }

void collider::on_transform_parent_changed() { physics_world::instance().mark(this); }

void collider::shape_changed() {
  shape_dirty_ = true;
  physics_world::instance().mark(this);
}

// ---- world-space queries, through the shape's own frame ----

bool collider::contains(vec3 p) const {
  // The pose carries no scale, so local shapes must already include it, as the box does in its
  // half size.
  return local_contains(glm::inverse(pose_rotation_) * (p - pose_position_));
}

// out.distance needs no conversion, since rotation and translation preserve length. Normals are
// only rotated, as an offset would spoil a direction.
bool collider::cast_ray(vec3 o, vec3 d, float max_distance, shape_hit& out) const {
  const quat inv = glm::inverse(pose_rotation_);
  if (!local_ray(inv * (o - pose_position_), inv * d, max_distance, out)) return false;
  out.point = pose_position_ + pose_rotation_ * out.point;
  out.normal = pose_rotation_ * out.normal;
  return true;
}

bool collider::cast_sphere(vec3 o, float radius, vec3 d, float max_distance, shape_hit& out) const {
  const quat inv = glm::inverse(pose_rotation_);
  if (!local_sweep(inv * (o - pose_position_), radius, inv * d, max_distance, out)) return false;
  out.point = pose_position_ + pose_rotation_ * out.point;
  out.normal = pose_rotation_ * out.normal;
  return true;
}

bool collider::overlaps_sphere(vec3 c, float radius, vec3& closest) const {
  if (!local_overlap(glm::inverse(pose_rotation_) * (c - pose_position_), radius, closest)) return false;
  closest = pose_position_ + pose_rotation_ * closest;
  return true;
}

}  // namespace eng
