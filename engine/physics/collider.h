#pragma once
// Base of the physics shapes (box, sphere, mesh). A collider belongs to the nearest enabled rigidbody on
// its object or an ancestor and moves with it; with none it is static and follows its transform. Its
// layer is its object's `layer`, read at every query. A disabled collider (or one on an inactive object)
// is never hit or contacted.
//
// Index: public fields / the world's view of a shape / state kept by the world
#include <cstdint>
#include <memory>

#include "engine/core/bounds.h"
#include "engine/core/types.h"
#include "engine/scene/component.h"

class btCollisionObject;
class btCollisionShape;

namespace eng {

class rigidbody;
class physics_world;

// A contact found by one shape's query.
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
  // The rigidbody it moves with (the nearest enabled one on its object or an ancestor), or nullptr when
  // it is static. Valid within the call.
  rigidbody* attached_rigidbody() const;
  // The world box around the shape as physics last placed it (empty before its first sync).
  eng::bounds bounds() const;
  // Where the shape's origin is in the world, as physics last placed it.
  vec3 world_center() const { return pose_position_; }

  void on_enable() override;
  void on_disable() override;
  void on_transform_parent_changed() override;

 protected:
  collider();
  // Subclasses call this when a field that shapes the collider changed.
  void shape_changed();

  // ---- the world's view of a shape ----
  // The Bullet shape at the current fields and scale; nullptr when there is nothing to collide with.
  // `convex` asks for a convex stand-in (a dynamic body cannot carry a concave shape).
  virtual std::unique_ptr<btCollisionShape> make_shape(vec3 lossy_scale, bool convex) = 0;
  // Where the shape's origin sits in the object's local space (unscaled fields).
  virtual vec3 local_center() const { return vec3(0.0f); }
  // Queries in the shape's own frame (origin at the centre, scale applied). A start inside is the
  // caller's business: it asks local_contains() first, then local_overlap() for sweeps.
  virtual bool local_contains(vec3 p) const = 0;
  virtual bool local_ray(vec3 o, vec3 d, float max_distance, shape_hit& out) const = 0;
  virtual bool local_sweep(vec3 o, float radius, vec3 d, float max_distance, shape_hit& out) const = 0;
  // True when the sphere touches or overlaps the shape; `closest` is the nearest point of the shape.
  virtual bool local_overlap(vec3 center, float radius, vec3& closest) const = 0;
  // The box around the shape in its own frame.
  virtual eng::bounds local_box() const = 0;

  btCollisionShape* shape() const { return shape_.get(); }
  vec3 shape_scale() const { return shape_scale_; }

 private:
  friend class physics_world;
  friend class rigidbody;
  friend struct physics_pair_filter;

  // World-space queries against the last placed pose.
  bool contains(vec3 p) const;
  bool cast_ray(vec3 o, vec3 d, float max_distance, shape_hit& out) const;
  bool cast_sphere(vec3 o, float radius, vec3 d, float max_distance, shape_hit& out) const;
  bool overlaps_sphere(vec3 c, float radius, vec3& closest) const;

  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> bt_object_;  // in the Bullet world while registered and shaped
  rigidbody* body_ = nullptr;                     // kept valid by the world: cleared when the body leaves
  vec3 pose_position_{0.0f};                      // world pose of the shape's origin
  quat pose_rotation_{1, 0, 0, 0};
  vec3 shape_scale_{1.0f};   // the lossy scale the shape was made at
  vec3 rel_position_{0.0f};  // pose relative to body_
  quat rel_rotation_{1, 0, 0, 0};
  std::uint64_t synced_stamp_ = 0;
  std::uint32_t id_ = 0;  // fresh at every registration: names contact pairs
  int slot_ = -1;         // index in the world's list; -1 when not registered
  int child_index_ = -1;  // index in body_'s compound shape; -1 when not part of it
  bool is_trigger_ = false;
  bool pending_ = false;       // waits in the world's list of structural changes
  bool shape_dirty_ = true;    // make the shape again
  bool shape_convex_ = false;  // the shape was made convex
};

}  // namespace eng
