/*
 * Answers casts and overlaps for a sphere centred at the origin of its own frame. make_shape sets
 * the scaled radius that the local tests read, so they follow the shape made last.
 */
#include "engine/physics/sphere_collider.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

#include "engine/physics/shape_math.h"

namespace eng {

void sphere_collider::set_center(vec3 c) {
  center_ = c;
  shape_changed();
}

void sphere_collider::set_radius(float r) {
  radius_ = std::fabs(r);
  shape_changed();
}

std::unique_ptr<btCollisionShape> sphere_collider::make_shape(vec3 lossy_scale, bool) {
  const vec3 s = glm::abs(lossy_scale);
  // The largest axis keeps it round under uneven scale: radius 0.5 with scale (1,-3,2) gives 1.5.
  scaled_ = radius_ * std::max(s.x, std::max(s.y, s.z));
  return std::make_unique<btSphereShape>(scaled_);
}

bool sphere_collider::local_contains(vec3 p) const { return glm::dot(p, p) <= scaled_ * scaled_; }

bool sphere_collider::local_ray(vec3 o, vec3 d, float max_distance, shape_hit& out) const {
  float t;
  if (!shape_math::ray_sphere(o, d, vec3(0), scaled_, max_distance, t)) return false;
  out.point = o + d * t;
  out.normal = glm::normalize(out.point);
  out.distance = t;
  return true;
}

bool sphere_collider::local_sweep(vec3 o, float radius, vec3 d, float max_distance, shape_hit& out) const {
  float t;
  // Two spheres touch when their centres are the sum of the radii apart, so the sweep is a ray
  // against a larger sphere.
  if (!shape_math::ray_sphere(o, d, vec3(0), scaled_ + radius, max_distance, t)) return false;
  out.normal = glm::normalize(o + d * t);
  out.point = out.normal * scaled_;
  out.distance = t;
  return true;
}

bool sphere_collider::local_overlap(vec3 c, float radius, vec3& closest) const {
  const float len = glm::length(c);
  // A centre inside is its own closest point, which also avoids dividing by a zero length.
  closest = len > scaled_ ? c * (scaled_ / len) : c;
  return len <= scaled_ + radius;
}

}  // namespace eng
