#pragma once
// Small scenes for the physics tests: boxes, spheres and a ramp made by code, and a component that
// records the trigger contacts it receives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/test/test_runner.h"

namespace eng::testing {

inline object* make_box(const std::string& name, vec3 pos, vec3 size, bool trigger = false) {
  object* o = create_object(name);
  o->transform.set_position(pos);
  auto* b = o->add_component<box_collider>();
  b->set_size(size);
  b->set_is_trigger(trigger);
  return o;
}

inline object* make_sphere(const std::string& name, vec3 pos, float radius) {
  object* o = create_object(name);
  o->transform.set_position(pos);
  o->add_component<sphere_collider>()->set_radius(radius);
  return o;
}

inline rigidbody* add_body(object* o, bool kinematic) {
  auto* rb = o->add_component<rigidbody>();
  rb->set_is_kinematic(kinematic);
  return rb;
}

// A ramp rising along +x: from y = 0 at x = 0 to y = 2 at x = 4, 4 wide in z, front face up.
inline object* make_ramp(const std::string& name) {
  object* o = create_object(name);
  auto* m = o->add_component<mesh_collider>();
  const std::vector<vec3> p = {{0, 0, -2}, {4, 2, -2}, {4, 2, 2}, {0, 0, 2}};
  // cross(b - a, c - a) must point up (and back along the slope).
  m->set_mesh(p, {0, 2, 1, 0, 3, 2});
  return o;
}

class contact_recorder : public component {
 public:
  std::vector<std::string> others;
  // Run inside a contact: what the test wants done there.
  std::function<void(collider&)> on_contact;
  void on_trigger_enter(collider& other) override {
    others.push_back(other.game_object().name);
    if (on_contact) on_contact(other);
  }
};

inline void expect_vec(vec3 got, vec3 want, float tol = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

}  // namespace eng::testing
