// The small visual effects: the splash's colour, clip speed and switch-off (held in a pause), a flame
// that goes with its owner, the propeller's two looks by the landing, the sprite sheet's four-tile cycle
// offset by `frame`, the accelerometer sway, and the sticky particles.
#include <gtest/gtest.h>

#include <vector>

#include "content/templates/combat/combat_looks.h"
#include "content/templates/vehicles/small_effect_looks.h"
#include "engine/anim/animation.h"
#include "engine/anim/animation_state.h"
#include "engine/core/time.h"
#include "engine/fx/particle_system.h"
#include "engine/input/input.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/test/test_runner.h"
#include "game/core/S.h"
#include "game/road/levels.h"
#include "game/vehicles/AnimatedTextureUV_frame.h"
#include "game/vehicles/accel.h"
#include "game/vehicles/burning.h"
#include "game/vehicles/my_prts.h"
#include "game/vehicles/splash.h"
#include "game/vehicles/vintscript.h"

namespace game {
namespace {

using eng::vec3;

// Runs the small effects one at a time and reads their state after a known number of frames. This
// fixture supplies a runner and a levels object reached through S, whose zone the splash test
// changes directly. The flame test uses the same fixture. The remaining tests need no levels, so
// they build their own runner or call the effect's function without any scene. Time scale and
// device acceleration are set outside the objects under test, so the tests that change them put
// them back.
struct effects_world : ::testing::Test {
  eng::test_runner t;
  levels* lv = nullptr;
  void SetUp() override {
    t.build([&] {
      auto* s = eng::scene::create_object("_S")->add_component<S>();
      lv = eng::scene::create_object("levels")->add_component<levels>();
      // Disabled so that the road logic does not run during the steps; its fields can still be
      // set.
      lv->set_enabled(false);
      s->ref_LVLS = lv;
    });
  }
  // Returned inactive, so the caller decides when the splash starts. The test sets the zone first
  // and then activates it, because colour and clip speed must already be right when set_active
  // returns.
  eng::object* splash_object() {
    eng::object* o = nullptr;
    t.build([&] {
      o = eng::scene::create_object("splash");
      content::add_burst_system(*o, eng::color::white(), 0.4f, 4, 0.7f, 20);
      content::dress_splash(*o);
      o->set_active(false);
    });
    return o;
  }
};

TEST_F(effects_world, AHellSplashIsOrangeAndSlowerAndEverySplashGoesOffTwoSecondsLaterButNotInPause) {
  for (auto zone : {levels::zones_types::forest, levels::zones_types::hell}) {
    lv->cur_zone_type = zone;
    eng::object* o = splash_object();
    o->set_active(true);
    auto* sp = o->get_component<splash>();
    const bool hell = zone == levels::zones_types::hell;
    const eng::color want = hell ? eng::color(1, 0.47f, 0.27f, 1) : eng::color(0.4f, 0.74f, 0.78f, 1);
    auto* ps = sp->PRTS[0].try_get();
    EXPECT_EQ(ps->start_color.min, want);
    EXPECT_NEAR(sp->ANIM->state(splash::clip_name)->speed(), hell ? 0.85f : 1.0f, 1e-6f);
    t.step_seconds(1.0f);
    eng::time::set_time_scale(0);
    // Two seconds of frames pass with game time stopped. If the splash counted real time it would
    // be gone here; instead it has used 1 s, is still on at 1.95 s, and is off at 2.05 s.
    t.step(120);
    EXPECT_TRUE(o->active_self()) << "a pause holds it";
    eng::time::set_time_scale(1);
    t.step_seconds(0.95f);
    EXPECT_TRUE(o->active_self());
    t.step_seconds(0.1f);
    EXPECT_FALSE(o->active_self());
  }
}

TEST_F(effects_world, AFlameFollowsItsOwnerAndGoesInTheFrameItsOwnerIs) {
  eng::object* owner = nullptr;
  eng::object* flame = nullptr;
  t.build([&] {
    owner = eng::scene::create_object("owner");
    flame = eng::scene::create_object("flame");
    flame->add_component<burning>()->parent = owner;
  });
  owner->transform.set_position(vec3(4, 1, 2));
  t.step(1);
  EXPECT_EQ(flame->transform.position(), vec3(4, 1, 2));
  // The raw pointer could not show that the flame is gone. The reference turns false once its
  // object is destroyed.
  const eng::ref<eng::object> f = flame;
  eng::destroy(owner);
  t.step(1);  // the owner is freed at this frame's end
  ASSERT_TRUE(f);
  t.step(1);
  EXPECT_FALSE(f) << "the first after-update work without its owner destroys it";
}

TEST(propeller, TheLandingFactorPicksTheBladesOrTheBlurredDisc) {
  // The three values fit 0.7 times the fifth power of the input: 0.9 to the fifth is 0.590, and
  // 0.7 of that is 0.413. The factor therefore falls quickly just below 1.
  EXPECT_NEAR(vintscript::land_factor(1), 0.7f, 1e-6f);
  EXPECT_NEAR(vintscript::land_factor(0.9f), 0.413f, 1e-3f);
  EXPECT_NEAR(vintscript::land_factor(0), 0, 1e-6f);
}

TEST(sprite_sheet, TheDefaultsCycleFourTilesAtTenASecondAndFrameShiftsTheStart) {
  eng::test_runner t;
  AnimatedTextureUV_frame* a = nullptr;
  eng::mesh_renderer* r = nullptr;
  t.build([&] {
    eng::object* o = eng::scene::create_object("sheet");
    r = o->add_component<eng::mesh_renderer>();
    a = o->add_component<AnimatedTextureUV_frame>();
  });
  std::vector<int> seen;
  // Sixty frames are one second, about ten tile changes, so the four tiles come round more than
  // twice and each must have been seen.
  for (int i = 0; i < 60; ++i) {
    t.step(1);
    seen.push_back(a->current().index);
    const auto c = a->current();
    // The default sheet is 24 tiles wide, so each column moves the texture by 1/24.
    EXPECT_NEAR(r->material().main_texture_offset().x, static_cast<float>(c.column) / 24, 1e-6f);
    EXPECT_NEAR(r->material().main_texture_offset().y, 0, 1e-6f);
  }
  for (int i : seen) EXPECT_LE(i, 4);
  EXPECT_NEAR(r->material().main_texture_scale().x, 1.0f / 24, 1e-6f);
  for (int k = 0; k < 4; ++k) EXPECT_NE(std::find(seen.begin(), seen.end(), k), seen.end()) << k;
  // With frame 6 the same cycle runs over tiles 5 to 8.
  a->frame = 6;
  // With manual_frame on, the test sets the cycle position itself and time no longer matters.
  // Frame 6 starts at index 5, and the whole part of 2.5 adds 2, which gives 7.
  a->cf = 2.5f;
  a->manual_frame = true;
  t.step(1);
  EXPECT_EQ(a->current().index, 7);
  // A sheet of 4 x 2: rows count from the top.
  a->uvAnimationTileX = 4;
  a->uvAnimationTileY = 2;
  t.step(1);
  EXPECT_EQ(a->current().index, 7);
  // Index 7 in rows of four is column 3 of the second row: x is 3/4, and y is 0 because texture
  // offsets count from the bottom.
  EXPECT_NEAR(r->material().main_texture_offset().x, 0.75f, 1e-6f);
  EXPECT_NEAR(r->material().main_texture_offset().y, 0.0f, 1e-6f);
  // Back to the first start tile with the cycle position still at 2.5, so the index becomes 2.
  a->frame = 1;
  t.step(1);
  EXPECT_NEAR(r->material().main_texture_offset().y, 0.5f, 1e-6f) << "tile 2 lies in the top row";
}

TEST(tilt_sway, ADeviceLyingStillDoesNotSwayAndAHeldTiltStaysClamped) {
  eng::test_runner t;
  // Gravity alone, straight through the device, is the rest position. It is set before the object
  // is built so that the sway starts from it.
  eng::input::set_acceleration(vec3(0, 0, -1));
  accel* a = nullptr;
  t.build([&] {
    eng::object* o = eng::scene::create_object("sway");
    eng::scene::create_object("child", o);
    a = o->add_component<accel>();
  });
  t.step(60);
  EXPECT_NEAR(a->Direction_Go.y, 0, 1e-5f);
  eng::input::set_acceleration(vec3(1, 0, -1));
  // Ten seconds give both values time to settle. Direction_Go is allowed ten times the tolerance
  // of Direction.
  t.step(600);
  EXPECT_NEAR(a->Direction.y, 5, 1e-3f) << "clamped to max_offset";
  EXPECT_NEAR(a->Direction_Go.y, 5, 1e-2f);
  t.step(600);
  EXPECT_NEAR(a->Direction.y, 5, 1e-3f) << "held, not returning by itself";
  // The acceleration belongs to the input system and not to this runner, so it is put back to rest
  // for later tests.
  eng::input::set_acceleration(vec3(0, 0, -1));
}

TEST(sticky_particles, OneParticleStaysAndTwoNearOnesPullTogether) {
  // Used without an object or a scene, since stick works directly on the array it is given and
  // changes the velocities in place.
  my_prts m;
  eng::particle one[1];
  one[0].position = vec3(1, 2, 3);
  one[0].velocity = vec3(0.5f, 0, 0);
  m.stick(one, 1);
  EXPECT_EQ(one[0].position, vec3(1, 2, 3));
  EXPECT_EQ(one[0].velocity, vec3(0.5f, 0, 0));
  eng::particle two[2];
  two[0].position = vec3(0, 0, 0);
  two[1].position = vec3(0.3f, 0, 0);
  m.stick(two, 2);
  EXPECT_GT(two[0].velocity.x, 0) << "pulled toward the other";
  EXPECT_LT(two[1].velocity.x, 0);
  eng::particle far[2];
  // The first particle stays at the origin, so the gap is 0.6, twice that of the pair above. Its
  // velocity must remain exactly zero, not merely small.
  far[1].position = vec3(0.6f, 0, 0);  // beyond twice the range
  m.stick(far, 2);
  EXPECT_EQ(far[0].velocity, vec3(0));
}

}  // namespace
}  // namespace game
