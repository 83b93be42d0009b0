/*
 * Wraps the engine's physics calls so that callers can pass a null body or collider without
 * checking first. The helpers are stateless: setters do nothing on null, and queries return a
 * fixed answer.
 */
#include "game/vehicles/ride_physics.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/object.h"

namespace game {

bool ride_physics::raycast(eng::vec3 origin, eng::vec3 direction, eng::raycast_hit& hit, float max_distance,
                           int layer_mask) {
  if (eng::physics::raycast(origin, direction, hit, max_distance, layer_mask)) return true;
  // Clears whatever an earlier cast left in the caller's hit, so a reused variable cannot pass off
  // an old surface as a new one.
  hit = eng::raycast_hit{};
  return false;
}

eng::ref<eng::rigidbody> ride_physics::body_of(eng::object& o) { return o.get_component<eng::rigidbody>(); }
bool ride_physics::is_kinematic(const eng::rigidbody* rb) { return !rb || rb->is_kinematic(); }
void ride_physics::set_kinematic(eng::rigidbody* rb, bool on) {
  if (rb) rb->set_is_kinematic(on);
}
void ride_physics::set_velocity(eng::rigidbody* rb, eng::vec3 v) {
  if (rb) rb->set_velocity(v);
}
void ride_physics::set_angular_velocity(eng::rigidbody* rb, eng::vec3 w) {
  if (rb) rb->set_angular_velocity(w);
}
void ride_physics::place(eng::rigidbody* rb, eng::vec3 position, eng::quat rotation) {
  if (!rb) return;
  // Both the object's transform and the body get the pose, so code reading either sees the same
  // place at once. Velocities are left as they were.
  rb->game_object().transform.set_position_and_rotation(position, rotation);
  rb->set_position(position);
  rb->set_rotation(rotation);
}

eng::collider* ride_physics::own_collider(eng::object& o) { return o.get_component<eng::collider>(); }
bool ride_physics::is_trigger(const eng::collider* c) { return c && c->is_trigger(); }
void ride_physics::set_trigger(eng::collider* c, bool on) {
  if (c) c->set_is_trigger(on);
}

}  // namespace game
