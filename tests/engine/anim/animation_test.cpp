// The animation component in running frames: a clip that moves a child, cross-fades, pausing and
// stopping, speed and wrap modes, the order against late update, and requests made in one frame.
#include "engine/anim/animation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "engine/test/test_runner.h"

namespace eng {
namespace {

constexpr float dt = 1.0f / 60.0f;

// Runs a function in update or late update of its object.
class hook : public component {
 public:
  std::function<void()> on_update, on_late;
  void update() override {
    if (on_update) on_update();
  }
  void late_update() override {
    if (on_late) on_late();
  }
};

// A component with an animatable float.
class glow : public component {
 public:
  float level = -1;
  void set_level(float v) { level = v; }
};

// A rider with an "arm" child; clips move the arm along x.
struct rig {
  object* root = nullptr;
  object* arm = nullptr;
  animation* anim = nullptr;
  hook* hooks = nullptr;

  float arm_x() const { return arm->transform.local_position().x; }
};

// x goes 0 -> 10 over one second, linearly.
anim_clip ramp_clip(const char* name = "ride", anim_wrap w = anim_wrap::once) {
  anim_clip c(name, w);
  c.set_position("body/arm", {{0, vec3(0)}, {1, vec3(10, 0, 0)}});
  return c;
}

// x held at `x` for a second.
anim_clip hold_clip(const char* name, float x) {
  anim_clip c(name, anim_wrap::loop);
  c.set_position("body/arm", anim_curve::constant(x, 0, 1), {}, {});
  return c;
}

rig make_rig(test_runner& t, const std::function<void(animation&)>& setup = {}) {
  rig r;
  t.build([&] {
    r.root = scene::create_object("rider");
    object* body = scene::create_object("body", r.root);
    r.arm = scene::create_object("arm", body);
    r.arm->transform.set_local_position(vec3(0, 2, 3));
    r.anim = r.root->add_component<animation>();
    r.anim->play_automatically = false;
    r.anim->add_clip(ramp_clip());
    r.anim->add_clip(hold_clip("stand", 1));
    r.anim->add_clip(hold_clip("crash", 9));
    if (setup) setup(*r.anim);
    r.hooks = r.root->add_component<hook>();
  });
  return r;
}

TEST(Animation, AClipMovesAChildByPath) {
  test_runner t;
  rig r = make_rig(t);
  ASSERT_TRUE(r.anim->play("ride"));
  // Applied at once, at time 0; the axes the clip leaves alone keep their values.
  EXPECT_FLOAT_EQ(r.arm_x(), 0);
  EXPECT_EQ(r.arm->transform.local_position().y, 0);  // the clip keys y and z too (at 0)
  struct row {
    int frames;
    float x;
  };
  int done = 0;
  for (const row& w : {row{15, 2.5f}, row{30, 5}, row{45, 7.5f}, row{59, 59 * dt * 10}}) {
    t.step(w.frames - done);
    done = w.frames;
    SCOPED_TRACE(w.frames);
    EXPECT_NEAR(r.arm_x(), w.x, 1e-3f);
    EXPECT_NEAR(r.anim->state("ride")->time(), w.frames * dt, 1e-5f);
  }
  // Once: stops at its end, the end pose stays, the state rewinds.
  t.step(1);
  EXPECT_NEAR(r.arm_x(), 10, 1e-4f);
  EXPECT_FALSE(r.anim->is_playing("ride"));
  t.step(5);
  EXPECT_FALSE(r.anim->is_playing("ride"));
  EXPECT_NEAR(r.arm_x(), 10, 1e-4f);
  EXPECT_EQ(r.anim->state("ride")->time(), 0);
}

TEST(Animation, SpeedAndWrapModes) {
  struct row {
    const char* name;
    anim_wrap wrap;
    float speed;
    int frames;
    float x;             // arm x after the frames
    bool playing;        // still playing then
    float norm = -1.0f;  // normalised time, when checked
  };
  const row rows[] = {
      {"double speed", anim_wrap::once, 2, 15, 5, true, 0.5f},
      {"backwards starts at the end", anim_wrap::once, -1, 15, 7.5f, true, 0.75f},
      {"backwards once ends at 0", anim_wrap::once, -1, 70, 0, false},
      {"loop starts over", anim_wrap::loop, 1, 75, 2.5f, true, 1.25f},
      {"ping-pong comes back", anim_wrap::ping_pong, 1, 75, 7.5f, true, 1.25f},
      {"speed 0 holds", anim_wrap::loop, 0, 30, 0, true, 0},
  };
  for (const row& w : rows) {
    SCOPED_TRACE(w.name);
    test_runner t;
    rig r = make_rig(t);
    animation_state* s = r.anim->state("ride");
    s->set_wrap_mode(w.wrap);
    s->set_speed(w.speed);
    r.anim->play("ride");
    t.step(w.frames);
    EXPECT_NEAR(r.arm_x(), w.x, 1e-3f);
    EXPECT_EQ(r.anim->is_playing("ride"), w.playing);
    if (w.norm >= 0) {
      EXPECT_NEAR(s->normalized_time(), w.norm, 1e-4f);
    }
  }
}

TEST(Animation, PauseKeepsTimeAndStopRewinds) {
  test_runner t;
  rig r = make_rig(t);
  animation_state* s = r.anim->state("ride");
  r.anim->play("ride");
  t.step(30);
  s->set_enabled(false);  // paused
  t.step(30);
  EXPECT_NEAR(s->time(), 0.5f, 1e-5f);
  EXPECT_NEAR(r.arm_x(), 5, 1e-3f);
  EXPECT_FALSE(r.anim->is_playing());

  // play on a paused clip goes on from its time.
  r.anim->play("ride");
  EXPECT_NEAR(s->time(), 0.5f, 1e-5f);
  t.step(15);
  EXPECT_NEAR(r.arm_x(), 7.5f, 1e-3f);

  // stop rewinds and leaves the pose; the next play starts from 0 and shows it at once.
  r.anim->stop();
  EXPECT_EQ(s->time(), 0);
  EXPECT_FALSE(r.anim->is_playing("ride"));
  t.step(10);
  EXPECT_NEAR(r.arm_x(), 7.5f, 1e-3f);
  r.anim->play("ride");
  EXPECT_NEAR(r.arm_x(), 0, 1e-4f);

  // stop(name) acts on that state only.
  r.anim->play("stand");
  t.step(3);
  r.anim->state("ride")->set_time(0.4f);
  r.anim->stop("ride");
  EXPECT_EQ(r.anim->state("ride")->time(), 0);
  EXPECT_TRUE(r.anim->is_playing("stand"));
}

TEST(Animation, CrossFadeMovesTheWeightsOverItsLength) {
  test_runner t;
  rig r = make_rig(t);
  r.anim->play("stand");  // arm at 1
  t.step(2);
  ASSERT_TRUE(r.anim->cross_fade("crash", 0.5f));  // toward 9
  animation_state* from = r.anim->state("stand");
  animation_state* to = r.anim->state("crash");
  EXPECT_EQ(to->weight(), 0);
  EXPECT_TRUE(r.anim->is_playing("crash"));
  int done = 0;
  for (int frames : {6, 15, 24}) {
    t.step(frames - done);
    done = frames;
    SCOPED_TRACE(frames);
    const float w = frames * dt / 0.5f;
    EXPECT_NEAR(to->weight(), w, 1e-4f);
    EXPECT_NEAR(from->weight(), 1 - w, 1e-4f);
    EXPECT_NEAR(r.arm_x(), 1 + 8 * w, 1e-3f);
  }
  t.step(30 - done);
  EXPECT_NEAR(r.arm_x(), 9, 1e-4f);
  EXPECT_FALSE(r.anim->is_playing("stand"));  // faded out: stopped and rewound
  EXPECT_EQ(from->time(), 0);
  EXPECT_EQ(to->weight(), 1);

  // With nothing showing, a cross-fade is a play.
  r.anim->stop();
  r.anim->cross_fade("stand", 0.5f);
  EXPECT_EQ(r.anim->state("stand")->weight(), 1);
  EXPECT_NEAR(r.arm_x(), 1, 1e-4f);
}

TEST(Animation, ALateUpdateWriteOverridesTheClip) {
  test_runner t;
  rig r = make_rig(t);
  r.anim->play("stand");
  float seen_in_update = -100;
  r.hooks->on_update = [&] {
    // What update sees is last frame's pose (or the write below, made after it was applied).
    seen_in_update = r.arm_x();
  };
  r.hooks->on_late = [&] { r.arm->transform.set_local_position(vec3(42, 0, 0)); };
  t.step();
  EXPECT_EQ(r.arm_x(), 42);
  t.step();
  EXPECT_EQ(seen_in_update, 42);
  EXPECT_EQ(r.arm_x(), 42);
  // Without the late write, the clip's pose is back the next frame.
  r.hooks->on_late = nullptr;
  t.step();
  EXPECT_NEAR(r.arm_x(), 1, 1e-4f);
}

TEST(Animation, TheLastRequestOfAFrameWins) {
  struct row {
    const char* name;
    std::function<void(animation&)> requests;  // made in one update
    std::vector<const char*> playing;
    float x;  // arm x after the frame
  };
  const row rows[] = {
      {"play then play",
       [](animation& a) {
         a.play("stand");
         a.play("crash");
       },
       {"crash"},
       9},
      // play shows its pose at once, and stop leaves the last pose shown.
      {"play then stop",
       [](animation& a) {
         a.play("crash");
         a.stop();
       },
       {},
       9},
      {"stop then play",
       [](animation& a) {
         a.stop();
         a.play("crash");
       },
       {"crash"},
       9},
      {"fade then play",
       [](animation& a) {
         a.cross_fade("crash", 1);
         a.play("stand");
       },
       {"stand"},
       1},
      {"play then fade",
       [](animation& a) {
         a.play("stand");
         a.cross_fade("crash", 1);
       },
       {"stand", "crash"},
       1},
      {"fade then stop that clip",
       [](animation& a) {
         a.cross_fade("crash", 1);
         a.stop("crash");
       },
       {"ride"},
       5},
  };
  for (const row& w : rows) {
    SCOPED_TRACE(w.name);
    test_runner t;
    rig r = make_rig(t);
    r.anim->play("ride");
    t.step(30);  // arm at 5
    r.hooks->on_update = [&] { w.requests(*r.anim), r.hooks->on_update = nullptr; };
    t.step();
    for (const char* n : {"ride", "stand", "crash"}) {
      bool expected = false;
      for (const char* p : w.playing) expected |= std::string(p) == n;
      EXPECT_EQ(r.anim->is_playing(n), expected) << n;
    }
    EXPECT_NEAR(r.arm_x(), w.x, 0.2f);  // "ride" may have moved one frame
  }
}

TEST(Animation, TimeScaleZeroHoldsButStillApplies) {
  test_runner t;
  rig r = make_rig(t);
  r.anim->play("ride");
  t.step(30);
  time::set_time_scale(0);
  // Something else moved the arm: the clip puts it back although time stands still.
  r.arm->transform.set_local_position(vec3(-3, 0, 0));
  t.step(20);
  EXPECT_NEAR(r.anim->state("ride")->time(), 0.5f, 1e-5f);
  EXPECT_NEAR(r.arm_x(), 5, 1e-3f);
  time::set_time_scale(1);
  t.step(15);
  EXPECT_NEAR(r.arm_x(), 7.5f, 1e-3f);
}

TEST(Animation, PlayAutomaticallyRestartsTheDefaultClipOnEachEnable) {
  test_runner t;
  rig r = make_rig(t, [](animation& a) {
    a.play_automatically = true;
    a.default_clip = "ride";
  });
  EXPECT_TRUE(r.anim->is_playing("ride"));
  t.step(30);
  EXPECT_NEAR(r.arm_x(), 5, 1e-3f);
  r.root->set_active(false);
  t.step(10);
  r.root->set_active(true);
  EXPECT_EQ(r.anim->state("ride")->time(), 0);
  EXPECT_NEAR(r.arm_x(), 0, 1e-4f);
  t.step(15);
  EXPECT_NEAR(r.arm_x(), 2.5f, 1e-3f);
}

TEST(Animation, RotationScaleActiveAndFloatTracks) {
  animation::register_float_property<glow>("_Glow", &glow::set_level);
  test_runner t;
  object* lamp = nullptr;
  glow* g = nullptr;
  rig r = make_rig(t, [&](animation& a) {
    lamp = scene::create_object("lamp", &a.game_object());
    g = lamp->add_component<glow>();
    anim_clip c("show", anim_wrap::once);
    c.set_euler("body", anim_curve(), anim_curve::linear(0, 0, 1, 90), anim_curve());
    c.set_scale("body/arm", {{0, vec3(1)}, {1, vec3(3)}});
    c.set_active("lamp", {{0, false}, {0.5f, true}});
    c.set_float("lamp", "_Glow", anim_curve::linear(0, 0, 1, 2));
    a.add_clip(std::move(c));
  });
  object* body = &r.root->transform.find("body")->game_object();
  body->transform.set_local_euler_angles(vec3(10, 0, 0));  // pitch: kept, the clip only keys yaw
  r.anim->play("show");
  EXPECT_FALSE(lamp->active_self());
  t.step(15);
  EXPECT_NEAR(body->transform.local_euler_angles().y, 22.5f, 1e-2f);
  EXPECT_NEAR(body->transform.local_euler_angles().x, 10, 1e-2f);
  EXPECT_NEAR(r.arm->transform.local_scale().x, 1.5f, 1e-3f);
  EXPECT_FALSE(lamp->active_self());
  t.step(15);
  EXPECT_TRUE(lamp->active_self());
  EXPECT_NEAR(g->level, 1, 1e-3f);
}

TEST(Animation, BadNamesAndMissingTargetsAreReportedOnce) {
  test_runner t;
  log_capture cap;
  rig r = make_rig(t, [](animation& a) {
    anim_clip c("lost", anim_wrap::loop);
    c.set_position("body/leg", anim_curve::constant(1), {}, {});
    c.set_float("body/arm", "_Nothing", anim_curve::constant(1));
    a.add_clip(std::move(c));
  });
  EXPECT_FALSE(r.anim->play("nope"));
  EXPECT_TRUE(cap.contains("nope"));
  EXPECT_EQ(r.anim->state("nope"), nullptr);
  cap.clear();
  r.anim->play("lost");
  t.step(10);
  EXPECT_EQ(cap.count(log_level::warning), 2);  // one per track, not one per frame
  EXPECT_TRUE(cap.contains("body/leg"));
  EXPECT_TRUE(cap.contains("_Nothing"));
  EXPECT_TRUE(r.anim->is_playing("lost"));
  // remove_clip drops its state; the pose stays.
  EXPECT_TRUE(r.anim->remove_clip("lost"));
  EXPECT_FALSE(r.anim->remove_clip("lost"));
  EXPECT_EQ(r.anim->clip_count(), 3);
}

}  // namespace
}  // namespace eng
