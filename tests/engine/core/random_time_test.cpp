/*
 * Checks random draws and game time, both of which are state shared by the whole program. The
 * random tests set the seed or fill the queue before drawing, so their results repeat. The time
 * tests set a frame length on a test_runner, step whole frames and compare the clocks or the
 * number of fixed steps with sums worked out by hand.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/platform/runtime.h"
#include "engine/scene/scene.h"
#include "engine/test/test_runner.h"

namespace eng {
namespace {

TEST(Random, EachRangeFormGivesExactlyItsSet) {
  random::seed(7);
  struct row {
    const char* name;
    std::function<int()> draw;
    std::set<int> expected;
  };
  const row rows[] = {
      {"range(0,3)", [] { return random::range(0, 3); }, {0, 1, 2}},
      {"range(-2,1)", [] { return random::range(-2, 1); }, {-2, -1, 0}},
      {"range(5,5)", [] { return random::range(5, 5); }, {5}},
      {"range_inclusive(0,3)", [] { return random::range_inclusive(0, 3); }, {0, 1, 2, 3}},
      {"range_inclusive(2,-1)", [] { return random::range_inclusive(2, -1); }, {-1, 0, 1, 2}},
  };
  for (const auto& r : rows) {
    std::set<int> seen;
    for (int i = 0; i < 4000; ++i) seen.insert(r.draw());
    EXPECT_EQ(seen, r.expected) << r.name;
  }
  // Each starts at the opposite end so that the first draw replaces it. With 200000 draws about 20
  // should fall within 0.0001 of either end, so missing an end points to a range that is too
  // narrow.
  float lo = 1, hi = 0;
  for (int i = 0; i < 200000; ++i) {
    float v = random::range(2.0f, 3.0f);
    ASSERT_GE(v, 2.0f);
    ASSERT_LE(v, 3.0f);
    lo = std::min(lo, random::value());
    hi = std::max(hi, random::value());
  }
  EXPECT_LT(lo, 1e-4f);
  EXPECT_GT(hi, 1.0f - 1e-4f);
}

TEST(Random, SeededRunRepeats) {
  auto run = [] {
    random::seed(42);
    std::vector<float> v;
    for (int i = 0; i < 50; ++i) v.push_back(random::range(0, 1000) + random::value());
    return v;
  };
  EXPECT_EQ(run(), run());
}

TEST(Random, QueuedValuesComeBackInOrderAndOutOfRangeOnesAreRefused) {
  log_capture cap;
  log::set_echo(false);
  random::clear_queue();
  random::queue_int(2);
  random::queue_float(0.25f);
  random::queue_int(7);
  EXPECT_EQ(random::range(0, 3), 2);
  EXPECT_EQ(random::range(0.0f, 1.0f), 0.25f);
  int before = random::refused_count();
  // The refused value is used up, not left waiting: the 3 queued below is the next one handed out.
  // The draw itself still returns a number in range.
  int v = random::range(0, 3);  // 7 is not in [0, 3)
  EXPECT_GE(v, 0);
  EXPECT_LT(v, 3);
  EXPECT_EQ(random::refused_count(), before + 1);
  EXPECT_EQ(cap.count(log_level::error), 1);
  random::queue_int(3);
  EXPECT_EQ(random::range_inclusive(0, 3), 3);
  // Echo is a global setting, so it is switched back on for the tests that follow.
  log::set_echo(true);
}

class step_counter : public frame_system {
 public:
  int steps = 0;
  void fixed_step(float) override { ++steps; }
};

TEST(Time, ScaledUnscaledAndTheMaximumFrameTime) {
  test_runner run;
  time::set_maximum_delta_time(0.05f);
  run.set_frame_time(0.1f);
  run.step();
  EXPECT_FLOAT_EQ(time::unscaled_delta_time(), 0.1f);
  EXPECT_FLOAT_EQ(time::delta_time(), 0.05f);
  time::set_time_scale(0.5f);
  run.step();
  // The cap comes before the scale: 0.1 is cut to 0.05, then halved to 0.025. Scaled time is 0.05
  // + 0.025 = 0.075, while unscaled time keeps the full 0.2.
  EXPECT_FLOAT_EQ(time::delta_time(), 0.025f);
  EXPECT_NEAR(time::now(), 0.075f, 1e-6f);
  EXPECT_NEAR(time::unscaled_time(), 0.2f, 1e-6f);
  EXPECT_EQ(time::frame_count(), 2);
}

TEST(Time, SettingsReadBackExactly) {
  test_runner run;
  time::set_fixed_delta_time(0.025f);
  time::set_time_scale(0.2f);
  time::set_maximum_delta_time(0.05f);
  EXPECT_EQ(time::fixed_delta_time(), 0.025f);
  EXPECT_EQ(time::time_scale(), 0.2f);
  EXPECT_EQ(time::maximum_delta_time(), 0.05f);
  time::set_time_scale(-1.0f);
  // A negative scale is clamped to 0, so time cannot run backwards.
  EXPECT_EQ(time::time_scale(), 0.0f);
}

TEST(Time, FixedStepsAccumulateScaledTimeAndStopAtScaleZero) {
  test_runner run;
  step_counter counter;
  runtime::add_system(&counter, system_order::other);
  time::set_fixed_delta_time(0.02f);
  run.set_frame_time(0.01f);
  run.step(10);  // 0.1 s of play
  // Ten frames of 0.01 s hold five steps of 0.02 s; the time left over after a frame has to carry
  // into the next.
  EXPECT_EQ(counter.steps, 5);
  counter.steps = 0;
  time::set_time_scale(0.0f);
  run.step(100);
  EXPECT_EQ(counter.steps, 0);
  EXPECT_EQ(time::delta_time(), 0.0f);
  // A zero fixed step must not spin.
  time::set_time_scale(1.0f);
  time::set_fixed_delta_time(0.0f);
  run.step(3);
  EXPECT_EQ(counter.steps, 0);
  // A slowed game with a matching fixed step keeps one step per 0.02 s of real time.
  time::set_time_scale(0.2f);
  time::set_fixed_delta_time(0.02f * 0.2f);
  run.set_frame_time(0.02f);
  run.step(50);
  // Each frame adds 0.02 * 0.2 = 0.004 s of scaled time, the length of one fixed step. Rounding in
  // the sum may move one step across the edge, hence the tolerance of 1.
  EXPECT_NEAR(counter.steps, 50, 1);
  // A long stall banks at most one maximum frame.
  counter.steps = 0;
  time::set_time_scale(1.0f);
  time::set_fixed_delta_time(0.02f);
  time::set_maximum_delta_time(0.1f);
  run.set_frame_time(10.0f);
  run.step();
  // The 10 s frame is cut to 0.1 s, which is five steps of 0.02 s instead of 500.
  EXPECT_EQ(counter.steps, 5);
  // The runtime was given the address of a local variable, so it must be taken out before counter
  // goes out of scope.
  runtime::remove_system(&counter);
}

}  // namespace
}  // namespace eng
