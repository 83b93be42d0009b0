#pragma once
// A triangle mesh in the object's space (times its scale), for road sections, ramps and walls. Rays and
// sweeps meet only the front of a triangle (the side cross(b - a, c - a) points to), and a mesh has no
// inside, so a start "in" it is never skipped. On a dynamic body the simulation uses the mesh's convex
// hull (casts still see the triangles).
#include <memory>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/mesh_data.h"

class btBvhTriangleMeshShape;
class btTriangleIndexVertexArray;

namespace eng {

class mesh_collider : public collider {
 public:
  mesh_collider();
  ~mesh_collider() override;

  // Shared, read-only triangle data (a mesh used by many objects is stored once). A mesh with no
  // triangles or with an index past its positions is reported and collides with nothing.
  void set_mesh(std::shared_ptr<const mesh_data> data);
  // Copies positions and three indices per triangle (a drawn mesh's vertices() and indices()).
  void set_mesh(const std::vector<vec3>& positions, const std::vector<std::uint32_t>& indices);
  const std::shared_ptr<const mesh_data>& mesh() const { return data_; }

 protected:
  std::unique_ptr<btCollisionShape> make_shape(vec3 lossy_scale, bool convex) override;
  bool local_contains(vec3) const override { return false; }
  bool local_ray(vec3 o, vec3 d, float max_distance, shape_hit& out) const override;
  bool local_sweep(vec3 o, float radius, vec3 d, float max_distance, shape_hit& out) const override;
  bool local_overlap(vec3 center, float radius, vec3& closest) const override;
  eng::bounds local_box() const override { return box_; }

 private:
  std::shared_ptr<const mesh_data> data_;
  std::unique_ptr<btTriangleIndexVertexArray> arrays_;
  std::unique_ptr<btBvhTriangleMeshShape> query_bvh_;  // owned here when the world holds a hull
  btBvhTriangleMeshShape* bvh_ = nullptr;              // the triangles casts walk
  eng::bounds box_;
};

}  // namespace eng
