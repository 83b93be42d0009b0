// Rigid bodies: gravity, resting on a box, the kinematic switch, velocity and position writes, and the
// time scale.
#include "physics_fixture.h"

namespace eng::testing {
namespace {

class physics_bodies : public ::testing::Test {
 protected:
  test_runner run;
  object* ball = nullptr;
  rigidbody* rb = nullptr;
  object* ground = nullptr;

  // A 0.25 ball at height h above a box whose top is y = 0.
  void build_ball(float h) {
    run.build([&] {
      ground = make_box("ground", vec3(0, -0.5f, 0), vec3(10, 1, 10));
      ball = make_sphere("ball", vec3(0, h, 0), 0.25f);
      rb = add_body(ball, false);
    });
  }
};

TEST_F(physics_bodies, dynamic_sphere_falls_comes_to_rest_on_a_box_and_a_short_sphere_cast_finds_the_box) {
  build_ball(3.0f);
  run.step_seconds(0.25f);
  // Free fall: y = 3 - g t^2 / 2, give or take one step's worth of integration.
  EXPECT_NEAR(ball->transform.position().y, 3.0f - 0.5f * 9.81f * 0.25f * 0.25f, 0.06f);
  EXPECT_LT(rb->velocity().y, -2.0f);
  run.step_seconds(3.0f);
  EXPECT_NEAR(ball->transform.position().y, 0.25f, 0.02f);
  EXPECT_NEAR(glm::length(rb->velocity()), 0.0f, 0.05f);
  raycast_hit hit;
  // The cast starts inside the ball (skipped) and reaches the box below.
  ASSERT_TRUE(physics::sphere_cast(ball->transform.position(), 0.2f, vec3(0, -1, 0), hit, 0.1f));
  EXPECT_EQ(hit.object->name, "ground");
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
  expect_vec(hit.normal, vec3(0, 1, 0), 1e-3f);
}

TEST_F(physics_bodies, kinematic_switch_freezes_the_body_and_releases_it) {
  build_ball(5.0f);
  run.step_seconds(0.3f);
  const float y_frozen = ball->transform.position().y;
  EXPECT_LT(y_frozen, 4.8f);
  rb->set_is_kinematic(true);
  run.step_seconds(0.5f);
  EXPECT_FLOAT_EQ(ball->transform.position().y, y_frozen);
  EXPECT_EQ(rb->velocity(), vec3(0.0f));
  rb->set_is_kinematic(false);
  run.step_seconds(0.3f);
  // It falls again from rest where it was.
  EXPECT_NEAR(ball->transform.position().y, y_frozen - 0.5f * 9.81f * 0.09f, 0.08f);
}

TEST_F(physics_bodies, velocity_and_position_writes_take_effect) {
  build_ball(5.0f);
  rb->set_use_gravity(false);
  rb->set_velocity(vec3(2, 0, 0));
  run.step_seconds(1.0f);
  EXPECT_NEAR(ball->transform.position().x, 2.0f, 0.05f);
  expect_vec(rb->velocity(), vec3(2, 0, 0), 1e-4f);
  // A position write moves it before the next step and keeps its velocity.
  rb->set_position(vec3(-3, 5, 1));
  EXPECT_TRUE(physics::raycast(vec3(-3, 10, 1), vec3(0, -1, 0)));  // a cast sees it there at once
  run.step_seconds(0.5f);
  EXPECT_NEAR(ball->transform.position().x, -2.0f, 0.05f);
  EXPECT_NEAR(ball->transform.position().z, 1.0f, 1e-4f);
  // A velocity written while kinematic is the one it starts with when it turns dynamic.
  rb->set_is_kinematic(true);
  rb->set_velocity(vec3(0, 0, -4));
  run.step_seconds(0.5f);
  EXPECT_NEAR(ball->transform.position().z, 1.0f, 1e-4f);
  rb->set_is_kinematic(false);
  run.step_seconds(0.5f);
  EXPECT_NEAR(ball->transform.position().z, -1.0f, 0.1f);
  // Spin is radians per second.
  rb->set_angular_velocity(vec3(0, 3.14159265f, 0));
  const quat before = ball->transform.rotation();
  run.step_seconds(1.0f);
  EXPECT_NEAR(std::fabs(glm::dot(before, ball->transform.rotation())), 0.0f, 0.1f);  // half a turn
}

TEST_F(physics_bodies, time_scale_zero_freezes_everything_and_a_scaled_step_keeps_the_motion) {
  build_ball(50.0f);
  run.step_seconds(0.2f);
  const vec3 p = ball->transform.position();
  time::set_time_scale(0);
  run.step_seconds(1.0f);
  EXPECT_EQ(ball->transform.position(), p);

  // The same fall at full speed and at a fifth, with the fixed step scaled with it: per second of
  // scaled time the body moves as at full speed.
  struct result {
    float y, vx;
  };
  auto fall = [](float scale, float seconds_scaled) {
    test_runner r;
    object* o = nullptr;
    rigidbody* b = nullptr;
    r.build([&] {
      o = make_sphere("ball", vec3(0, 50, 0), 0.25f);
      b = add_body(o, false);
    });
    b->set_velocity(vec3(3, 0, 0));
    time::set_time_scale(scale);
    time::set_fixed_delta_time(0.02f * scale);
    r.step_seconds(seconds_scaled / scale);
    return result{o->transform.position().y, o->transform.position().x};
  };
  const result full = fall(1.0f, 1.0f);
  const result slow = fall(0.2f, 1.0f);
  EXPECT_NEAR(full.vx, 3.0f, 0.06f);
  EXPECT_NEAR(slow.vx, full.vx, 0.06f);
  EXPECT_NEAR(full.y, 50.0f - 0.5f * 9.81f, 0.15f);
  EXPECT_NEAR(slow.y, full.y, 0.15f);
}

TEST_F(physics_bodies, colliders_on_children_move_with_their_body) {
  run.build([&] {
    ground = make_box("ground", vec3(0, -0.5f, 0), vec3(20, 1, 20));
    ball = create_object("cart");
    ball->transform.set_position(vec3(0, 3, 0));
    rb = add_body(ball, false);
    object* wheel = create_object("wheel", ball);
    wheel->transform.set_local_position(vec3(0, -0.5f, 0));
    wheel->add_component<sphere_collider>()->set_radius(0.5f);
  });
  rb->set_freeze_rotation(true);
  run.step_seconds(3.0f);
  // The child's sphere carries the body: it rests with the sphere on the ground.
  EXPECT_NEAR(ball->transform.position().y, 1.0f, 0.03f);
  raycast_hit hit;
  ASSERT_TRUE(physics::raycast(vec3(0, 5, 0), vec3(0, -1, 0), hit));
  EXPECT_EQ(hit.object->name, "wheel");
  EXPECT_NEAR(hit.point.y, 1.0f, 0.03f);
  EXPECT_EQ(hit.collider->attached_rigidbody(), rb);
  // Without its body the sphere stays as a static collider where it is.
  destroy(rb);
  run.step(2);
  EXPECT_EQ(ball->get_component<rigidbody>(), nullptr);
  ASSERT_TRUE(physics::raycast(vec3(0, 5, 0), vec3(0, -1, 0), hit));
  EXPECT_EQ(hit.collider->attached_rigidbody(), nullptr);
}

TEST_F(physics_bodies, a_collider_re_parented_under_a_body_moves_with_it) {
  build_ball(5.0f);
  rb->set_use_gravity(false);
  object* plate = make_box("plate", vec3(0, 5, 3), vec3(1, 0.1f, 1));
  run.step(2);
  ASSERT_EQ(plate->get_component<collider>()->attached_rigidbody(), nullptr);
  plate->transform.set_parent(&ball->transform);
  EXPECT_EQ(plate->get_component<collider>()->attached_rigidbody(), rb);
  rb->set_velocity(vec3(0, 0, -2));
  run.step_seconds(1.0f);
  raycast_hit hit;
  ASSERT_TRUE(physics::raycast(vec3(0, 10, 1), vec3(0, -1, 0), hit));
  EXPECT_EQ(hit.object->name, "plate");
  // Moved out again it is static where it was left.
  plate->transform.set_parent(nullptr);
  const float z = plate->transform.position().z;
  run.step_seconds(0.5f);
  EXPECT_FLOAT_EQ(plate->transform.position().z, z);
  ASSERT_TRUE(physics::raycast(vec3(0, 10, z), vec3(0, -1, 0), hit));
  EXPECT_EQ(hit.object->name, "plate");
}

}  // namespace
}  // namespace eng::testing
