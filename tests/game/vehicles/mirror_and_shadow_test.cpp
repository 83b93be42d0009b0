// Mirror copies and blob shadows on the ride world: the copy lies mirrored in the road and pushed 150
// along the view (depth) while it stays on the pixels of the plain mirror image; it hides while sinking,
// takes the river's offset when the zone changes and stays off once its rider flies; the blob shadow's
// placement and size rules; the plane shadow's slide.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "game/core/instance_content.h"
#include "game/vehicles/npc_reflect.h"
#include "game/vehicles/plane_shadow.h"
#include "game/vehicles/shadow.h"
#include "tests/game/core/ride/ride_fixture.h"

namespace game {
namespace {

using eng::vec3;

struct mirror : ::testing::Test {
  ride_test::world w;
  eng::object* thing = nullptr;
  npc_reflect* nr = nullptr;

  void SetUp() override {
    w.build(false);
    w.runner.build([&] {
      thing = eng::scene::create_object("thing");
      thing->transform.set_position(vec3(2, 0.1f, 1.5f));
      eng::object* r = eng::scene::create_object("reflection");
      nr = r->add_component<npc_reflect>();
      eng::object* copy = eng::scene::create_object("copy", r);
      (void)copy;
      nr->obj = thing;
      nr->scale_source = thing;
    });
    w.runner.step();
  }
  eng::object* copy() { return nr->reflect.try_get(); }
};

TEST_F(mirror, TheCopyIsPushed150AlongTheViewAndStaysOnThePixelsOfThePlainMirrorImage) {
  eng::camera* cam = eng::camera::main();
  ASSERT_NE(cam, nullptr);
  const vec3 lens = cam->game_object().transform.position();
  const vec3 forward = cam->game_object().transform.forward();
  for (vec3 at : {vec3(2, 0.1f, 1.5f), vec3(-3, 0.4f, -4), vec3(6, 0.05f, 5)}) {
    thing->transform.set_position(at);
    w.runner.step();
    ASSERT_TRUE(copy()->active_self()) << at.x;
    const vec3 plain(at.x, -(at.y + 0.2f), at.z);
    const vec3 c = copy()->transform.position();
    EXPECT_NEAR(glm::dot(c - lens, forward), glm::dot(plain - lens, forward) + 150, 1e-2f) << at.x;
    const vec3 sp = cam->world_to_screen_point(plain), sc = cam->world_to_screen_point(c);
    EXPECT_NEAR(sc.x, sp.x, 0.05f) << at.x;
    EXPECT_NEAR(sc.y, sp.y, 0.05f) << at.x;
    // Grown by the same factor, so it covers what the plain image would.
    EXPECT_NEAR(copy()->transform.lossy_scale().x,
                glm::dot(c - lens, forward) / glm::dot(plain - lens, forward), 1e-3f);
    EXPECT_LT(copy()->transform.lossy_scale().y, 0) << "mirrored";
  }
}

TEST_F(mirror, ACopyShowsOnlyWhileItsObjectIsAboveTheClipAndGoesWithIt) {
  thing->transform.set_position(vec3(0, 0.1f, 0));
  w.runner.step();
  EXPECT_TRUE(copy()->active_self());
  thing->transform.set_position(vec3(0, -0.3f, 0));  // sinking: the copy would stand above the road
  w.runner.step();
  EXPECT_FALSE(copy()->active_self());
  eng::object* root = &nr->game_object();
  eng::destroy(thing);
  w.runner.step(2);
  EXPECT_TRUE(eng::scene::find("reflection") == nullptr || eng::scene::find("reflection") != root);
}

TEST_F(mirror, TheRiverRaisesTheOffsetAndTheAirClearsTheCopyForGood) {
  w.lv->cur_zone_type = levels::zones_types::river;
  w.runner.step();
  EXPECT_EQ(nr->offset, vec3(0, 0.5f, 0));
  w.lv->cur_zone_type = levels::zones_types::air;
  w.runner.step();
  EXPECT_FALSE(nr->enabled);
  EXPECT_FALSE(copy()->active_self());
  w.lv->cur_zone_type = levels::zones_types::forest;
  w.runner.step();
  EXPECT_FALSE(nr->enabled) << "once cleared it stays cleared";
  EXPECT_FALSE(copy()->active_self());
}

TEST(mirror_copies, AHeroWhoseVehicleBecomesAPlaneLosesItsReflectionEvenAfterLanding) {
  ride_test::world w;
  w.build(true);
  instance_content* ic = nullptr;
  w.runner.build([&] {
    ic = eng::scene::create_object("IC")->add_component<instance_content>();
    content::fill_vehicle_templates(*ic);
    w.s->ref_IC = ic;
    w.s->set_all();
  });
  // A rider made now gets its copy at its first frame.
  eng::object* r = w.add_rival(vec3(3, 0, 1), true);
  w.runner.step(2);
  npc_reflect* mine = nullptr;
  for (npc_reflect* n : eng::scene::find_objects_of_type<npc_reflect>())
    if (n->obj.try_get() == r) mine = n;
  ASSERT_NE(mine, nullptr);
  EXPECT_TRUE(mine->enabled);
  EXPECT_TRUE(mine->reflect.try_get()->active_self());
  r->get_component<biker>()->vehicle()->Ttype = bike::_Ttype::air;
  w.runner.step();
  EXPECT_FALSE(mine->enabled);
  r->get_component<biker>()->vehicle()->Ttype = bike::_Ttype::ground;
  w.runner.step();
  EXPECT_FALSE(mine->reflect.try_get()->active_self());
}

struct blob : ::testing::Test {
  ride_test::world w;
  eng::object* src = nullptr;
  eng::object* sh = nullptr;

  void SetUp() override {
    w.build(false);
    w.runner.build([&] {
      src = eng::scene::create_object("source");
      sh = eng::scene::create_object("blob");
      auto* s = sh->add_component<shadow>();
      s->source = src;
      eng::scene::create_object("disc", sh);
    });
  }
  vec3 at(vec3 p) {
    src->transform.set_position(p);
    w.runner.step();
    return sh->transform.position();
  }
};

TEST_F(blob, TheShadowLiesOnTheRoadShrinksWithHeightParksHighAndHangsOverGaps) {
  // The fixture's road is a box with its top at y 0, from z -30 to 30.
  EXPECT_NEAR(at(vec3(1, 0, 2)).y, 0.05f, 1e-3f);
  EXPECT_NEAR(sh->transform.local_scale().x, 0.95f, 1e-3f);
  at(vec3(1, -0.2f, 2));
  EXPECT_NEAR(sh->transform.local_scale().x, 0.0f, 1e-3f);
  EXPECT_EQ(at(vec3(1, 12, 2)), vec3(-50, 0, 0));
  const vec3 gap = at(vec3(1, 1, 40));  // beyond the road's side: nothing within 10 below
  EXPECT_NEAR(gap.y, -0.35f, 1e-4f);
  EXPECT_NEAR(sh->transform.euler_angles().y, 90, 1e-2f);
  src->set_active(false);
  EXPECT_EQ(at(vec3(1, 0, 2)), vec3(-100, 0, 0));
  eng::destroy(src);
  w.runner.step(2);
  EXPECT_EQ(eng::scene::find("blob"), nullptr);
}

TEST(plane_shadows, EachSwitchOnRestarts20AheadAndItSlides75BeforeSwitchingOff) {
  eng::test_runner t;
  eng::object* o = nullptr;
  t.build([&] {
    o = eng::scene::create_object("plane_shadow");
    o->add_component<plane_shadow>();
    o->set_active(false);
  });
  for (int round = 0; round < 2; ++round) {
    o->transform.set_position(vec3(10, 0, 0));
    o->transform.set_euler_angles(vec3(0, 90, 0));  // forward along +x
    o->set_active(true);
    EXPECT_NEAR(o->transform.position().x, 30, 1e-3f);
    t.step_seconds(2.9f);
    EXPECT_TRUE(o->active_self());
    t.step_seconds(0.2f);
    EXPECT_FALSE(o->active_self());
    EXPECT_NEAR(o->transform.position().x, 30 - 75, 1.0f);
  }
}

}  // namespace
}  // namespace game
