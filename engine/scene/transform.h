#pragma once
// Position, rotation (a quaternion) and scale of an object, local to its parent. World values are
// cached and recomputed lazily; every change stamps the transform and its descendants so that
// systems (physics, drawing) can tell what moved since they last looked.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/types.h"

namespace eng {

class object;

enum class space { self, world };

class transform {
 public:
  explicit transform(object* owner) : owner_(owner) {}
  transform(const transform&) = delete;
  transform& operator=(const transform&) = delete;

  object& game_object() const { return *owner_; }

  // Hierarchy
  transform* parent() const { return parent_; }
  // keep_world keeps the world pose; nullptr makes it a root; it becomes the parent's last child.
  void set_parent(transform* p, bool keep_world = true);
  int child_count() const { return static_cast<int>(children_.size()); }
  transform* child(int i) const;
  const std::vector<transform*>& children() const { return children_; }
  int sibling_index() const;
  void set_sibling_index(int i);
  void set_as_last_sibling() { set_sibling_index(-1); }
  void set_as_first_sibling() { set_sibling_index(0); }
  // A descendant by names separated by '/', inactive ones included; nullptr when missing.
  transform* find(std::string_view path) const;
  bool is_child_of(const transform* ancestor) const;
  transform* root();

  // Local pose
  vec3 local_position() const { return local_pos_; }
  quat local_rotation() const { return local_rot_; }
  vec3 local_scale() const { return local_scale_; }
  vec3 local_euler_angles() const;
  void set_local_position(vec3 p);
  void set_local_rotation(quat q);
  void set_local_scale(vec3 s);
  void set_local_euler_angles(vec3 e);
  void set_local_pose(vec3 p, quat q);

  // World pose
  vec3 position() const;
  quat rotation() const;
  vec3 euler_angles() const;
  // Product of the scales up the chain (exact without rotated non-uniform parents).
  vec3 lossy_scale() const;
  void set_position(vec3 p);
  void set_rotation(quat q);
  void set_euler_angles(vec3 e);
  void set_position_and_rotation(vec3 p, quat q);

  vec3 forward() const;
  vec3 right() const;
  vec3 up() const;
  // Turns the object so its up is n (the shortest turn).
  void set_up(vec3 n);
  void set_forward(vec3 f);

  void translate(vec3 d, space relative_to = space::self);
  void rotate(vec3 euler_deg, space relative_to = space::self);
  void rotate(vec3 axis, float deg, space relative_to = space::self);
  void rotate_around(vec3 point, vec3 axis, float deg);
  void look_at(vec3 target, vec3 up = vec3(0, 1, 0));

  vec3 transform_point(vec3 p) const;
  vec3 transform_direction(vec3 d) const;
  vec3 transform_vector(vec3 v) const;
  // A zero scale gives 0 on that axis, never NaN.
  vec3 inverse_transform_point(vec3 p) const;
  vec3 inverse_transform_direction(vec3 d) const;
  vec3 inverse_transform_vector(vec3 v) const;

  const mat4& local_to_world_matrix() const;
  // Mirrored when the world matrix has a negative determinant.
  bool is_mirrored() const;

  // Stamp of the last change of the world pose (this or an ancestor moved). Grows monotonically.
  std::uint64_t change_stamp() const { return stamp_; }
  static std::uint64_t current_stamp() { return global_stamp_; }

 private:
  friend class object;
  friend class scene;
  friend struct scene_impl;
  void mark_dirty();
  void update_world() const;
  void detach_from_parent();

  object* owner_;
  transform* parent_ = nullptr;
  std::vector<transform*> children_;
  vec3 local_pos_{0};
  quat local_rot_{1, 0, 0, 0};
  vec3 local_scale_{1};
  mutable mat4 world_{1};
  mutable quat world_rot_{1, 0, 0, 0};
  mutable bool dirty_ = false;
  std::uint64_t stamp_ = 0;
  static inline std::uint64_t global_stamp_ = 1;
};

}  // namespace eng
