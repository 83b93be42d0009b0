#pragma once
// The one door the vehicles and riders use into physics: casts, the kinematic switch of a body and the
// trigger switch of a collider. Keeping it in one place keeps the movement code readable; the physics
// area is always built in, so a cast that misses has really hit nothing.
#include "engine/core/types.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/ref.h"

namespace eng {
class object;
class rigidbody;
class collider;
}  // namespace eng

namespace game {

class ride_physics {
 public:
  // Every layer but 2 (the layer of the vehicles' own colliders and of triggers that must not stop rays).
  static constexpr int default_mask = ~(1 << 2);

  // Closest hit along a unit direction; `hit` is cleared on a miss.
  static bool raycast(eng::vec3 origin, eng::vec3 direction, eng::raycast_hit& hit, float max_distance,
                      int layer_mask = default_mask);

  // ---- bodies (a null body counts as kinematic and takes no velocity) ----
  static eng::ref<eng::rigidbody> body_of(eng::object& o);
  static bool is_kinematic(const eng::rigidbody* rb);
  static void set_kinematic(eng::rigidbody* rb, bool on);
  static void set_velocity(eng::rigidbody* rb, eng::vec3 v);
  static void set_angular_velocity(eng::rigidbody* rb, eng::vec3 w);
  // Moves the body (and its object) to a pose.
  static void place(eng::rigidbody* rb, eng::vec3 position, eng::quat rotation);

  // ---- colliders ----
  // The collider on the object itself (not its children), or nullptr.
  static eng::collider* own_collider(eng::object& o);
  static bool is_trigger(const eng::collider* c);
  static void set_trigger(eng::collider* c, bool on);
};

}  // namespace game
