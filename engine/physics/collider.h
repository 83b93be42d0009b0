#pragma once
// Base of the physics shapes (box, sphere, mesh). A collider belongs to the nearest enabled rigidbody on
// its object or an ancestor and moves with it; with none it is static and follows its transform. Its
// layer is its object's `layer`, read at every query. A disabled collider (or one on an inactive object)
// is never hit or contacted.
#include <cstdint>
#include <memory>

#include "engine/core/types.h"
#include "engine/scene/component.h"

class btCollisionObject;
class btCollisionShape;

namespace eng {

class rigidbody;
class physics_world;

// A contact found by one shape's query, in world space.
struct shape_hit {
  vec3 point{0.0f};
  vec3 normal{0.0f};
  float distance = 0.0f;
};

class collider : public component {
 public:
  ~collider() override;

  // A trigger reports contacts and stops no body; casts still hit it (the layer mask decides).
  bool is_trigger() const { return is_trigger_; }
  void set_is_trigger(bool on);
  // The rigidbody it moves with, or nullptr when it is static.
  rigidbody* attached_rigidbody() const;

  void on_enable() override;
  void on_disable() override;
  void on_transform_parent_changed() override;

  // World pose of the shape as physics last saw it (the transform, plus the centre offset).
  vec3 world_center() const { return pose_position_; }

 protected:
  collider() = default;
  // Subclasses call this when a field that shapes the collider changed.
  void shape_changed();

  // ---- the physics world's view of a shape ----
  // The Bullet shape at the current parameters and unit scale; nullptr when there is nothing to collide
  // with. `convex` asks for a convex stand-in (a dynamic body cannot carry a concave shape).
  virtual std::unique_ptr<btCollisionShape> make_shape(bool convex) = 0;
  // Applies the object's lossy scale to the shape made by make_shape.
  virtual void apply_scale(btCollisionShape& shape, vec3 lossy_scale) = 0;
  // Where the shape's origin sits in the object's local space.
  virtual vec3 local_center() const { return vec3(0.0f); }
  // Queries in world space against the pose of the last sync. A start inside is the caller's business
  // (it asks contains() first).
  virtual bool contains(vec3 p) const = 0;
  virtual bool cast_ray(vec3 origin, vec3 dir, float max_distance, shape_hit& out) const = 0;
  virtual bool cast_sphere(vec3 origin, float radius, vec3 dir, float max_distance, shape_hit& out) const = 0;
  // True when the sphere touches or overlaps the shape; `closest` is the nearest surface point (or the
  // centre itself when it is inside).
  virtual bool overlaps_sphere(vec3 center, float radius, vec3& closest) const = 0;

  btCollisionShape* shape() const { return shape_.get(); }
  btCollisionObject* proxy() const { return proxy_.get(); }
  vec3 pose_position_{0.0f};
  quat pose_rotation_{1, 0, 0, 0};
  vec3 pose_scale_{1.0f};

 private:
  friend class physics_world;
  friend class rigidbody;

  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> proxy_;
  rigidbody* body_ = nullptr;  // kept valid by the world: cleared when the body leaves it
  vec3 rel_position_{0.0f};    // pose relative to body_
  quat rel_rotation_{1, 0, 0, 0};
  std::uint64_t synced_stamp_ = 0;
  int slot_ = -1;         // index in the world's collider list; -1 when not registered
  int child_index_ = -1;  // index in body_'s compound shape; -1 when not part of it
  bool is_trigger_ = false;
  bool in_world_ = false;
  bool pending_ = false;       // in the world's pending list
  bool owner_dirty_ = false;   // re-find the rigidbody it belongs to
  bool rebuild_ = false;       // re-make the Bullet object (kind or filter changed)
  bool shape_dirty_ = true;    // re-make the shape
  bool shape_convex_ = false;  // the shape was made convex
};

}  // namespace eng
