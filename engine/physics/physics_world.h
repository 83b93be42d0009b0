#pragma once
// The physics pass of the frame, on Bullet: the fixed steps, pose write-back, trigger contacts and the
// scene queries behind `physics::`. Colliders and rigidbodies register from on_enable and leave from
// on_disable, so a disabled or destroyed one is never hit or contacted.
//
// Structural changes (a new collider or body, a changed shape, trigger flag, kind or owner) wait in a
// list and are applied by sync(), which runs before each cast and each step; poses follow transforms by
// their change stamps. No gameplay code runs inside a step; the contacts that began during the frame's
// steps are delivered after them.
//
// Index: registration / queries / frame hooks / state
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/types.h"
#include "engine/physics/raycast_hit.h"
#include "engine/platform/runtime.h"
#include "engine/scene/ref.h"

namespace eng {

class collider;
class rigidbody;
class component;

class physics_world final : public frame_system {
 public:
  // Registers the pass with the frame loop on first use. Never destroyed (colliders may outlive any
  // static order at exit).
  static physics_world& instance();

  // ---- registration (collider and rigidbody hooks) ----
  void add(collider* c);
  void remove(collider* c);
  void mark(collider* c);  // a structural field changed
  void add(rigidbody* b);
  void remove(rigidbody* b);
  void mark(rigidbody* b);
  // The registered rigidbody nearest to c's object (itself or an ancestor), or nullptr.
  rigidbody* owner_of(const collider* c) const;

  // ---- queries ----
  void sync();
  bool raycast(vec3 origin, vec3 dir, raycast_hit& hit, float max_distance, std::uint32_t mask);
  bool sphere_cast(vec3 origin, float radius, vec3 dir, raycast_hit& hit, float max_distance,
                   std::uint32_t mask);
  int overlap_sphere(vec3 center, float radius, std::vector<collider*>& out, std::uint32_t mask);
  vec3 gravity() const { return gravity_; }
  void set_gravity(vec3 g);

  int collider_count() const { return static_cast<int>(colliders_.size()); }
  int body_count() const { return static_cast<int>(bodies_.size()); }
  // Contacts waiting for delivery after the steps.
  int pending_contacts() const { return static_cast<int>(events_.size()); }

  // ---- frame hooks ----
  void fixed_step(float dt) override;
  void after_fixed_steps() override;
  void on_scene_clear() override;
  void on_reset() override;

 private:
  struct bullet;
  struct contact {
    ref<collider> a, b;
  };
  physics_world();
  ~physics_world() override;

  void process_pending();
  void build_collider(collider* c);
  void build_body(rigidbody* b);
  void drop_object(collider* c);
  void detach(collider* c);
  void take_out(rigidbody* b);   // out of the Bullet world, keeping its speed for the rebuild
  void pull_body(rigidbody* b);  // out of the Bullet world, compound emptied, waiting for build_body
  void sync_poses();
  void place(collider* c);  // world pose from the transform, relative pose to its body
  void write_back();
  void collect_contacts();
  void deliver_side(const contact& ct, bool a_side);
  bool contact_live(const contact& ct) const;
  // Takes a collider or body out of its list (the last one fills its slot) and out of the pending list.
  template <class T>
  static void unlist(T* x, std::vector<T*>& all, std::vector<T*>& pending);

  std::unique_ptr<bullet> bt_;
  std::vector<collider*> colliders_;
  std::vector<rigidbody*> bodies_;
  std::vector<collider*> pending_colliders_;
  std::vector<rigidbody*> pending_bodies_;
  std::vector<std::uint64_t> pairs_prev_, pairs_cur_;  // overlapping trigger pairs by collider ids
  std::vector<contact> events_, delivering_;
  std::vector<ref<component>> recipients_;
  std::uint64_t synced_global_ = 0;
  std::uint32_t next_id_ = 0;
  int optimize_in_ = 0;  // steps until the broadphase trees are rebuilt
  vec3 gravity_{0.0f, -9.81f, 0.0f};
  bool delivering_now_ = false;
};

}  // namespace eng
