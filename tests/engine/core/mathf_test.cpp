/*
 * Pins down the conventions that rotation code relies on: axis directions, the order in which
 * angles combine, the range they are read back in, and how the scalar helpers treat their edges.
 * Rotations are compared by what they do to vectors or by the size of a quaternion dot product,
 * since different numbers can mean the same rotation. The last test covers the order in which
 * event listeners run.
 */
#include "engine/core/mathf.h"

#include <gtest/gtest.h>

#include "engine/core/event_list.h"

namespace eng {
namespace {

void expect_vec(vec3 a, vec3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Euler, ForwardRightUpFollowTheYawRule) {
  struct row {
    vec3 euler;
    vec3 forward;
    vec3 right;
    vec3 up;
  };
  // sin 45 = cos 45 = 0.7071, the components of a unit vector halfway between two axes.
  const float h = std::sqrt(0.5f);
  const row rows[] = {
      {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
      {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},   // yaw 90 faces +x
      {{0, 45, 0}, {h, 0, h}, {h, 0, -h}, {0, 1, 0}},   // +45 turns +x toward -z
      {{0, -90, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  // yaw -90 faces -x
      {{0, 180, 0}, {0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
      {{-90, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, -1}},  // pitch -90 looks up
      {{0, 0, 90}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},   // roll
      // Leans back by 35 while facing 90: roll first, then pitch, then yaw about the parent's axes.
      {{-35, 90, 0}, {mathf::cos(35), mathf::sin(35), 0}, {0, 0, -1}, {-mathf::sin(35), mathf::cos(35), 0}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << "euler " << r.euler.x << "," << r.euler.y << "," << r.euler.z);
    quat q = mathf::euler(r.euler);
    expect_vec(q * vec3(0, 0, 1), r.forward);
    expect_vec(q * vec3(1, 0, 0), r.right);
    expect_vec(q * vec3(0, 1, 0), r.up);
  }
}

TEST(Euler, CompositionIsYawTimesPitchTimesRoll) {
  vec3 e(20, 30, 40);
  quat expected =
      mathf::angle_axis(30, {0, 1, 0}) * mathf::angle_axis(20, {1, 0, 0}) * mathf::angle_axis(40, {0, 0, 1});
  quat q = mathf::euler(e);
  // q and -q are the same rotation, so the sign of the dot product is ignored.
  EXPECT_NEAR(std::fabs(glm::dot(q, expected)), 1.0f, 1e-6f);
}

TEST(Euler, ReadBackIsInZeroTo360AndRoundTrips) {
  // The pitches all lie within 90 degrees of level, counted modulo 360 (300 is -60). Beyond that
  // the same rotation reads back as a different triple, so a new case has to stay inside this
  // range.
  const vec3 cases[] = {{0, 0, 0},     {10, 20, 30},   {-35, 90, 0},  {350, 10, 359},
                        {45, -170, 5}, {89, 271, 180}, {-89, 12, 77}, {300, 300, 300}};
  for (vec3 e : cases) {
    SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
    vec3 back = mathf::to_euler(mathf::euler(e));
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
      // Compared as an angle difference because the input may be outside the range: -35 reads back
      // as 325, which is 0 degrees away.
      EXPECT_NEAR(mathf::delta_angle(back[i], e[i]), 0.0f, 2e-3f) << "axis " << i;
    }
  }
}

TEST(Euler, PolesPutEverythingOnYaw) {
  // Looking straight up or down, yaw and roll turn about the same line, so only their combination
  // can be recovered. The test therefore compares the rotations, not the three angles.
  for (float pitch : {90.0f, -90.0f, 270.0f}) {
    SCOPED_TRACE(pitch);
    quat q = mathf::euler(vec3(pitch, 30, 20));
    vec3 back = mathf::to_euler(q);
    EXPECT_FLOAT_EQ(back.z, 0.0f);
    // Same rotation with z folded into y.
    quat again = mathf::euler(back);
    EXPECT_NEAR(std::fabs(glm::dot(q, again)), 1.0f, 1e-5f);
    EXPECT_NEAR(mathf::delta_angle(back.x, pitch), 0.0f, 1e-3f);
  }
}

TEST(Mathf, ScalarHelpers) {
  EXPECT_EQ(mathf::lerp(0.0f, 10.0f, 2.0f), 10.0f);
  EXPECT_EQ(mathf::lerp(0.0f, 10.0f, -1.0f), 0.0f);
  EXPECT_EQ(mathf::lerp_unclamped(0.0f, 10.0f, 2.0f), 20.0f);
  // Equal ends would divide by zero; the result is defined as 0.
  EXPECT_EQ(mathf::inverse_lerp(2.0f, 2.0f, 5.0f), 0.0f);
  EXPECT_FLOAT_EQ(mathf::repeat(-1.0f, 360.0f), 359.0f);
  EXPECT_FLOAT_EQ(mathf::repeat(720.0f, 360.0f), 0.0f);
  EXPECT_EQ(mathf::sign(0.0f), 1.0f);
  EXPECT_EQ(mathf::sign(-0.5f), -1.0f);
  // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  EXPECT_EQ(mathf::round_to_int(2.5f), 2);
  EXPECT_EQ(mathf::round_to_int(3.5f), 4);
  EXPECT_EQ(mathf::round_to_int(-2.5f), -2);
  EXPECT_EQ(mathf::move_towards(0.0f, 1.0f, 0.25f), 0.25f);
  EXPECT_EQ(mathf::move_towards(0.9f, 1.0f, 0.25f), 1.0f);
  EXPECT_EQ(mathf::normalized(vec3(0)), vec3(0));
}

TEST(Mathf, ColoursAreNeverClampedUntilOutput) {
  color c = color(1, 1, 1, 1) * 3.01f;
  EXPECT_FLOAT_EQ(c.r, 3.01f);
  color d = c - color(4, 4, 4, 4);
  // Alpha is 3.01 - 4 = -0.99, and it must stay negative.
  EXPECT_LT(d.a, 0.0f);
  EXPECT_EQ(mathf::lerp(color(0, 0, 0, 0), color(2, 2, 2, 2), 0.5f), color(1, 1, 1, 1));
}

TEST(Mathf, RotationHelpers) {
  quat q = mathf::look_rotation(vec3(1, 0, 0));
  expect_vec(q * vec3(0, 0, 1), {1, 0, 0});
  expect_vec(mathf::from_to_rotation({0, 1, 0}, {0, 0, 1}) * vec3(0, 1, 0), {0, 0, 1});
  // Opposite vectors have a zero cross product, so the rotation axis cannot come from it and
  // another one has to be chosen.
  expect_vec(mathf::from_to_rotation({0, 1, 0}, {0, -1, 0}) * vec3(0, 1, 0), {0, -1, 0});
  quat half = mathf::slerp(mathf::identity(), mathf::euler(0, 90, 0), 0.5f);
  EXPECT_NEAR(mathf::angle(half, mathf::identity()), 45.0f, 1e-3f);
  EXPECT_NEAR(
      mathf::angle(mathf::lerp(mathf::identity(), mathf::euler(0, 90, 0), 5.0f), mathf::euler(0, 90, 0)),
      0.0f, 1e-2f);
}

TEST(EventList, InvokesInOrderAndDefersHandlersAddedDuringInvoke) {
  event_list<int> ev;
  std::vector<int> seen;
  ev.invoke(1);  // empty: nothing happens
  ev.add_listener([&](int v) {
    seen.push_back(v);
    // Adds a listener on every call. The one added during invoke(2) first runs in invoke(3) and
    // gives 103; the one added during invoke(3) has not run by the time of the comparison.
    ev.add_listener([&](int w) { seen.push_back(100 + w); });
  });
  ev.invoke(2);
  EXPECT_EQ(seen, (std::vector<int>{2}));
  ev.invoke(3);
  EXPECT_EQ(seen, (std::vector<int>{2, 3, 103}));
  ev.remove_all_listeners();
  ev.invoke(4);
  EXPECT_EQ(seen.size(), 3u);
}

}  // namespace
}  // namespace eng
