// The vehicle controller and the rider on a small flat road: speed, forward step and heading, the ramp
// jump, road walls with and without hearts, falling surfaces, the fall into the water, the held-finger
// drift, the wreck that throws the riders, seating, the tag rule, the blink and the shadow.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "content/templates/vehicles/rider_templates.h"
#include "content/templates/vehicles/vehicle_templates.h"
#include "engine/anim/animation.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/fx/particle_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "engine/test/test_runner.h"
#include "game/core/S.h"
#include "game/core/instance_content.h"
#include "game/core/player.h"
#include "game/road/pool.h"
#include "game/vehicles/bike.h"
#include "game/vehicles/biker.h"
#include "tests/game/hero_world.h"

namespace game {
namespace {

constexpr float dt = 1.0f / 60.0f;

using hero_test::box;

// A flat road from x -20 to 380, 12 wide (the default half-width 6), its surface at y = 0; the player, a
// pool with three splashes, the template registry, two spare hearts; the hero on a motorbike at the
// origin, seated, heading -45.
class road : public ::testing::Test, public hero_test::hero_world {
 protected:
  void SetUp() override {
    t.build([&] {
      box("road", {180, -0.5f, 0}, {400, 1, 12});
      add_player();
      add_pool();
      hero_test::park(po->splashes, "splash", 3);
      add_templates();
      add_hearts(2);
    });
    seat(*content::vehicle_templates().bike, {0, 0, 0});
    t.step(1);
  }
};

TEST_F(road, SpeedRisesFiveASecondAndXAdvancesWithIt) {
  b().movement_enable = true;
  // Straight ahead: at -45 a second and a half of this would carry the front ray to the road's edge.
  b().movement_angle = 0;
  b().cur_movement_angle = 0;
  for (int i = 1; i <= 90; ++i) {
    const float x0 = vehicle->transform.position().x;
    t.step(1);
    const float expect_speed = std::fmin(5.0f * dt * static_cast<float>(i), b().max_speed);
    ASSERT_NEAR(b().cur_movement_speed, expect_speed, 1e-3f) << "frame " << i;
    ASSERT_NEAR(vehicle->transform.position().x - x0, 0.9f * b().cur_movement_speed * dt, 1e-4f)
        << "frame " << i;
  }
  EXPECT_FLOAT_EQ(b().cur_movement_speed, b().max_speed);
  EXPECT_TRUE(b().on_land);
  EXPECT_NEAR(vehicle->transform.position().y, 0.0f, 1e-4f);
}

TEST_F(road, HeadingFollowsMovementAngle) {
  b().movement_enable = true;
  b().cur_movement_speed = b().max_speed;
  b().movement_angle = 45;
  t.step_seconds(1.0f);
  // Within one turn step (150 degrees a second) of the target, alternating under it.
  EXPECT_GE(b().cur_movement_angle, 45 - 150 * dt - 1e-3f);
  const float z0 = vehicle->transform.position().z;
  t.step(10);
  EXPECT_LT(vehicle->transform.position().z, z0);  // +45 drives toward -z
  b().movement_angle = -45;
  t.step_seconds(1.0f);
  EXPECT_LE(b().cur_movement_angle, -45 + 150 * dt + 1e-3f);
  const float z1 = vehicle->transform.position().z;
  t.step(10);
  EXPECT_GT(vehicle->transform.position().z, z1);
}

TEST_F(road, TwentyDegreeRampAtFullSpeedLaunchesAtFour) {
  // A wedge as the pool's ramps are shaped: the slope rises from (8, 0) at 20 degrees for 4, and its back
  // drops straight down, so nothing lies under the front ray once it has passed the top.
  const float s = std::sin(20 * eng::mathf::deg2rad), c = std::cos(20 * eng::mathf::deg2rad);
  const float x0 = 8, x1 = 8 + 4 * c, y1 = 4 * s;
  eng::object* ramp = eng::scene::create_object("ramp");
  ramp->add_component<eng::mesh_collider>()->set_mesh(
      {{x0, 0, -6}, {x0, 0, 6}, {x1, y1, 6}, {x1, y1, -6}, {x1, 0, -6}, {x1, 0, 6}},
      {0, 1, 2, 0, 2, 3, 3, 2, 5, 3, 5, 4});
  cruise();
  bool took_off = false;
  float launch = 0, pitch = 0;
  for (int i = 0; i < 240 && !took_off; ++i) {
    const bool was_on_land = b().on_land;
    t.step(1);
    took_off = was_on_land && !b().on_land && vehicle->transform.position().y > 0.5f;
    // The take-off frame already pulls the launch speed down by one frame of gravity.
    launch = b().jump + 35 * dt;
    pitch = b().cren;
  }
  ASSERT_TRUE(took_off);
  EXPECT_NEAR(launch, 4.0f, 0.01f) << "0.2 x 20 x full speed, as the vehicle leaves the ramp";
  EXPECT_NEAR(pitch, 20.0f, 0.2f);
  t.step(20);
  EXPECT_GT(vehicle->transform.position().y, 1.5f) << "it flies on above the ramp's top";
  EXPECT_FALSE(b().crashed());
}

TEST_F(road, FrontWallWithHeartsCostsOneAndGivesInvulnerability) {
  give_hearts(2);
  box("wall", {6, 0.2f, 0}, {0.6f, 0.4f, 12});
  cruise();
  ASSERT_TRUE(t.step_until([&] { return b().god_culldown > 0 || b().crashed(); }, 240));
  EXPECT_FALSE(b().crashed());
  EXPECT_EQ(pl->hero_lifes.size(), 1u);
  EXPECT_FALSE(hearts[0]->active_self());
  EXPECT_NEAR(b().god_culldown, 1.0f - 0.4f * dt, 1e-5f);  // set to 1, then this frame's decay
  t.step(30);  // over the wall while invulnerable: no second heart
  EXPECT_EQ(pl->hero_lifes.size(), 1u);
  EXPECT_GE(b().god_culldown, 0.3f);
}

TEST_F(road, FrontWallWithoutHeartsWrecks) {
  give_hearts(0);
  box("wall", {6, 0.2f, 0}, {0.6f, 0.4f, 12});
  cruise();
  EXPECT_TRUE(t.step_until([&] { return b().crashed(); }, 240));
  EXPECT_EQ(r().biker_do, biker::_biker_do::crash);
}

// A falling surface under the back ray and a wall under the front one in the same frame: the wall's hit
// goes through the one hit rule, which leaves a wrecked vehicle alone (one wreck, one flash).
TEST_F(road, AWallMetInTheFrameOfAWreckIsNotASecondHit) {
  give_hearts(0);
  t.build([&] {
    for (int i = 0; i < 3; ++i) {
      eng::object* h = eng::scene::create_object("hit_obstacle");
      h->set_active(false);
      po->hit_obstacles.push_back(h);
    }
  });
  box("pit", {-0.5f, -0.09f, 0}, {0.4f, 0.2f, 12}, {0, 0, 0}, "crash_fall");
  box("wall", {0.5f, -0.09f, 0}, {0.4f, 0.2f, 12});
  b().movement_angle = 0;
  b().cur_movement_angle = 0;
  const int before = po->cur_hitObst;
  t.step(1);
  EXPECT_TRUE(b().crashed());
  EXPECT_EQ(po->cur_hitObst - before, 1) << "the fall's flash only";
}

TEST_F(road, BackWallAloneTurnsToTheMiddleWithoutHarm) {
  give_hearts(2);
  // Under the back ray only, a hair above the road so the ray meets the wall rather than a tie with the road.
  box("wall", {0, -0.09f, 0}, {0.4f, 0.2f, 12});
  vehicle->transform.set_position({0.35f, 0, 1});  // heading -45: the back side lies 0.35 behind
  b().movement_angle = -45;
  t.step(1);
  EXPECT_EQ(pl->hero_lifes.size(), 2u);
  EXPECT_FLOAT_EQ(b().movement_angle, 45.0f);  // z > 0: toward the middle
  EXPECT_FALSE(b().crashed());
}

TEST_F(road, CrashFallSurfaceWrecksEvenAGodVehicle) {
  b().god = true;
  box("pit", {6, 0.05f, 0}, {2, 0.1f, 12}, {0, 0, 0}, "crash_fall");
  cruise();
  EXPECT_TRUE(t.step_until([&] { return b().crashed(); }, 240));
}

TEST_F(road, BelowHalfUnderTheRoadVanishesWithOneSplash) {
  vehicle->transform.set_position({0, 0, 9});  // beside the road, over nothing
  b().movement_angle = 0;
  b().cur_movement_angle = 0;
  EXPECT_TRUE(t.step_until([&] { return !b().MeshsOn; }, 240));
  EXPECT_LT(vehicle->transform.position().y, -0.5f);
  EXPECT_EQ(po->current_splash, 1);
  EXPECT_FALSE(rider->active_self());  // the riders vanish with it
  EXPECT_TRUE(b().crashed());
  t.step(60);
  EXPECT_EQ(po->current_splash, 1);
}

TEST_F(road, SlightlyUnderTheRoadIsPutBack) {
  vehicle->transform.set_position({0, -0.4f, 0});
  t.step(1);
  EXPECT_NEAR(vehicle->transform.position().y, 0.0f, 1e-4f);
  EXPECT_TRUE(b().MeshsOn);
}

struct drift_case {
  bool lesson;
  bool hero;
  float speed;  // at the frame's start
  bool launch;
};

// Names the cases by their fields (the default prints the raw bytes, padding included).
void PrintTo(const drift_case& c, std::ostream* os) {
  *os << (c.lesson ? "lesson" : "no_lesson") << (c.hero ? "_hero" : "_no_hero") << "_speed_" << c.speed;
}

class road_drift : public road, public ::testing::WithParamInterface<drift_case> {};

TEST_P(road_drift, HeldFingerLaunchesTheHeroOnlyAfterTheLesson) {
  const drift_case c = GetParam();
  pl->help.mt01_drift = c.lesson;
  if (!c.hero) pl->Hero = nullptr;
  b().movement_enable = true;
  b().movement_angle = -45;
  b().cur_movement_angle = -45;
  b().cur_movement_speed = c.speed;
  t.input.finger_down();
  t.step(1);
  EXPECT_EQ(b().drift_hold == 10, c.launch);
  // A quarter of the target, then pulled one turn step toward straight ahead.
  if (c.launch) {
    EXPECT_NEAR(b().cur_movement_angle, -11.25f + 150 * dt, 1e-3f);
  }
  if (!c.lesson || !c.hero) {
    t.step(30);
    EXPECT_LE(b().drift_hold, 0.0f);  // the finger never drifts it
  }
}

INSTANTIATE_TEST_SUITE_P(cases, road_drift,
                         ::testing::Values(drift_case{false, true, 1.2f, false},
                                           drift_case{true, true, 1.2f, true},
                                           drift_case{true, true, 2.0f, false},
                                           drift_case{true, false, 1.2f, false},
                                           drift_case{true, true, 1.0f, false}));

TEST_F(road, ARivalNeverDriftsFromTheFinger) {
  // A rival beside the hero, both aligned and in the launch window, the lesson given, the finger held:
  // only the hero's vehicle launches.
  pl->help.mt01_drift = true;
  eng::object* rv = eng::instantiate(*content::vehicle_templates().bike, {0, 0, -3});
  eng::object* rr = eng::instantiate(content::default_rider(), {0, 0, -3});
  biker* rival = rr->get_component<biker>();
  rival->bike = rv;
  rival->biker_do = biker::_biker_do::ride_bike;
  rival->biker2bike();
  bike* rb = rv->get_component<bike>();
  for (bike* v : {&b(), rb}) {
    v->movement_enable = true;
    v->movement_angle = -45;
    v->cur_movement_angle = -45;
    v->cur_movement_speed = 1.2f;
  }
  t.input.finger_down();
  t.step(1);
  EXPECT_EQ(b().drift_hold, 10.0f) << "the finger reaches the hero";
  EXPECT_LE(rb->drift_hold, 0.0f);
  EXPECT_FLOAT_EQ(rb->cur_movement_angle, -45.0f);
  t.step(30);
  EXPECT_LE(rb->drift_hold, 0.0f);
  EXPECT_EQ(rb->drift, 0.0f);
}

TEST_F(road, AutoDriftDriftsWithoutAFinger) {
  b().movement_enable = true;
  b().cur_movement_speed = b().max_speed;
  b().set_autodrift(true);
  EXPECT_FLOAT_EQ(b().movement_angle, 45.0f);  // switched on from off: flipped
  b().set_autodrift(true);
  EXPECT_FLOAT_EQ(b().movement_angle, 45.0f);  // already on: left alone
  t.step(30);
  EXPECT_GT(b().drift_hold, 1.0f);
}

TEST_F(road, CrashThrowsTheRidersAndFreesTheBody) {
  cruise();
  t.step(2);
  eng::object* ball = r().phus_ball.try_get();
  ASSERT_NE(ball, nullptr);
  EXPECT_FALSE(ball->active_self());
  b().crash(b().bike_velocity);
  EXPECT_TRUE(b().crashed());
  EXPECT_EQ(r().biker_do, biker::_biker_do::crash);
  EXPECT_EQ(rider->parent_object(), nullptr);
  EXPECT_EQ(b().hero_place->child_count(), 0);
  EXPECT_TRUE(ball->active_self());
  auto* brb = ball->get_component<eng::rigidbody>();
  EXPECT_GT(brb->velocity().y, 4.0f);
  EXPECT_FALSE(vehicle->get_component<eng::rigidbody>()->is_kinematic());
  EXPECT_FALSE(vehicle->get_component<eng::collider>()->is_trigger());
  t.step(30);
  EXPECT_TRUE(ball->active_self());
  EXPECT_EQ(vehicle->parent_object(), nullptr);
}

TEST_F(road, NoVehicleHasAParentAfterTheUpdates) {
  eng::object* holder = eng::scene::create_object("turn");
  vehicle->transform.set_parent(&holder->transform, true);
  t.step(1);
  EXPECT_EQ(vehicle->parent_object(), nullptr);
}

TEST_F(road, AWreckedVehicleParentedDuringTheFrameIsFreeAfterIt) {
  cruise();
  t.step(2);
  b().crash(b().bike_velocity);
  ASSERT_EQ(r().biker_do, biker::_biker_do::crash);
  // The rider lies on its ball now, yet still frees its vehicle after every frame's updates.
  eng::object* holder = eng::scene::create_object("turn");
  holder->transform.set_position({3, 1, 2});
  vehicle->transform.set_parent(&holder->transform, true);
  t.step(1);
  EXPECT_EQ(vehicle->parent_object(), nullptr);
  EXPECT_EQ(rider->parent_object(), nullptr);
}

TEST_F(road, AGodVehicleRidesAtZeroOverAGap) {
  b().god = true;
  cruise();
  // Beside the road, a little under its surface, over nothing.
  vehicle->transform.set_position({0, -0.1f, 9});
  for (int i = 0; i < 120; ++i) {
    t.step(1);
    ASSERT_GT(vehicle->transform.position().y, -0.05f) << "frame " << i;
  }
  EXPECT_TRUE(b().MeshsOn);
  EXPECT_FALSE(b().crashed());
}

TEST_F(road, AParachuteSlowsTheFallPitchesUpAndIsDroppedOnLanding) {
  eng::object* chute = eng::scene::create_object("parachute", vehicle);
  b().parachute = chute;
  cruise();
  vehicle->transform.set_position({0, 6, 0});
  t.step(1);
  ASSERT_FALSE(b().on_land);
  float lowest = 0;
  while (!b().on_land && lowest > -100) {
    const float y0 = vehicle->transform.position().y;
    t.step(1);
    if (b().on_land) break;
    lowest = std::fmin(lowest, b().jump);
    EXPECT_GE(vehicle->transform.position().y - y0, -7.5f * dt - 1e-5f);
    EXPECT_FLOAT_EQ(b().cren, 30.0f);
  }
  EXPECT_FLOAT_EQ(lowest, -7.5f);
  EXPECT_LT(b().cur_movement_speed, b().max_speed) << "slows while the chute hangs";
  EXPECT_TRUE(b().on_land);
  EXPECT_FALSE(b().parachute);
  EXPECT_EQ(chute->parent_object(), nullptr);
}

TEST_F(road, ARemovedVehicleGivesItsParachuteBackAndItsRiderTakesItsBall) {
  po->parasuits_root = eng::scene::create_object("parasuits");
  cruise();
  vehicle->transform.set_position({0, 5, 0});  // floating down: the chute stays on until the landing
  t.step(1);
  ASSERT_FALSE(b().on_land);
  eng::object* chute = eng::scene::create_object("parachute", vehicle);
  b().parachute = chute;
  const eng::ref<eng::object> chute_ref(chute), ball_ref(r().phus_ball), rider_ref(rider);
  ASSERT_TRUE(ball_ref);

  eng::scene::destroy(vehicle);  // the seated rider goes with it
  t.step(2);
  ASSERT_TRUE(chute_ref) << "the pool never loses its parachutes";
  EXPECT_EQ(chute->parent_object(), po->parasuits_root.get());
  EXPECT_FALSE(rider_ref);
  EXPECT_FALSE(ball_ref);
}

TEST_F(road, AThrownRiderOutlivesItsVehicle) {
  cruise();
  t.step(2);
  b().crash(b().bike_velocity);
  const eng::ref<eng::object> ball_ref(r().phus_ball);
  eng::scene::destroy(vehicle);
  t.step(30);
  EXPECT_FALSE(r().bike);
  EXPECT_TRUE(ball_ref);
  EXPECT_EQ(rider->tag, "human_target");
  eng::scene::destroy(rider);
  t.step(1);
  EXPECT_FALSE(ball_ref);
}

TEST_F(road, BurningDrawsForAParticleOnEveryBurningFrameItsLastOneToo) {
  auto* fire = eng::scene::create_object("burning")->add_component<eng::particle_system>();
  fire->emission_rate = 0;
  po->burning = fire;
  // One frame of burning left on the rider, none on the vehicle: the draw of 0 makes one particle.
  r().burning = dt;
  eng::random::queue_int(0);
  t.step(1);
  EXPECT_LE(r().burning, 0.0f);
  EXPECT_EQ(fire->particle_count(), 1);
}

TEST_F(road, EmptySeatStopsTheVehicle) {
  cruise();
  rider->transform.set_parent(nullptr, true);
  r().biker_do = biker::_biker_do::stay;
  t.step(1);
  EXPECT_FALSE(b().movement_enable);
  t.step_seconds(1.5f);
  EXPECT_FLOAT_EQ(b().cur_movement_speed, 0.0f);
}

TEST_F(road, SeatedRiderIsATargetOnlyWhileSlow) {
  t.step(1);
  EXPECT_EQ(rider->tag, "human_target");
  cruise();
  t.step(1);
  EXPECT_EQ(rider->tag, "Untagged");
}

TEST_F(road, RiderWalksUpJumpsOnAndSeatsItself) {
  rider->transform.set_parent(nullptr, true);
  rider->transform.set_position({-3, 0, 0});
  b().movement_enable = false;
  bool jumped = false;
  const bool seated = t.step_until(
      [&] {
        jumped = jumped || rider->get_component<eng::animation>()->is_playing("jump_on_bike");
        return rider->parent_object() == b().hero_place.get();
      },
      600);
  EXPECT_TRUE(seated);
  EXPECT_TRUE(jumped);
  EXPECT_TRUE(b().movement_enable);
  EXPECT_FLOAT_EQ(b().cur_movement_angle, b().movement_angle);
}

// Off its seat within reach of the vehicle, playing a looping clip (it stood there, or walked off and
// was put back): it jumps on and seats itself instead of waiting for a clip that never ends.
TEST_F(road, ARiderWithinReachPlayingALoopStillJumpsOnAndSeats) {
  rider->transform.set_parent(nullptr, true);
  rider->transform.set_position({-0.5f, 0, 0});
  b().movement_enable = false;
  auto* anim = rider->get_component<eng::animation>();
  ASSERT_TRUE(anim->play("stand"));
  const bool seated = t.step_until([&] { return rider->parent_object() == b().hero_place.get(); }, 600);
  EXPECT_TRUE(seated);
  EXPECT_TRUE(b().movement_enable);
}

TEST_F(road, BlinkAfterAHitFlashesThenEnds) {
  b().god_culldown = 1;
  b().culldown_color = eng::color(3, 3, 3, 3);
  const int id = eng::shader::property_to_id("_TintColor");
  eng::renderer* body = b().Meshs.front()->get_component<eng::renderer>();
  bool bright = false, plain = false;
  for (int i = 0; i < 60; ++i) {
    t.step(1);
    const float red = body->material().get_color(eng::shader::property_name(id)).r;
    bright = bright || red > 2.9f;
    plain = plain || std::fabs(red - 1) < 1e-3f;
  }
  EXPECT_TRUE(bright);
  EXPECT_TRUE(plain);
  t.step_seconds(2.5f);
  EXPECT_FLOAT_EQ(b().god_culldown, 0.0f);
}

TEST_F(road, ShadowLiesOnTheRoadOrLowUnderNothing) {
  eng::object* sh = r().shadow.try_get();
  ASSERT_NE(sh, nullptr);
  EXPECT_NEAR(sh->transform.position().y, 0.05f, 1e-3f);
  EXPECT_NEAR(sh->transform.lossy_scale().x, 1.0f, 1e-3f);
  vehicle->transform.set_position({0, 0.1f, 30});  // far off the road, still riding
  b().movement_angle = 0;
  b().cur_movement_angle = 0;
  t.step(1);
  EXPECT_NEAR(sh->transform.position().y, -0.35f, 1e-3f);
}

// ---- the templates ----

// Every vehicle carries what the controller looks for; a missing piece would leave its rays at the vehicle's
// origin or its wall contact without a trigger, with nothing but a log line to show for it.
TEST(templates, EveryVehicleHasTheFrameTheControllerNeeds) {
  eng::test_runner t;
  const content::vehicle_set& v = content::vehicle_templates();
  struct row {
    const eng::prefab* tpl;
    bike::_Ttype kind;
  };
  const row rows[] = {{v.bike, bike::_Ttype::ground},     {v.sled, bike::_Ttype::ground},
                      {v.tricycle, bike::_Ttype::ground}, {v.ATV, bike::_Ttype::ground},
                      {v.boat, bike::_Ttype::water},      {v.plane, bike::_Ttype::air}};
  eng::log_capture logs;
  for (const row& r : rows) {
    eng::object* o = eng::instantiate(*r.tpl, {0, 0, 0});
    const std::string name = r.tpl->name();
    bike* b = o->get_component<bike>();
    ASSERT_NE(b, nullptr) << name;
    EXPECT_EQ(b->Ttype, r.kind) << name;
    EXPECT_EQ(o->tag, "bike") << name;
    for (auto* side : {&b->back_side, &b->front_side, &b->left_side, &b->right_side, &b->bike_body})
      EXPECT_TRUE(*side) << name;
    EXPECT_GT(b->front_side->transform.local_position().x, b->back_side->transform.local_position().x)
        << name << ": the front ray lies ahead of the back one";
    ASSERT_TRUE(b->root_body && b->hero_place) << name;
    EXPECT_EQ(b->root_body->parent_object(), b->back_side.get()) << name;
    EXPECT_EQ(b->hero_place->parent_object(), b->root_body.get()) << name;
    EXPECT_EQ(b->bike_body->parent_object(), b->root_body.get()) << name;
    auto* rb = o->get_component<eng::rigidbody>();
    ASSERT_NE(rb, nullptr) << name;
    EXPECT_TRUE(rb->is_kinematic()) << name;
    ASSERT_NE(o->get_component<eng::collider>(), nullptr) << name;
    EXPECT_TRUE(o->get_component<eng::collider>()->is_trigger()) << name;
    // The wall trigger, two levels down.
    bool trigger_below = false;
    for (int i = 0; i < o->child_count(); ++i) {
      eng::object& c = o->child(i)->game_object();
      for (int j = 0; j < c.child_count(); ++j)
        if (auto* col = c.child(j)->game_object().get_component<eng::collider>())
          trigger_below = trigger_below || col->is_trigger();
    }
    EXPECT_TRUE(trigger_below) << name;
    EXPECT_FALSE(b->Meshs.empty()) << name;
    if (r.kind == bike::_Ttype::water) {
      EXPECT_EQ(b->boat_wave.size(), 9u) << name;
    }
  }
  EXPECT_EQ(logs.count(eng::log_level::warning) + logs.count(eng::log_level::error), 0);
}

// Every shop look builds a rider with all the bones, clips, shadow and mesh the rider steps use.
TEST(templates, EveryRiderLookCarriesItsBonesClipsAndShadow) {
  eng::test_runner t;
  for (const content::rider_look& look : content::rider_looks()) {
    const eng::prefab tpl(std::string(look.skin),
                          [&look](eng::object& root) { content::build_rider(root, look); });
    eng::object* o = eng::instantiate(tpl, {0, 0, 0});
    t.step(1);  // the bone slots are looked up before the first frame
    biker* b = o->get_component<biker>();
    ASSERT_NE(b, nullptr) << look.skin;
    for (auto* slot : {&b->prt.item_s, &b->prt.item_l, &b->prt.item_r, &b->prt.hend_l, &b->prt.hend_r,
                       &b->prt.head, &b->prt.root})
      EXPECT_TRUE(*slot) << look.skin;
    EXPECT_TRUE(b->shadow) << look.skin;
    EXPECT_TRUE(b->MeshR) << look.skin;
    eng::animation* a = o->get_component<eng::animation>();
    ASSERT_NE(a, nullptr) << look.skin;
    for (std::string_view clip :
         {"run", "wake_up", "off_bike", "boat_jump", "stand", "on_bike", "on_bike_stay", "jump_on_bike",
          "crash_falling", "crash_sonic", "crash_dead", "on_bike_shot_l", "on_bike_shot_r"})
      EXPECT_NE(a->state(clip), nullptr) << look.skin << " " << clip;
    eng::scene::destroy(o);
    t.step(1);
  }
}

}  // namespace
}  // namespace game
