// The boat on open water and the plane in the air: the boat's launch, float, ramp jump, splash-down, wake,
// rudder, river walls, falling surfaces and sinking wreck; the plane's landing progress and height, the wreck
// beside the runway, the side limits, the wing trails and the same path at 60 and 30 frames a second.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "content/templates/vehicles/rider_templates.h"
#include "content/templates/vehicles/vehicle_templates.h"
#include "engine/core/mathf.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "engine/test/test_runner.h"
#include "game/combat/bang.h"
#include "game/core/S.h"
#include "game/core/instance_content.h"
#include "game/core/player.h"
#include "game/missions/angar.h"
#include "game/road/pool.h"
#include "game/vehicles/air_movement.h"
#include "game/vehicles/bike.h"
#include "game/vehicles/biker.h"
#include "game/vehicles/water_movement.h"
#include "tests/game/hero_world.h"

namespace game {
namespace {

using eng::vec3;

eng::object* box(const char* name, vec3 center, vec3 size, const char* tag = "Untagged") {
  return hero_test::box(name, center, size, vec3(0.0f), tag);
}

// No ground at all: the player, a pool with three splashes, three hit effects and a bang, the template
// registry and the hero seated on the vehicle of the given template at `at`.
struct ride_world : hero_test::hero_world {
  void make(const eng::prefab& tpl, vec3 at) {
    t.build([&] {
      add_player();
      pl->plane_landing.add_key(0.0f, 6.0f);
      pl->plane_landing.add_key(1.0f, 0.0f);
      add_pool();
      hero_test::park(po->splashes, "splash", 3);
      hero_test::park(po->hit_obstacles, "hit_obstacle", 3);
      eng::object* bo = eng::scene::create_object("bang");
      bo->set_active(false);
      po->bangs.push_back(bo->add_component<bang>());
      add_templates();
      add_hearts(2);
    });
    seat(tpl, at);
    t.step(1);
  }
};

class ride : public ::testing::Test, public ride_world {};

// ---- the boat ----

class boat : public ride {
 protected:
  void SetUp() override { make(*content::vehicle_templates().boat, {0, -0.3f, 0}); }
};

struct launch_case {
  bool hero;
  float speed;  // at the frame's start; the top speed is 5.5, the window 1.1..1.65
  bool launch;
};

void PrintTo(const launch_case& c, std::ostream* os) {
  *os << (c.hero ? "hero" : "rival") << "_speed_" << c.speed;
}

class boat_launch : public boat, public ::testing::WithParamInterface<launch_case> {};

// On the water the finger drifts before the drift lesson, and a launch swings to the other diagonal.
TEST_P(boat_launch, HeldFingerLaunchesToTheOppositeDiagonalWithoutTheLesson) {
  const launch_case c = GetParam();
  pl->help.mt01_drift = false;
  if (!c.hero) pl->Hero = nullptr;
  b().movement_enable = true;
  b().movement_angle = 45;
  b().cur_movement_angle = 45;
  b().cur_movement_speed = c.speed;
  t.input.finger_down();
  t.step(1);
  EXPECT_EQ(b().drift_hold == 10, c.launch);
  // -45, then one turn step toward straight ahead on the drift frame.
  if (c.launch) {
    EXPECT_NEAR(b().cur_movement_angle, -45 + 150 * t.frame_time(), 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(cases, boat_launch,
                         ::testing::Values(launch_case{true, 1.2f, true}, launch_case{true, 1.0f, false},
                                           launch_case{true, 1.7f, false}, launch_case{false, 1.2f, false}));

TEST_F(boat, FloatsOnOpenWaterAroundMinusPointThreeWithTheBowUpAndNeverSplashes) {
  cruise();
  float lo = 1, hi = -1;
  for (int i = 0; i < 240; ++i) {
    t.step(1);
    if (i < 60) continue;
    const float y = vehicle->transform.position().y;
    lo = std::fmin(lo, y);
    hi = std::fmax(hi, y);
    ASSERT_TRUE(b().on_land) << "floating counts as on land, frame " << i;
  }
  EXPECT_GT(lo, -0.42f);
  EXPECT_LT(hi, -0.18f);
  EXPECT_GT(hi - lo, 0.1f) << "it bobs";
  // Eased toward 3 a unit of speed against the airborne nose-down of 10 a second it takes first each frame.
  EXPECT_NEAR(b().cren, 3 * b().cur_movement_speed, 1.0f);
  EXPECT_EQ(po->current_splash, 0);
  EXPECT_FALSE(b().crashed());
}

TEST_F(boat, SplashDownCostsAQuarterOfTheSpeedAndRelaysAFarWake) {
  cruise();
  t.step(30);
  // Thrown up ahead, far from the wake's head.
  vehicle->transform.set_position({20, 1, 0});
  b().on_land = false;
  b().jump = 0;
  float before = 0;
  ASSERT_TRUE(t.step_until(
      [&] {
        if (po->current_splash == 0) before = b().cur_movement_speed;
        return po->current_splash == 1;
      },
      120));
  // Five per second of acceleration on the frame, then the quarter lost.
  EXPECT_NEAR(b().cur_movement_speed, 0.75f * before, 1e-3f);
  const vec3 p = vehicle->transform.position();
  for (const bike::_boat_wave& w : b().boat_wave)
    EXPECT_LT(std::fabs(w.POS.x - p.x), 1.0f) << "every ring starts over at the splash";
  t.step(60);
  EXPECT_EQ(po->current_splash, 1) << "floating on after it splashes no more";
}

TEST_F(boat, ARampThrowsTheBoatUpAndItComesDownWithASplash) {
  // A wedge rising from under the water to 0.8 over 4, its back dropping straight down.
  const float x0 = 6, x1 = 10, y0 = -0.6f, y1 = 0.8f;
  eng::object* ramp = eng::scene::create_object("ramp");
  ramp->add_component<eng::mesh_collider>()->set_mesh(
      {{x0, y0, -3}, {x0, y0, 3}, {x1, y1, 3}, {x1, y1, -3}, {x1, y0, -3}, {x1, y0, 3}},
      {0, 1, 2, 0, 2, 3, 3, 2, 5, 3, 5, 4});
  cruise();
  bool flew = false;
  float top = -1, before = 0;
  for (int i = 0; i < 240 && po->current_splash == 0; ++i) {
    before = b().cur_movement_speed;
    t.step(1);
    flew = flew || !b().on_land;
    top = std::fmax(top, vehicle->transform.position().y);
  }
  EXPECT_TRUE(flew);
  EXPECT_GT(top, y1) << "it flies on above the ramp's top";
  ASSERT_EQ(po->current_splash, 1);
  EXPECT_NEAR(b().cur_movement_speed, 0.75f * before, 1e-3f);
  EXPECT_TRUE(b().on_land) << "floating again";
  EXPECT_FALSE(b().crashed());
}

TEST_F(boat, WakeFollowsTheBoatRingByRingOnTheWater) {
  cruise();
  t.step(180);
  const float x = vehicle->transform.position().x;
  const std::vector<bike::_boat_wave>& w = b().boat_wave;
  ASSERT_EQ(w.size(), 9u);
  EXPECT_NEAR(w[0].POS.x, x, 1e-3f);
  for (std::size_t i = 1; i < w.size(); ++i) {
    EXPECT_LT(w[i].POS.x, w[i - 1].POS.x) << "ring " << i << " trails its predecessor";
    EXPECT_FLOAT_EQ(w[i].POS.y, water_movement::wake_height);
    EXPECT_NEAR(w[i].GO->transform.position().x, w[i].POS.x, 1e-4f);
  }
}

TEST_F(boat, AHoldAfterATeleportKeepsTheWakeThenJumpsItToTheBoat) {
  cruise();
  t.step(60);
  const float head = b().boat_wave[0].POS.x;
  vehicle->transform.set_position({100, -0.3f, 0});
  b().hold_trail = 3;
  t.step(1);
  EXPECT_EQ(b().hold_trail, 2);
  EXPECT_NEAR(b().boat_wave[0].POS.x, head, 1e-4f) << "the head holds still during the hold";
  t.step(1);
  EXPECT_EQ(b().hold_trail, 1);
  t.step(1);  // the hold's last frame
  EXPECT_EQ(b().hold_trail, 0);
  for (const bike::_boat_wave& w : b().boat_wave) EXPECT_GT(w.POS.x, 99.0f);
}

TEST_F(boat, RudderSwingsWithTheHeadingGap) {
  cruise(-45);
  b().movement_angle = 45;
  t.step(1);
  const float F = b().boatF;
  EXPECT_GT(F, 0);
  const vec3 r = b().boat_rul->transform.local_position();
  EXPECT_NEAR(r.x, 0.725f - 0.0125f * b().bike_angles.z - std::fabs(0.002f * F), 1e-5f);
  EXPECT_NEAR(r.y, 0.2f, 1e-6f);
  EXPECT_NEAR(r.z, 0.008f * F, 1e-6f);
}

TEST_F(boat, PositiveBoostRequestNeverExceedsTwo) {
  cruise();
  b().speed_UP = 5;
  t.step(1);
  EXPECT_LE(b().speed_UP, 2.0f);
}

struct push_case {
  float y;
  float expect;  // the push for angle -45, k 1, dt 1, no boost (subtracted from z)
};

TEST(water_wall_push, GrowsWithHeightAboveMinusPointOneAndChangesSignBelow) {
  for (const push_case c : {push_case{-0.1f, 0}, push_case{0.4f, -2.25f}, push_case{-0.3f, 0.9f}})
    EXPECT_NEAR(water_movement::wall_push(-45, 1, 1, c.y, 0), c.expect, 1e-4f) << "y " << c.y;
  // Five times as strong in a drift, up to twice again with a boost.
  EXPECT_NEAR(water_movement::wall_push(-45, 5, 1, 0.4f, 0), -11.25f, 1e-3f);
  EXPECT_NEAR(water_movement::wall_push(-45, 1, 1, 0.4f, 2), -4.5f, 1e-4f);
}

TEST_F(boat, ABankUnderTheSternTurnsToTheMiddleAndPushesWithoutHarm) {
  give_hearts(2);
  cruise();
  // A raised bank under the stern only, on the -z side.
  vehicle->transform.set_position({0, 0.2f, -3});
  box("wall_hit", {-0.55f, -0.05f, -3}, {0.3f, 0.5f, 4});
  t.step(1);
  EXPECT_EQ(b().movement_angle, -45) << "toward +z, the middle";
  EXPECT_GT(vehicle->transform.position().z, -3 + 1e-4f);
  EXPECT_EQ(pl->hero_lifes.size(), 2u);
}

TEST_F(boat, AWallHeadOnCostsAHeart) {
  give_hearts(2);
  cruise();
  box("wall", {4, 0.0f, 0}, {0.6f, 0.4f, 6});
  ASSERT_TRUE(t.step_until([&] { return b().god_culldown > 0 || b().crashed(); }, 120));
  EXPECT_FALSE(b().crashed());
  EXPECT_EQ(pl->hero_lifes.size(), 1u);
}

TEST_F(boat, CrashFallWrecksEvenAGodBoat) {
  b().god = true;
  cruise();
  box("pit", {4, -0.35f, 0}, {2, 0.1f, 6}, "crash_fall");
  EXPECT_TRUE(t.step_until([&] { return b().crashed(); }, 120));
}

TEST_F(boat, AWreckSinksOnceAndLeavesNothingBehind) {
  cruise();
  t.step(10);
  b().crash(b().bike_velocity);
  const std::size_t roots = eng::scene::root_objects().size();
  ASSERT_TRUE(t.step_until([&] { return !b().MeshsOn; }, 240));
  EXPECT_LT(vehicle->transform.position().y, water_movement::sink_depth);
  EXPECT_EQ(po->current_splash, 1);
  t.step(60);
  // One more splash: the thrown rider's body, which goes under too and is switched off.
  EXPECT_EQ(po->current_splash, 2) << "it vanishes once";
  EXPECT_FALSE(rider->active_self());
  EXPECT_EQ(eng::scene::root_objects().size(), roots) << "no object is left floating about";
  for (const bike::_boat_wave& w : b().boat_wave)
    for (const eng::renderer* r : w.GO->get_components_in_children<eng::renderer>())
      EXPECT_FALSE(r->enabled()) << "the wake goes with the boat";
  EXPECT_FALSE(b().parachute);
}

// ---- the plane ----

class plane : public ride {
 protected:
  void SetUp() override { make(*content::vehicle_templates().plane, {0, 6, 0}); }

  angar* hangar_at(vec3 at) {
    eng::object* o = eng::scene::create_object("angar");
    o->transform.set_position(at);
    auto* a = o->add_component<angar>();
    a->decor = true;
    po->flight_mission_angar = a;
    return a;
  }
};

TEST(plane_landing, ProgressIsOneWithinTwoAndAHalfAndZeroFromTwelveAndAHalf) {
  for (auto [dx, p] :
       {std::pair{0.0f, 1.0f}, {2.5f, 1.0f}, {-2.5f, 1.0f}, {7.5f, 0.5f}, {12.5f, 0.0f}, {30.0f, 0.0f}})
    EXPECT_NEAR(air_movement::landing_progress(dx), p, 1e-5f) << "dx " << dx;
}

TEST_F(plane, WithoutAHangarFliesAtTheCurvesHeightForZeroAndKeepsNoYaw) {
  cruise(45);
  t.step(30);
  EXPECT_EQ(b().plane_land, 0.0f);
  EXPECT_NEAR(vehicle->transform.position().y, 6.0f, 1e-4f);
  EXPECT_NEAR(vehicle->transform.rotation().w, 1.0f, 1e-5f) << "it always points along +x";
  EXPECT_GT(std::fabs(b().body_angles.x), 10.0f) << "its turn shows as bank";
}

TEST_F(plane, LandingOnTheLineComesDownWithTheNoseUpAndOffTheLineBlowsUp) {
  cruise();
  hangar_at({20, 0, 0});
  ASSERT_TRUE(t.step_until([&] { return b().plane_land > 0.99f; }, 600));
  EXPECT_TRUE(b().MeshsOn);
  EXPECT_LT(vehicle->transform.position().y, 0.1f);
  t.step(10);
  EXPECT_GT(b().bike_angles.z, 15.0f) << "the nose rises over the last half";

  vehicle->transform.set_position({0, 6, 2});
  b().plane_land = 0;
  cruise();
  ASSERT_TRUE(t.step_until([&] { return !b().MeshsOn; }, 600));
  EXPECT_GT(b().plane_land, 0.99f);
  EXPECT_TRUE(po->bangs[0]->game_object().active_self());
}

TEST_F(plane, BeyondTheSideLimitStopsTurningOutAndDriftsBack) {
  cruise(45);
  vehicle->transform.set_position({0, 6, -6});
  t.step(1);
  EXPECT_LT(b().cur_movement_angle, 45.0f) << "the heading eases toward straight ahead";
  t.step(60);
  // Held a little beyond the limit while the target still points out; unchecked it would be past -14.
  EXPECT_LT(b().cur_movement_angle, 25.0f);
  EXPECT_GT(vehicle->transform.position().z, -6.0f);
  b().movement_angle = -45;
  t.step(60);
  EXPECT_GT(vehicle->transform.position().z, -5.0f) << "back inside once the target turns in";
}

TEST_F(plane, AHardTurnHangsATrailOnTheOuterWingUntilTheHeadingArrives) {
  cruise(45);
  t.step(5);
  b().movement_angle = -45;
  t.step(1);
  int with_trail = 0;
  for (const eng::ref<eng::object>& w : b().wing_trails) {
    if (w->transform.child_count() == 0) continue;
    ++with_trail;
    EXPECT_GT(w->transform.local_position().y, 0.0f);
    EXPECT_LT(w->transform.position().z, vehicle->transform.position().z) << "the right wing, at -z";
    EXPECT_TRUE(w->transform.child(0)->game_object().get_component<eng::trail_renderer>());
  }
  EXPECT_EQ(with_trail, 1);
  ASSERT_TRUE(t.step_until([&] { return std::fabs(b().cur_movement_angle + 45) < 5; }, 120));
  t.step(1);
  for (const eng::ref<eng::object>& w : b().wing_trails) EXPECT_EQ(w->transform.child_count(), 0);
}

TEST_F(plane, PositiveBoostRequestNeverExceedsOne) {
  cruise();
  b().speed_UP = 3;
  t.step(1);
  EXPECT_LE(b().speed_UP, 1.0f);
}

// Three seconds at full speed with a turn from +45 to -45 after one, at a frame time of dt.
vec3 fly_turns(float dt) {
  ride_world w;
  w.t.set_frame_time(dt);
  w.make(*content::vehicle_templates().plane, {0, 6, 0});
  w.cruise(45);
  const int frames = static_cast<int>(3 / dt + 0.5f), turn = static_cast<int>(1 / dt + 0.5f);
  for (int i = 0; i < frames; ++i) {
    if (i == turn) w.b().movement_angle = -45;
    w.t.step(1);
  }
  return w.vehicle->transform.position();
}

// The frame-time terms (the heading's turn steps, the eased bank) differ by a frame's worth at most.
TEST(plane_rate, TheSameTurnsAtSixtyAndThirtyFramesASecondFollowTheSamePath) {
  const vec3 a = fly_turns(1.0f / 60), b = fly_turns(1.0f / 30);
  EXPECT_GT(a.x, 10.0f);
  EXPECT_NEAR(a.x, b.x, 0.2f);
  EXPECT_NEAR(a.z, b.z, 0.2f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
}

}  // namespace
}  // namespace game
