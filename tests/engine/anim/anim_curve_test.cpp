// Curves: values at, between and outside the keys, the authoring helpers, and bad keys.
#include "engine/anim/anim_curve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/log.h"

namespace eng {
namespace {

const float inf = std::numeric_limits<float>::infinity();

struct sample {
  float t;
  float expected;
};

struct curve_case {
  const char* name;
  anim_curve curve;
  std::vector<sample> samples;
};

void check(const curve_case& c) {
  for (const sample& s : c.samples) {
    SCOPED_TRACE(testing::Message() << c.name << " at t=" << s.t);
    EXPECT_NEAR(c.curve.evaluate(s.t), s.expected, 1e-4f);
  }
}

anim_curve wrapped(curve_wrap pre, curve_wrap post) {
  // A ramp from (1, 0) to (3, 2): value = t - 1 inside.
  anim_curve c = anim_curve::linear(1, 0, 3, 2);
  c.set_pre_wrap(pre);
  c.set_post_wrap(post);
  return c;
}

TEST(AnimCurve, ValuesAtBetweenAndOutsideKeysForEachWrap) {
  const std::vector<curve_case> cases = {
      {"no keys is 0", anim_curve(), {{-5, 0}, {0, 0}, {7, 0}}},
      {"one key everywhere", anim_curve{{2, 3.5f, 0, 0}}, {{-10, 3.5f}, {2, 3.5f}, {10, 3.5f}}},
      // Hermite: flat keys (0,0) and (2,4): at s = 1/4, h01 = 3s² - 2s³ = 0.15625, times 4.
      {"flat hermite",
       anim_curve{{0, 0, 0, 0}, {2, 4, 0, 0}},
       {{0, 0}, {0.5f, 0.625f}, {1, 2}, {1.5f, 3.375f}, {2, 4}}},
      // Tangents matching the secant give a straight line.
      {"tangent hermite", anim_curve{{0, 0, 2, 2}, {2, 4, 2, 2}}, {{0.5f, 1}, {1, 2}, {1.5f, 3}}},
      // Steep tangents overshoot between the keys (the curve is not clamped to the key values).
      {"overshoot", anim_curve{{0, 0, 0, 4}, {1, 0, 4, 0}}, {{0.5f, 0}, {0.25f, 0.375f}, {0.75f, -0.375f}}},
      // An infinite tangent on either side holds the left key until the next key's time.
      {"step out", anim_curve{{0, 1, 0, inf}, {1, 5, 0, 0}, {2, 9, 0, 0}}, {{0, 1}, {0.99f, 1}, {1, 5}}},
      {"step in", anim_curve{{0, 1, 0, 0}, {1, 5, inf, 0}}, {{0.5f, 1}, {1, 5}}},
      {"three keys", anim_curve{{0, 0, 0, 0}, {1, 10, 0, 0}, {3, 0, 0, 0}}, {{1, 10}, {2, 5}, {0.5f, 5}}},
      {"clamp",
       wrapped(curve_wrap::clamp, curve_wrap::clamp),
       {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 2}, {-9, 0}}},
      {"loop",
       wrapped(curve_wrap::loop, curve_wrap::loop),
       {{3.5f, 0.5f}, {4, 1}, {5.5f, 0.5f}, {0, 1}, {0.5f, 1.5f}}},
      {"ping-pong",
       wrapped(curve_wrap::ping_pong, curve_wrap::ping_pong),
       {{3.5f, 1.5f}, {4, 1}, {5, 0}, {5.5f, 0.5f}, {0.5f, 0.5f}, {-1, 2}}},
      {"loop before, clamp after", wrapped(curve_wrap::loop, curve_wrap::clamp), {{0.5f, 1.5f}, {3.5f, 2}}},
      {"clamp before, ping-pong after",
       wrapped(curve_wrap::clamp, curve_wrap::ping_pong),
       {{0.5f, 0}, {3.5f, 1.5f}}},
  };
  for (const auto& c : cases) check(c);
}

TEST(AnimCurve, AuthoringHelpers) {
  const std::vector<curve_case> cases = {
      {"constant", anim_curve::constant(7, 0, 2), {{-1, 7}, {0, 7}, {1, 7}, {3, 7}}},
      {"linear", anim_curve::linear(0, 10, 4, 30), {{0, 10}, {1, 15}, {2, 20}, {4, 30}, {5, 30}}},
      // Symmetric and flat at both ends: half way at the middle, a slow start.
      {"ease in and out",
       anim_curve::ease_in_out(0, 0, 1, 1),
       {{0, 0}, {0.5f, 0.5f}, {0.1f, 0.028f}, {0.9f, 0.972f}, {1, 1}}},
      {"bump", anim_curve::bump(0, 2, 3), {{0, 0}, {1, 3}, {2, 0}, {0.5f, 1.5f}, {1.5f, 1.5f}}},
      {"bump on a base", anim_curve::bump(1, 3, 5, 2), {{1, 2}, {2, 5}, {3, 2}, {0, 2}}},
      {"points, linear",
       anim_curve::from_points({{0, 0}, {1, 2}, {3, 0}}, tangent_mode::linear),
       {{0.5f, 1}, {2, 1}, {2.5f, 0.5f}}},
      // Given out of order: sorted by time.
      {"points, unsorted",
       anim_curve::from_points({{3, 0}, {0, 0}, {1, 2}}, tangent_mode::linear),
       {{0.5f, 1}, {2, 1}}},
      {"points, step",
       anim_curve::from_points({{0, 1}, {1, 4}, {2, 2}}, tangent_mode::step),
       {{0.5f, 1}, {1, 4}, {1.99f, 4}, {2, 2}}},
      {"points, smooth", anim_curve::from_points({{0, 0}, {1, 2}, {2, 0}}), {{0, 0}, {1, 2}, {2, 0}}},
  };
  for (const auto& c : cases) check(c);
}

TEST(AnimCurve, SmoothPointsNeverOvershootTheirNeighbours) {
  const std::vector<std::vector<vec2>> sets = {
      {{0, 0}, {1, 0.1f}, {2, 5}, {3, 5.1f}, {4, 10}},  // monotone with a sudden jump
      {{0, 0}, {0.1f, 4}, {3, 4.5f}, {3.2f, 0}},        // uneven spacing
      {{0, 1}, {1, 1}, {2, 3}, {3, 3}},                 // plateaus
  };
  for (const auto& pts : sets) {
    anim_curve c = anim_curve::from_points(pts);
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
      const float lo = std::min(pts[i].y, pts[i + 1].y), hi = std::max(pts[i].y, pts[i + 1].y);
      EXPECT_NEAR(c.evaluate(pts[i].x), pts[i].y, 1e-5f);
      for (int k = 1; k < 50; ++k) {
        const float t = pts[i].x + (pts[i + 1].x - pts[i].x) * static_cast<float>(k) / 50.0f;
        const float v = c.evaluate(t);
        EXPECT_GE(v, lo - 1e-4f) << "segment " << i << " t=" << t;
        EXPECT_LE(v, hi + 1e-4f) << "segment " << i << " t=" << t;
      }
    }
  }
  // A local extreme is flat: the peak is the highest value around it.
  anim_curve peak = anim_curve::from_points({{0, 0}, {1, 2}, {2, 0}});
  EXPECT_LT(peak.evaluate(0.95f), 2.0f);
  EXPECT_LT(peak.evaluate(1.05f), 2.0f);
}

TEST(AnimCurve, EditingKeys) {
  anim_curve c;
  EXPECT_EQ(c.add_key(2, 20), 0);
  EXPECT_EQ(c.add_key(0, 0), 0);
  EXPECT_EQ(c.add_key(1, 10), 1);
  ASSERT_EQ(c.key_count(), 3);
  // Same time: replaced, not duplicated.
  EXPECT_EQ(c.add_key(1, 15), 1);
  EXPECT_EQ(c.key_count(), 3);
  EXPECT_FLOAT_EQ(c.key(1).value, 15);
  // Moving a key past another keeps the order.
  EXPECT_EQ(c.move_key(0, {3, 30, 0, 0}), 2);
  EXPECT_FLOAT_EQ(c.first_time(), 1);
  EXPECT_FLOAT_EQ(c.last_time(), 3);
  c.remove_key(0);
  EXPECT_EQ(c.key_count(), 2);
  EXPECT_FLOAT_EQ(c.evaluate(0), 20);

  // Equal times in a key list: the later one wins.
  anim_curve d{{0, 1, 0, 0}, {1, 2, 0, 0}, {0, 5, 0, 0}};
  EXPECT_EQ(d.key_count(), 2);
  EXPECT_FLOAT_EQ(d.evaluate(0), 5);
}

TEST(AnimCurve, BadInputIsRefusedWithAnErrorLine) {
  log_capture cap;
  log::set_echo(false);
  anim_curve c = anim_curve::linear(0, 0, 1, 1);
  EXPECT_EQ(c.add_key(std::nanf(""), 3), -1);
  EXPECT_EQ(c.add_key(0.5f, inf), -1);
  EXPECT_EQ(c.move_key(7, {0, 0, 0, 0}), -1);
  c.remove_key(-1);
  EXPECT_EQ(c.key_count(), 2);
  anim_curve d{{0, 0, 0, 0}, {std::nanf(""), 1, 0, 0}, {1, 1, 0, 0}};
  EXPECT_EQ(d.key_count(), 2);
  EXPECT_EQ(cap.count(log_level::error), 5);
  // A NaN time evaluates as the first key rather than spreading NaN into a pose.
  EXPECT_FLOAT_EQ(c.evaluate(std::nanf("")), 0);
  log::set_echo(true);
}

}  // namespace
}  // namespace eng
