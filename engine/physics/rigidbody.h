#pragma once
// A body the simulation moves (dynamic) or that code moves (kinematic). The colliders on its object and
// on descendants without a nearer rigidbody make up its shape; their trigger flags keep working. The
// centre of mass is the object's origin.
//
// Dynamic: gravity (unless `use_gravity` is off), drag and collisions move it in the fixed steps; its
// pose is written back to the transform after each step. Writing `position`, `rotation` or the transform
// moves it there before the next step and keeps its velocity.
// Kinematic: it stays where its transform puts it, pushes dynamic bodies and raises trigger contacts.
// Turning kinematic freezes it where it is (its velocity becomes 0); turning dynamic starts it from its
// transform with the velocities written last.
//
// Index: fields / pose / the world's state
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/types.h"
#include "engine/scene/component.h"

class btRigidBody;
class btCompoundShape;

namespace eng {

class collider;
class physics_world;

class rigidbody : public component {
 public:
  rigidbody();
  ~rigidbody() override;

  // ---- fields ----
  float mass() const { return mass_; }
  // Kilograms; a mass that is not above 0 is reported and 1e-4 is used.
  void set_mass(float m);
  // Fraction of the velocity lost per second (applied as v *= 1 - drag * dt each step, never below 0).
  float drag() const { return drag_; }
  void set_drag(float d);
  float angular_drag() const { return angular_drag_; }
  void set_angular_drag(float d);
  bool use_gravity() const { return use_gravity_; }
  void set_use_gravity(bool on);
  bool is_kinematic() const { return is_kinematic_; }
  void set_is_kinematic(bool on);
  // The simulation never turns it.
  bool freeze_rotation() const { return freeze_rotation_; }
  void set_freeze_rotation(bool on);

  // Metres per second. A kinematic body reports the value written last.
  vec3 velocity() const;
  void set_velocity(vec3 v);
  // Radians per second about the world axes (the mainstream unit for spin, unlike angles at the API).
  vec3 angular_velocity() const;
  void set_angular_velocity(vec3 w);

  // ---- pose (the object's transform) ----
  vec3 position() const;
  void set_position(vec3 p);
  quat rotation() const;
  void set_rotation(quat q);

  void on_enable() override;
  void on_disable() override;

 private:
  friend class physics_world;
  friend class collider;

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angular_drag_ = 0.05f;
  bool use_gravity_ = true;
  bool is_kinematic_ = false;
  bool freeze_rotation_ = false;
  vec3 velocity_{0.0f};  // written last (the body's own while it is kinematic)
  vec3 angular_velocity_{0.0f};

  std::unique_ptr<btCompoundShape> compound_;
  std::unique_ptr<btRigidBody> body_;
  std::vector<collider*> attached_;  // its colliders, in the world's care
  std::uint64_t synced_stamp_ = 0;
  int slot_ = -1;                     // index in the world's list; -1 when not registered
  bool pending_ = false;              // waits in the world's list of structural changes
  bool in_world_ = false;             // body_ is in the Bullet world
  bool simulated_kinematic_ = false;  // the kind body_ was added as
};

}  // namespace eng
