#pragma once
// A box: `size` along the object's axes (times its scale), centred at `center` in the object's space.
#include "engine/physics/collider.h"

namespace eng {

class box_collider : public collider {
 public:
  vec3 center() const { return center_; }
  void set_center(vec3 c);
  vec3 size() const { return size_; }
  // Negative sizes count as their magnitude.
  void set_size(vec3 s);

 protected:
  std::unique_ptr<btCollisionShape> make_shape(vec3 lossy_scale, bool convex) override;
  vec3 local_center() const override { return center_; }
  bool local_contains(vec3 p) const override;
  bool local_ray(vec3 o, vec3 d, float max_distance, shape_hit& out) const override;
  bool local_sweep(vec3 o, float radius, vec3 d, float max_distance, shape_hit& out) const override;
  bool local_overlap(vec3 center, float radius, vec3& closest) const override;
  eng::bounds local_box() const override { return eng::bounds(vec3(0.0f), half_ * 2.0f); }

 private:
  vec3 center_{0.0f};
  vec3 size_{1.0f};
  vec3 half_{0.5f};  // scaled half size of the shape made last
};

}  // namespace eng
