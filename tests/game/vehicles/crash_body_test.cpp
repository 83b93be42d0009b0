// The thrown rider on its physics ball: the wreck at speed throws it, it falls, slides and lies dead on the
// road; it sinks on sand, splashes away over open water, is lifted back onto ground close under it, and
// the respawn seats it again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/templates/build_parts.h"
#include "content/templates/road/pool_objects.h"
#include "content/templates/vehicles/rider_templates.h"
#include "content/templates/vehicles/vehicle_templates.h"
#include "engine/anim/animation.h"
#include "engine/core/mathf.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/primitives.h"
#include "engine/render/render_system.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "engine/test/test_runner.h"
#include "game/combat/droped_gun.h"
#include "game/combat/npc_life.h"
#include "game/core/S.h"
#include "game/core/instance_content.h"
#include "game/core/player.h"
#include "game/road/pool.h"
#include "game/vehicles/bike.h"
#include "game/vehicles/biker.h"
#include "tests/game/hero_world.h"

namespace game {
namespace {

using hero_test::box;

// The hero on a motorbike at full speed along +x on a flat road (surface y = 0, x -20..380).
class thrown : public ::testing::Test, public hero_test::hero_world {
 protected:
  eng::object* splash = nullptr;

  eng::object& ball() { return *r().phus_ball; }
  bool playing(const char* clip) { return r().anim() && r().anim()->is_playing(clip); }

  void build(const char* ground_name) {
    t.build([&] {
      box(ground_name, {180, -0.5f, 0}, {400, 1, 12});
      add_player();
      add_pool();
      hero_test::park(po->splashes, "splash", 1);
      splash = po->splashes.front().get();
      add_templates();
    });
    seat(*content::vehicle_templates().bike, {0, 0, 0});
    t.step(1);
    cruise();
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

// Degrees between two rotations.
float turn_between(eng::quat a, eng::quat b) {
  return 2 * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))) * eng::mathf::rad2deg;
}

// The hero's gun takes the farthest enemy behind or beside it, never one ahead, and each shot costs a life;
// the recoil and head turn ride on the clip's pose each frame and never pile up on the bones.
TEST_F(thrown, TheGunShootsTheFarthestEnemyBehindNeverOneAhead) {
  build("road");
  content::build_gun_trail(*po);
  auto enemy = [&](eng::vec3 at) {
    eng::object* body = eng::scene::create_object("enemy");
    body->add_component<npc_life>()->life = 100;
    eng::object* tag = eng::scene::create_object("target", body);
    tag->tag = npc_life::target_tag;
    tag->transform.set_position(at);
    return tag;
  };
  auto life = [](eng::object* e) { return e->parent_object()->get_component<npc_life>()->life; };
  const eng::vec3 p = rider->transform.position();
  eng::object* ahead = enemy(p + eng::vec3(5, 0, 0));
  eng::object* ahead_far = enemy(p + eng::vec3(7, 0, 2));  // the farthest, but within 60 degrees ahead
  eng::object* near = enemy(p + eng::vec3(-3, 0, 1));
  eng::object* high = enemy(p + eng::vec3(-6.5f, 1, 0));
  eng::object* close = enemy(p + eng::vec3(-1, 0, 1));
  eng::object* far = enemy(p + eng::vec3(-6, 0, 1));
  b().cur_movement_speed = 0;
  b().max_speed = 0.01f;
  r().enable_gun = true;
  ASSERT_NE(r().weapon.try_get(), nullptr) << "the hero carries the gun template's copy";
  t.step(60);
  EXPECT_EQ(r().gun_target.try_get(), far);
  EXPECT_LT(life(far), 100);
  EXPECT_GE(life(far), 98) << "no more than a shot each 0.5 s";
  for (eng::object* e : {ahead, ahead_far, near, high, close}) EXPECT_EQ(life(e), 100);
  eng::object* tr = po->GunTrail.try_get();
  ASSERT_NE(tr, nullptr);
  EXPECT_GT(tr->transform.local_scale().z, 5.0f) << "the tracer stretches to the enemy";

  eng::object* head = r().prt.head.try_get();
  eng::object* fore = &r().prt.hend_r.try_get()->transform.child(0)->game_object();
  if (r().weapon->parent_object() == r().prt.item_l.try_get())
    fore = &r().prt.hend_l.try_get()->transform.child(0)->game_object();
  eng::quat last_head = head->transform.local_rotation();
  float head_step = 0, fore_turn = 0;
  const eng::quat rest = fore->transform.local_rotation();
  for (int i = 0; i < 240; ++i) {
    t.step(1);
    head_step = std::max(head_step, turn_between(last_head, head->transform.local_rotation()));
    last_head = head->transform.local_rotation();
    fore_turn = std::max(fore_turn, turn_between(rest, fore->transform.local_rotation()));
  }
  // The target gone, the arm and head ease back while the gun is still in the hand.
  far->set_active(false);
  for (int i = 0; i < 40; ++i) {
    t.step(1);
    head_step = std::max(head_step, turn_between(last_head, head->transform.local_rotation()));
    last_head = head->transform.local_rotation();
  }
  EXPECT_LT(head_step, 5.0f) << "the head turn is an offset on the pose, not a spin";
  EXPECT_LT(fore_turn, 100.0f) << "the recoil kicks at most about 80 degrees";
  EXPECT_LE(life(far), 94) << "it keeps firing every 0.5 s";
  EXPECT_FALSE(r().weapon->get_component<droped_gun>()->enabled()) << "the carried gun does not fly off";
}

// The gun firing at an enemy behind the rider, drawn offscreen ("gun_firing.png", next to the test binary).
TEST_F(thrown, TheGunFiringAsSeen) {
  if (!eng::render_system::use_offscreen(640, 360)) GTEST_SKIP() << "no offscreen GL ES 3 context here";
  build("road");
  content::build_gun_trail(*po);
  eng::object* body = eng::scene::create_object("enemy");
  body->add_component<npc_life>()->life = 100;
  const eng::vec3 p = rider->transform.position();
  body->transform.set_position(p + eng::vec3(-5, 0.3f, 2.5f));
  eng::object* tag = eng::scene::create_object("target", body);
  tag->tag = npc_life::target_tag;
  tag->transform.set_position(body->transform.position());
  auto red = std::make_shared<eng::material>("lit");
  red->set_color(eng::color::hex(0xc03030));
  content::build_parts::look(*body, eng::primitives::box(eng::vec3(0.4f, 0.6f, 0.4f)), red);
  b().cur_movement_speed = 0;
  b().max_speed = 0.01f;
  r().enable_gun = true;
  eng::object* co = eng::scene::create_object("shot_camera");
  co->tag = "MainCamera";
  auto* c = co->add_component<eng::camera>();
  c->field_of_view = 45;
  c->background_color = eng::color::hex(0x9fd0f0);
  ASSERT_TRUE(t.step_until([&] { return r().attack_timer > 0.9f; }, 120));
  co->transform.set_position(rider->transform.position() + eng::vec3(1.5f, 2.2f, -5));
  co->transform.look_at(rider->transform.position() + eng::vec3(-2, 0.5f, 1));
  t.step(1);
  EXPECT_TRUE(po->GunTrail->active_self());
  ASSERT_TRUE(eng::render_system::instance().save_screenshot("gun_firing.png"));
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
