// The weapon crate (parked, down on its parachute, a bounce, then taken by the hero within 1) and the
// dropped gun's one-second flight, on their content objects.
#include <gtest/gtest.h>

#include "content/templates/build_parts.h"
#include "content/templates/combat/combat_looks.h"
#include "content/templates/vehicles/vehicle_templates.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/primitives.h"
#include "engine/render/render_system.h"
#include "engine/scene/object.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "game/combat/droped_gun.h"
#include "game/combat/weapon_box.h"
#include "tests/game/hero_world.h"

namespace game {
namespace {

using eng::vec3;

// The hero seated at the origin (held still: the crate reads only where it is), a camera root.
class crate : public ::testing::Test, public hero_test::hero_world {
 public:
  eng::object* box_obj = nullptr;
  eng::object* cam = nullptr;

  void SetUp() override {
    t.build([&] {
      add_player();
      pl->temp_infinity_gun = false;
      add_templates();
      cam = eng::scene::create_object("cam_root");
      cam->transform.set_euler_angles(vec3(0, 90, 0));
      S::cam_root = cam;
      box_obj = content::build_weapon_crate(nullptr, vec3(30, 0, 0), &content::gun_template());
    });
    seat(*content::vehicle_templates().bike, vec3(0, 0, 0));
    b().set_enabled(false);
    t.step(1);
  }
  weapon_box& w() { return *box_obj->get_component<weapon_box>(); }
  // The hero's rider, wherever the vehicle is put.
  void hero_to(vec3 at) {
    vehicle->transform.set_position(at);
    rider->transform.set_position(at);
  }
};

TEST_F(crate, ParkedHighUntilTheHeroIsLessThan15BeforeIt) {
  t.step(30);
  EXPECT_FALSE(w().falling);
  EXPECT_FLOAT_EQ(box_obj->transform.position().y, 100);
  hero_to({15.5f, 0, 0});
  t.step(1);
  EXPECT_TRUE(w().falling);
  EXPECT_FLOAT_EQ(box_obj->transform.position().y, 0);
  t.step(1);
  EXPECT_NEAR(box_obj->transform.euler_angles().y, 90, 1e-3f)
      << "once down from its height it faces the camera";
}

TEST_F(crate, ItComesDownIn2sBouncesAndIsTakenOnlyOnceLandedGivingTheWeaponButNoGunFlag) {
  eng::object* old = r().weapon.try_get();
  ASSERT_NE(old, nullptr) << "the hero's rider carries its gun object";
  r().enable_gun = false;
  hero_to({15.5f, 0, 0});
  t.step(1);
  // The hero rides through it while it falls and while it bounces: nothing happens.
  hero_to({30, 0, 0});
  t.step_seconds(1.9f);
  EXPECT_GT(w().y, 0);
  EXPECT_TRUE(box_obj->active_self());
  t.step_seconds(0.2f);
  EXPECT_LE(w().y, 0);
  EXPECT_GT(w().z, 0);
  EXPECT_TRUE(eng::scene::find("weapon_box")) << "not taken during the bounce";
  t.step_seconds(0.4f);
  // Landed: taken at once, the crate gone.
  EXPECT_EQ(eng::scene::find("weapon_box"), nullptr);
  eng::object* given = r().weapon.try_get();
  ASSERT_NE(given, nullptr);
  EXPECT_NE(given, old);
  EXPECT_EQ(given->transform.parent(), &r().prt.item_s->transform);
  EXPECT_FALSE(r().enable_gun) << "the crate sets no gun flag";
  // The old weapon is let go where it was, still in the world.
  EXPECT_EQ(old->transform.parent(), nullptr);
}

TEST_F(crate, ThePickupReachIsUnder1InThreeDimensionsFromTheCratesPlaceOnTheRoad) {
  hero_to({15.5f, 0, 0});
  t.step(1);
  t.step_seconds(2.5f);
  ASSERT_GE(w().z, 1);
  // Right over its place but 1 above the road: out of reach.
  hero_to({30, 1.01f, 0});
  t.step(2);
  ASSERT_GE(rider->transform.position().y, 1);
  EXPECT_TRUE(box_obj->active_self());
  hero_to({30, 0, 0});
  t.step(1);
  EXPECT_EQ(eng::scene::find("weapon_box"), nullptr);
}

TEST_F(crate, WithoutAHeroItStaysParkedOrReadyUntaken) {
  pl->Hero = nullptr;
  t.step(30);
  EXPECT_FALSE(w().falling);
  pl->Hero = rider;
  hero_to({15.5f, 0, 0});
  t.step_seconds(2.6f);
  ASSERT_GE(w().z, 1);
  pl->Hero = nullptr;
  hero_to({30, 0, 0});
  t.step(10);
  EXPECT_TRUE(box_obj->active_self());
}

TEST_F(crate, ADroppedGunFlies3ASecondAlongXAndEndsOnceItsAgePasses1) {
  eng::object* g = eng::instantiate(content::gun_template(), vec3(50, 1, 0));
  const eng::ref<eng::object> alive = g;
  g->get_component<droped_gun>()->set_enabled(true);
  t.step(1);
  const float dt = t.frame_time();
  EXPECT_NEAR(g->transform.position().x, 50 + 3 * dt, 1e-3f);
  t.step_seconds(0.5f);
  const float life = g->get_component<droped_gun>()->life;
  EXPECT_NEAR(g->transform.position().x, 50 + 3 * life, 1e-3f);
  int frames = 0;
  while (alive.try_get() && frames < 200) {
    t.step(1);
    ++frames;
  }
  EXPECT_NEAR(life + static_cast<float>(frames) * dt, 1.0f, 1.5f * dt)
      << "gone after the frame its age passes 1";
}

// The crate on its parachute and landed beside the hero, drawn offscreen ("weapon_crate_falling.png",
// "weapon_crate_landed.png", next to the test binary).
TEST_F(crate, TheCrateAsSeen) {
  if (!eng::render_system::use_offscreen(640, 360)) GTEST_SKIP() << "no offscreen GL ES 3 context here";
  eng::object* ground = eng::scene::create_object("ground");
  auto mat = std::make_shared<eng::material>("lit");
  mat->set_color(eng::color::hex(0x7a6a5a));
  content::build_parts::look(*ground, eng::primitives::plane(eng::vec2(80, 40)), mat);
  eng::object* co = eng::scene::create_object("shot_camera");
  co->tag = "MainCamera";
  auto* c = co->add_component<eng::camera>();
  c->field_of_view = 50;
  c->background_color = eng::color::hex(0x9fd0f0);
  co->transform.set_position({22, 3, -9});
  co->transform.look_at({30, 4.5f, 0});
  hero_to({15.5f, 0, -1.5f});
  t.step(1);
  t.step_seconds(1.2f);
  ASSERT_GT(w().y, 0);
  ASSERT_TRUE(eng::render_system::instance().save_screenshot("weapon_crate_falling.png"));
  hero_to({27, 0, -1.5f});
  co->transform.set_position({24, 4, -7});
  co->transform.look_at({29, 0.6f, 0});
  t.step_seconds(1.5f);
  ASSERT_GE(w().z, 1);
  ASSERT_TRUE(eng::render_system::instance().save_screenshot("weapon_crate_landed.png"));
}

}  // namespace
}  // namespace game
