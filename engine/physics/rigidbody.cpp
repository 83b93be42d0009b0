/*
 * Keeps a body's settings and velocities in the component and passes them to Bullet in two ways.
 * Structural changes (mass, gravity, kind) are only stored and marked, for the world to apply
 * later, while velocities and the rotation freeze go straight into the live body. Where no dynamic
 * body is in the Bullet world, the stored velocities answer instead. Pose calls go only to the
 * transform.
 */
#include "engine/physics/rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <string>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/object.h"

namespace eng {
namespace {

btVector3 to_bt(vec3 v) { return btVector3(v.x, v.y, v.z); }
vec3 to_vec(const btVector3& v) { return vec3(v.x(), v.y(), v.z()); }

}  // namespace

rigidbody::rigidbody() = default;

rigidbody::~rigidbody() {
  if (slot_ >= 0) physics_world::instance().remove(this);
}

void rigidbody::set_mass(float m) {
  // Negating the comparison also catches NaN, which fails every comparison; infinity needs the
  // second test.
  if (!(m > 0) || !std::isfinite(m)) {
    log::warning("rigidbody on '" + game_object().name + "': mass " + std::to_string(m) +
                 " is not a positive number; 1e-4 is used");
    m = 1e-4f;
  }
  if (mass_ == m) return;
  mass_ = m;
  physics_world::instance().mark(this);
}

void rigidbody::set_drag(float d) { drag_ = std::max(0.0f, d); }
void rigidbody::set_angular_drag(float d) { angular_drag_ = std::max(0.0f, d); }

void rigidbody::set_use_gravity(bool on) {
  if (use_gravity_ == on) return;
  use_gravity_ = on;
  physics_world::instance().mark(this);
}

void rigidbody::set_is_kinematic(bool on) {
  if (is_kinematic_ == on) return;
  // Frozen where it is: the pose stays, the motion goes.
  if (on) {
    velocity_ = vec3(0.0f);
    angular_velocity_ = vec3(0.0f);
    // Until the world applies the mark, velocity() still reads the Bullet body, so clearing the
    // fields alone would leave the old speed visible.
    if (body_ && in_world_) {
      body_->setLinearVelocity(btVector3(0, 0, 0));
      body_->setAngularVelocity(btVector3(0, 0, 0));
    }
  }
  is_kinematic_ = on;
  auto& w = physics_world::instance();
  w.mark(this);
  // Mesh colliders swap between their triangles and a convex stand-in.
  for (collider* c : attached_) w.mark(c);
}

void rigidbody::set_freeze_rotation(bool on) {
  if (freeze_rotation_ == on) return;
  freeze_rotation_ = on;
  if (body_ && in_world_) {
    // The zero factor stops contacts from adding spin but leaves the present spin, which is
    // cleared separately.
    body_->setAngularFactor(on ? 0.0f : 1.0f);
    if (on) body_->setAngularVelocity(btVector3(0, 0, 0));
  }
}

vec3 rigidbody::velocity() const {
  // Tests the kind the body was added as, not is_kinematic_, which may already have changed while
  // the mark waits.
  if (body_ && in_world_ && !simulated_kinematic_) return to_vec(body_->getLinearVelocity());
  return velocity_;
}

void rigidbody::set_velocity(vec3 v) {
  velocity_ = v;
  if (body_ && in_world_ && !simulated_kinematic_) {
    body_->setLinearVelocity(to_bt(v));
    // Bullet does not move a sleeping body, so without waking it the new velocity would have no
    // effect.
    body_->activate(true);
  }
}

vec3 rigidbody::angular_velocity() const {
  if (body_ && in_world_ && !simulated_kinematic_) return to_vec(body_->getAngularVelocity());
  return angular_velocity_;
}

void rigidbody::set_angular_velocity(vec3 w) {
  angular_velocity_ = w;
  if (body_ && in_world_ && !simulated_kinematic_) {
    body_->setAngularVelocity(freeze_rotation_ ? btVector3(0, 0, 0) : to_bt(w));
    body_->activate(true);
  }
}

vec3 rigidbody::position() const { return transform().position(); }
void rigidbody::set_position(vec3 p) { transform().set_position(p); }
quat rigidbody::rotation() const { return transform().rotation(); }
void rigidbody::set_rotation(quat q) { transform().set_rotation(q); }

void rigidbody::on_enable() { physics_world::instance().add(this); }
void rigidbody::on_disable() { physics_world::instance().remove(this); }

}  // namespace eng
