#pragma once
// A sphere of `radius` (times the largest axis of the object's scale) around `center` in the object's
// space.
#include "engine/physics/collider.h"

namespace eng {

class sphere_collider : public collider {
 public:
  vec3 center() const { return center_; }
  void set_center(vec3 c);
  float radius() const { return radius_; }
  // A negative radius counts as its magnitude.
  void set_radius(float r);

 protected:
  std::unique_ptr<btCollisionShape> make_shape(vec3 lossy_scale, bool convex) override;
  vec3 local_center() const override { return center_; }
  bool local_contains(vec3 p) const override;
  bool local_ray(vec3 o, vec3 d, float max_distance, shape_hit& out) const override;
  bool local_sweep(vec3 o, float radius, vec3 d, float max_distance, shape_hit& out) const override;
  bool local_overlap(vec3 center, float radius, vec3& closest) const override;
  eng::bounds local_box() const override { return eng::bounds(vec3(0.0f), vec3(scaled_ * 2.0f)); }

 private:
  vec3 center_{0.0f};
  float radius_ = 0.5f;
  float scaled_ = 0.5f;  // radius of the shape made last
};

}  // namespace eng
