/*
 * Builds the Bullet box and answers ray, sweep and overlap queries against the same scaled half
 * size. That half size is refreshed only in make_shape(), so after a setter the queries keep
 * matching the last built shape until the next one is made.
 */
#include "engine/physics/box_collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/shape_math.h"

namespace eng {

void box_collider::set_center(vec3 c) {
  center_ = c;
  shape_changed();
}

void box_collider::set_size(vec3 s) {
  size_ = glm::abs(s);
  shape_changed();
}

std::unique_ptr<btCollisionShape> box_collider::make_shape(vec3 lossy_scale, bool) {
  // Size (2, 1, 1) at scale (1, -3, 1) gives half sizes (1, 1.5, 0.5); abs keeps mirrored scales
  // positive.
  half_ = glm::abs(size_ * lossy_scale) * 0.5f;
  // Bullet keeps its collision margin inside the box, so the surface it collides with is the true one.
  auto s = std::make_unique<btBoxShape>(btVector3(half_.x, half_.y, half_.z));
  // A margin thicker than the box would not fit inside it: a smallest half size of 0.02 gets
  // margin 0.02, with 0.001 as the floor.
  const float smallest = std::min(half_.x, std::min(half_.y, half_.z));
  if (smallest < 0.04f) s->setMargin(std::max(smallest, 0.001f));
  return s;
}

bool box_collider::local_contains(vec3 p) const {
  return std::fabs(p.x) <= half_.x && std::fabs(p.y) <= half_.y && std::fabs(p.z) <= half_.z;
}

bool box_collider::local_ray(vec3 o, vec3 d, float max_distance, shape_hit& out) const {
  float t;
  vec3 n;
  if (!shape_math::ray_box(o, d, half_, max_distance, t, n)) return false;
  out.point = o + d * t;
  out.normal = n;
  out.distance = t;
  return true;
}

bool box_collider::local_sweep(vec3 o, float radius, vec3 d, float max_distance, shape_hit& out) const {
  float t;
  vec3 p, n;
  if (!shape_math::sweep_box(o, radius, d, half_, max_distance, t, p, n)) return false;
  out.point = p;
  out.normal = n;
  out.distance = t;
  return true;
}

// Exact touching counts as overlap, and closest is written even when the result is false.
bool box_collider::local_overlap(vec3 c, float radius, vec3& closest) const {
  closest = shape_math::closest_on_box(c, half_);
  const vec3 d = c - closest;
  return glm::dot(d, d) <= radius * radius;
}

}  // namespace eng
