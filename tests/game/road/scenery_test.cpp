// The scenery scripts and the zone materials on scenery: the shore wave's fade and flattening, the wall
// dressing's slide by the camera's heading, the way-line marker without a hero, the decoration scatter,
// and the registered shadow tints that every zone switch applies again.
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/road/border_wave.h"
#include "game/road/set_material.h"
#include "game/road/shadow_color.h"
#include "game/road/swing.h"
#include "game/road/swing_shaker.h"
#include "game/road/transform_randomizer.h"
#include "game/road/wall_decor_offset.h"
#include "game/road/z_way_hero_detector.h"
#include "tests/game/core/ride/ride_fixture.h"

namespace game {
namespace {

using eng::vec3;

// Checks scenery behaviour in two ways: the wave and wall-dressing formulas are called directly
// with tables of inputs, while the scripts run on objects in a ride_test::world that is stepped
// frame by frame. In the scene tests, objects are made inside runner.build, and their scripts act
// during the steps that follow, so results are read after stepping. The level object w.lv holds
// the shared colours, materials and tint registry that the renderers draw on. The wave tables
// expect an alpha rising from 0 at -1.5 to 1 at 0.5, and a height falling from 1 at 0.9 towards 0
// at 1.
TEST(border_waves, ClearUpToMinusOneAndAHalfOpaqueFromAHalfAndFlattenedOverTheLastTenth) {
  struct row {
    float t, alpha, height;
  };
  // Alpha is (t + 1.5) / 2 held between 0 and 1, so -0.5 gives 0.5. Height is (1 - t) / 0.1 capped
  // at 1, so 0.95 gives 0.5 and 0.999 gives 0.01.
  const row rows[] = {{-2, 0, 1},   {-1.5f, 0, 1},    {-0.5f, 0.5f, 1},  {0.5f, 1, 1},
                      {0.9f, 1, 1}, {0.95f, 1, 0.5f}, {0.999f, 1, 0.01f}};
  for (const row& r : rows) {
    EXPECT_NEAR(border_wave::alpha_at(r.t), r.alpha, 1e-4f) << r.t;
    EXPECT_NEAR(border_wave::height_at(r.t), r.height, 1e-3f) << r.t;
  }
  // The phase runs over three units of time / wave_speed, offset by `offset`, and starts at -2.
  EXPECT_NEAR(border_wave::phase(0, 3, 0), -2, 1e-5f);
  // 4.5 / 3 is 1.5 units, and -2 + 1.5 is -0.5. The offset of 1.5 in the next check brings the
  // phase back to its start.
  EXPECT_NEAR(border_wave::phase(4.5f, 3, 0), -0.5f, 1e-5f);
  EXPECT_NEAR(border_wave::phase(4.5f, 3, 1.5f), -2, 1e-5f);
}

TEST(wall_decor, StaysPutAlongTheRoadAndSlidesOutToItsOwnSideOnly) {
  using side = wall_decor_offset::_side;
  struct row {
    float yaw;
    side s;
    float z;
  };
  // The slide is 2.5 times the sine of the yaw, cut off at 0 on the wrong side: left keeps
  // positive values, right keeps negative ones. At 30 degrees the left side gives 2.5 * 0.5 =
  // 1.25, and at 270 it gives 0 instead of -2.5.
  const row rows[] = {{0, side::left, 0},    {180, side::left, 0},      {0, side::right, 0},
                      {180, side::right, 0}, {90, side::left, 2.5f},    {90, side::right, 0},
                      {270, side::left, 0},  {270, side::right, -2.5f}, {30, side::left, 1.25f}};
  for (const row& r : rows) EXPECT_NEAR(wall_decor_offset::z_for(r.yaw, 2.5f, r.s), r.z, 1e-4f) << r.yaw;
}

struct scenery : ::testing::Test {
  ride_test::world w;
  // Passing false builds the world without a hero, which the way marker test relies on.
  void SetUp() override { w.build(false); }
};

TEST_F(scenery, TheWayMarkerKeepsItsPlaceWithoutAHeroAndTheScatterDoesNothingWhenOff) {
  eng::object* marker = nullptr;
  eng::object* off = nullptr;
  eng::object* on = nullptr;
  w.runner.build([&] {
    marker = eng::scene::create_object("marker");
    marker->transform.set_position(vec3(3, 4, 5));
    marker->add_component<z_way_hero_detector>();
    off = eng::scene::create_object("off");
    off->transform.set_position(vec3(1, 2, 3));
    auto* r = off->add_component<transform_randomizer>();
    // The ranges below are wide on purpose: if the switch were ignored, this object would visibly
    // move and would also use up queued random values meant for the other one.
    r->On = false;
    r->pos_from = vec3(-5);
    r->pos_to = vec3(5);
    r->scale_from = vec3(1);
    r->scale_to = vec3(2);
    on = eng::scene::create_object("on");
    auto* q = on->add_component<transform_randomizer>();
    q->pos_to = vec3(1, 2, 3);
    q->ang_to = vec3(0, 90, 0);
    // Multiplies the drawn angle: the queued 10 degrees end up as a yaw of 20.
    q->ang_overlay = 2;
    q->scale_to = vec3(1);
  });
  // x, y, z of the shift, then the three angles, then one scale for all axes.
  for (float v : {0.5f, 1.0f, 1.5f, 0.0f, 10.0f, 0.0f, 0.5f}) eng::random::queue_float(v);
  w.runner.step(2);
  EXPECT_EQ(marker->transform.position(), vec3(3, 4, 5));
  EXPECT_EQ(off->transform.position(), vec3(1, 2, 3));
  EXPECT_EQ(off->transform.local_scale(), vec3(1));
  EXPECT_EQ(on->transform.position(), vec3(0.5f, 1, 1.5f));
  EXPECT_NEAR(on->transform.euler_angles().y, 20, 1e-3f);
  // One draw of 0.5 serves all three axes and takes the starting scale from 1 to 1.5.
  EXPECT_EQ(on->transform.local_scale(), vec3(1.5f));
}

TEST_F(scenery, AShadowTintKeepsItsShareOfTheZonesAlphaAcrossSwitchesAndLeavesTheRegistryWithItsObject) {
  // Each zone gets its own red, a tenth of its index, so the tint shows which zone it was taken
  // from. Alpha is 0.4 in all of them.
  w.lv->zone_theme.resize(6);
  for (int z = 0; z < 6; ++z)
    w.lv->zone_theme[static_cast<std::size_t>(z)].shadow_color = eng::color(0.1f * z, 0, 0, 0.4f);
  eng::object* o = nullptr;
  eng::object* gone = nullptr;
  w.runner.build([&] {
    for (eng::object** p : {&o, &gone}) {
      *p = eng::scene::create_object("blob");
      (*p)->add_component<eng::mesh_renderer>();
      (*p)->add_component<shadow_color>()->alphacof = 0.5f;
    }
  });
  w.runner.step(1);
  ASSERT_EQ(w.lv->_shadow_color.size(), 2u);
  // Fetches the material again at each call, so the checks after the switch see the current tint.
  auto tint = [&] { return o->get_component<eng::mesh_renderer>()->material().get_color("_TintColor"); };
  // The zone's alpha 0.4 times alphacof 0.5.
  EXPECT_NEAR(tint().a, 0.2f, 1e-5f);
  eng::destroy(gone);
  w.runner.step(1);
  w.lv->switch_zone_type(levels::zones_types::desert);
  EXPECT_EQ(w.lv->_shadow_color.size(), 1u) << "the destroyed one is dropped at the switch";
  // Red 0.2 belongs to entry 2 of the table, the one used for desert.
  EXPECT_NEAR(tint().r, 0.2f, 1e-5f);
  // The share is taken from the zone's alpha, not from the tint already on the material; otherwise
  // a second application would give 0.1.
  EXPECT_NEAR(tint().a, 0.2f, 1e-5f) << "half of the zone's alpha, again";
}

TEST_F(scenery, AnObjectMadeDuringPlayTakesTheRunsCopyCurrentThenAndFollowsItsRecolouring) {
  // Set before the object is made, because the script picks up whichever material the level holds
  // when it runs.
  w.lv->walls_material = std::make_shared<eng::material>("lit");
  eng::object* o = nullptr;
  w.runner.build([&] {
    o = eng::scene::create_object("late_wall");
    o->add_component<eng::mesh_renderer>();
    o->add_component<set_material>()->_set = set_material::_type::wall;
  });
  w.runner.step(2);
  auto* r = o->get_component<eng::mesh_renderer>();
  // Compares the pointers, not the colours: sharing the one material is what lets the recolouring
  // below reach this wall with no further work.
  EXPECT_EQ(r->shared_material(), w.lv->walls_material);
  EXPECT_EQ(o->get_component<set_material>(), nullptr) << "it removes itself";
  w.lv->walls_material->set_color("_TintColor", eng::color(1, 0, 0, 1));
  EXPECT_EQ(r->shared_material()->get_color("_TintColor"), eng::color(1, 0, 0, 1));
}

TEST(roadside_sign, APassRocksTheSignsTheHeroCrossesHarderTheNearerAndNoneOutOfReach) {
  ride_test::world w;
  w.build(true);
  struct row {
    float across, sw;
  };
  // Within 2 across the road a pass rocks fully; the strength falls to 0.25 at the reach (10), none past.
  const row rows[] = {{1, 1}, {6, 0.625f}, {12, 0}};
  std::vector<eng::object*> signs;
  w.runner.build([&] {
    for (std::size_t i = 0; i < std::size(rows); ++i) {
      eng::object* s = eng::scene::create_object("sign");
      eng::scene::create_object("board", s);
      s->add_component<swing>();
      s->add_component<swing_shaker>();
      signs.push_back(s);
    }
  });
  // Puts the signs dx along the road from the hero's present position, each at its own distance
  // across. Moving the signs instead of the hero keeps the pass exact.
  auto place = [&](float dx) {
    const vec3 h = w.hero->transform.position();
    for (std::size_t i = 0; i < signs.size(); ++i)
      signs[i]->transform.set_position(vec3(h.x + dx, 0, h.z + rows[i].across));
  };
  place(0.5f);  // ahead of the hero
  // The shaker needs a frame with the sign still ahead; without it there would be no change of
  // side to notice in the next one.
  w.runner.step(1);
  place(-0.5f);  // the hero is past them
  w.runner.step(1);
  // The rocking fades with time, so the tolerance leaves room for what is lost before the read.
  for (std::size_t i = 0; i < signs.size(); ++i)
    EXPECT_NEAR(signs[i]->get_component<swing>()->sw, rows[i].sw, 0.04f) << rows[i].across;
  // Going back past a sign does not shake it; the rocking runs out within a second, back to upright.
  w.runner.step_seconds(1.1f);
  // From behind to ahead is the reverse crossing. The strength has already run out by now, so
  // anything above 0 would come from this move.
  place(0.5f);
  w.runner.step(1);
  for (eng::object* s : signs) {
    EXPECT_EQ(s->get_component<swing>()->sw, 0);
    EXPECT_NEAR(s->transform.child(0)->local_euler_angles().z, 0, 1e-3f);
  }
}

}  // namespace
}  // namespace game
