// The thrown rider on its physics ball: the wreck at speed throws it, it falls, slides and lies dead on the
// road; it sinks on sand, splashes away over open water, is lifted back onto ground close under it, and
// the respawn seats it again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/templates/vehicles/rider_templates.h"
#include "content/templates/vehicles/vehicle_templates.h"
#include "engine/anim/animation.h"
#include "engine/core/mathf.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "engine/test/test_runner.h"
#include "game/core/S.h"
#include "game/core/instance_content.h"
#include "game/core/player.h"
#include "game/road/pool.h"
#include "game/vehicles/bike.h"
#include "game/vehicles/biker.h"

namespace game {
namespace {

eng::object* box(const char* name, eng::vec3 center, eng::vec3 size) {
  eng::object* o = eng::scene::create_object(name);
  o->transform.set_position(center);
  o->add_component<eng::box_collider>()->set_size(size);
  return o;
}

// The hero on a motorbike at full speed along +x on a flat road (surface y = 0, x -20..380).
class thrown : public ::testing::Test {
 protected:
  eng::test_runner t;
  player* pl = nullptr;
  pool* po = nullptr;
  eng::object* rider = nullptr;
  eng::object* vehicle = nullptr;
  eng::object* splash = nullptr;

  bike& b() { return *vehicle->get_component<bike>(); }
  biker& r() { return *rider->get_component<biker>(); }
  eng::object& ball() { return *r().phus_ball; }
  bool playing(const char* clip) { return r().anim() && r().anim()->is_playing(clip); }

  void build(const char* ground_name) {
    t.build([&] {
      box(ground_name, {180, -0.5f, 0}, {400, 1, 12});
      pl = eng::scene::create_object("player")->add_component<player>();
      S::PL = pl;
      po = eng::scene::create_object("pool")->add_component<pool>();
      splash = eng::scene::create_object("splash");
      splash->set_active(false);
      po->splashes.push_back(splash);
      S::POOL = po;
      auto* ic = eng::scene::create_object("instance_content")->add_component<instance_content>();
      content::fill_vehicle_templates(*ic);
      S::IC = ic;
    });
    vehicle = eng::instantiate(*content::vehicle_templates().bike, {0, 0, 0});
    rider = eng::instantiate(content::default_rider(), {0, 0, 0});
    r().bike = vehicle;
    r().biker_do = biker::_biker_do::ride_bike;
    r().biker2bike();
    pl->Hero = rider;
    pl->Hero_biker = &r();
    pl->Hero_bike = &b();
    pl->HeroBikeT = vehicle;
    t.step(1);
    b().movement_enable = true;
    b().movement_angle = 0;
    b().cur_movement_angle = 0;
    b().cur_movement_speed = b().max_speed;
    t.step(2);
  }
};

TEST_F(thrown, AWreckAtSpeedThrowsTheRiderWhoSlidesThenLiesDeadAndTheRespawnBringsItBack) {
  build("road");
  b().crash(b().bike_velocity);
  ASSERT_EQ(r().biker_do, biker::_biker_do::crash);
  ASSERT_TRUE(ball().active_self());
  const float x0 = rider->transform.position().x;

  // In the air first: the body rides its ball and falls, whatever is under it in the first 0.1 s.
  t.step(3);
  EXPECT_TRUE(playing("crash_falling"));
  EXPECT_NEAR(eng::mathf::distance(rider->transform.position(), ball().transform.position()), 0, 1e-4f);
  float top = 0;
  bool slid = false;
  for (int i = 0; i < 600 && !playing("crash_dead"); ++i) {
    t.step(1);
    top = std::max(top, rider->transform.position().y);
    slid = slid || playing("crash_sonic");
  }
  EXPECT_GT(top, 0.8f) << "thrown up";
  EXPECT_TRUE(slid) << "it lands fast enough to slide";
  ASSERT_TRUE(playing("crash_dead"));
  t.step(120);
  EXPECT_TRUE(rider->active_self());
  EXPECT_GT(rider->transform.position().x, x0 + 1) << "thrown along the ride";
  EXPECT_NEAR(rider->transform.position().y, ball().transform.position().y, 1e-3f) << "lying on its ball";
  EXPECT_GT(ball().transform.position().y, 0.1f) << "on the road, not through it";
  const float roll = rider->transform.euler_angles().z;
  EXPECT_TRUE(std::abs(roll) < 5 || std::abs(std::abs(roll) - 180) < 5) << roll;
  EXPECT_EQ(r().biker_do, biker::_biker_do::crash);

  // The respawn seats it again and the next crash step switches the ball off.
  pl->crash_restart(rider, false);
  t.step_until([&] { return r().biker_do == biker::_biker_do::ride_bike && r().seated(); }, 600);
  t.step(2);
  EXPECT_EQ(r().biker_do, biker::_biker_do::ride_bike);
  EXPECT_FALSE(ball().active_self());
}

TEST_F(thrown, OnSandTheBodySinksBelowItsStoppedBallAndIsLiftedBackOnceUnderTheRoad) {
  build("sands");
  b().crash(b().bike_velocity);
  ASSERT_TRUE(t.step_until([&] { return ball().get_component<eng::rigidbody>()->is_kinematic(); }, 900));
  const eng::vec3 stopped = ball().transform.position();
  t.step(60);
  EXPECT_NEAR(eng::mathf::distance(ball().transform.position(), stopped), 0, 1e-4f);
  EXPECT_LT(rider->transform.position().y, stopped.y - 0.6f) << "sinking toward 1 below the ball";
  // Once under -0.5 with the sand close below, it is lifted back onto it.
  ASSERT_TRUE(t.step_until([&] { return rider->transform.position().y > 0.4f; }, 240));
  EXPECT_TRUE(rider->active_self());
  EXPECT_FALSE(playing("crash_dead"));
}

TEST_F(thrown, BelowTheRoadOverOpenWaterItSplashesAndVanishes) {
  build("road");
  b().crash(b().bike_velocity);
  t.step(1);
  // Off the road's side, under its surface.
  eng::rigidbody* brb = ball().get_component<eng::rigidbody>();
  brb->set_position({rider->transform.position().x, -0.6f, 12});
  brb->set_velocity({0, -1, 0});
  t.step(3);
  EXPECT_FALSE(rider->active_self());
  EXPECT_FALSE(ball().active_self());
  ASSERT_TRUE(splash->active_self());
  EXPECT_NEAR(splash->transform.position().y, -0.25f, 1e-4f);
}

TEST_F(thrown, SunkJustBelowGroundItIsLiftedBackOnto) {
  build("road");
  box("ledge", {0, -1.5f, 12}, {400, 1, 6});  // a lower ground beside the road, its top at -1
  b().crash(b().bike_velocity);
  t.step(1);
  eng::rigidbody* brb = ball().get_component<eng::rigidbody>();
  brb->set_position({rider->transform.position().x, -0.9f, 12});
  t.step(1);
  EXPECT_TRUE(rider->active_self());
  EXPECT_NEAR(ball().transform.position().y, -0.5f, 0.1f);
  EXPECT_FALSE(splash->active_self());
}

// What a player sees of it, drawn offscreen beside the road: the rider in the air just after the wreck
// ("thrown_rider_air.png") and lying on the road ("thrown_rider_down.png"), next to the test binary.
TEST_F(thrown, TheThrownRiderAsSeen) {
  if (!eng::render_system::use_offscreen(640, 360)) GTEST_SKIP() << "no offscreen GL ES 3 context here";
  build("road");
  eng::object* co = eng::scene::create_object("shot_camera");
  co->tag = "MainCamera";
  auto* c = co->add_component<eng::camera>();
  c->field_of_view = 40;
  c->background_color = eng::color::hex(0x9fd0f0);
  auto aim = [&] {
    const eng::vec3 p = rider->transform.position();
    co->transform.set_position(p + eng::vec3(-2.5f, 1.6f, -4));
    co->transform.look_at(p);
  };
  b().crash(b().bike_velocity);
  t.step(12);
  aim();
  t.step(1);
  EXPECT_GT(rider->transform.position().y, 0.5f);
  ASSERT_TRUE(eng::render_system::instance().save_screenshot("thrown_rider_air.png"));
  ASSERT_TRUE(t.step_until([&] { return playing("crash_dead"); }, 600));
  t.step(60);
  aim();
  t.step(1);
  ASSERT_TRUE(eng::render_system::instance().save_screenshot("thrown_rider_down.png"));
}

}  // namespace
}  // namespace game
