// The special grounds laid through the pool: the slot of a piece in a cycle, the flight's hangar stages,
// the bridge and the ramps with their reflections.
#include "game/missions/angar.h"
#include "road_fixture.h"

namespace game {
namespace {

// Adds a bridge, two sets of three ramps and a hangar to the road fixture, all switched off, and
// hands them to the pool. The tests then call the pool's own build and add methods directly and
// read back where each object was put. Because everything starts inactive, an object found active
// was switched on by the call under test.
class special_grounds_test : public road_fixture {
 protected:
  eng::object* bridge = nullptr;
  angar* hangar = nullptr;
  void SetUp() override {
    // The base set-up must run first, since it creates the pool that receives these objects.
    road_fixture::SetUp();
    t.build([&] {
      bridge = eng::scene::create_object("bridge");
      // Creation order matters: the deck becomes child 0 and the reflection child 1, and the
      // bridge test reads them by index.
      eng::scene::create_object("deck", bridge);
      eng::scene::create_object("reflection", bridge);
      bridge->set_active(false);
      po->bridge = bridge;
      for (int i = 0; i < 3; ++i) {
        eng::object* small = eng::scene::create_object("ramp_x100");
        eng::scene::create_object("reflection", small);
        small->set_active(false);
        po->tramplins_x100.push_back(small);
        eng::object* large = eng::scene::create_object("ramp_x150");
        eng::scene::create_object("reflection", large);
        large->set_active(false);
        po->tramplins_x150.push_back(large);
      }
      eng::object* h = eng::scene::create_object("angar");
      hangar = h->add_component<angar>();
      hangar->reflect = eng::scene::create_object("angar_reflection");
      h->set_active(false);
      po->flight_mission_angar = hangar;
    });
  }
};

TEST_F(special_grounds_test, SlotsOfAPieceWrapIntoTheCycle) {
  struct row {
    int length;
    float x;
    int slot;
  };
  // The expected slots fit x / 15 - 1 in whole pieces, wrapped into the length: for length 3, x 60
  // gives 3, which wraps to 0, and x 0 gives -1, which wraps to 2.
  for (const row r :
       {row{3, 30, 1}, row{3, 15, 0}, row{3, 60, 0}, row{3, 0, 2}, row{4, -45, 0}, row{2, 37, 1}})
    EXPECT_EQ(po->old_queue_special(r.length, r.x), r.slot) << r.length << " " << r.x;
}

TEST_F(special_grounds_test, HangarStagesStandAtTheBuildEndWithTheirSpareOrForShow) {
  // The stages are measured back from this end: take-off 3 behind it (87), start 4.5 (85.5),
  // landing 13 (77).
  lv->ground_build_x = 90;
  po->build_takeoff_ground();
  EXPECT_TRUE(hangar->game_object().active_self());
  EXPECT_EQ(hangar->game_object().transform.position(), eng::vec3(87, 0.125f, 0));
  EXPECT_FALSE(hangar->decor);
  ASSERT_NE(hangar->newBike.try_get(), nullptr) << "a spare plane waits in the hangar";

  po->build_angar_start();
  EXPECT_EQ(hangar->game_object().transform.position(), eng::vec3(85.5f, 0.125f, 0));
  EXPECT_NEAR(hangar->game_object().transform.euler_angles().y, 180, 1e-3f);
  EXPECT_TRUE(hangar->decor);

  po->build_landing_ground();
  const eng::vec3 at = hangar->game_object().transform.position();
  EXPECT_EQ(at.x, 77);
  EXPECT_GE(at.z, -2);
  EXPECT_LE(at.z, 2);
  EXPECT_EQ(at.z, std::round(at.z));
  EXPECT_FALSE(hangar->decor);
}

TEST_F(special_grounds_test, TheBridgeAndTheRampsKeepTheirReflectionsUnderThem) {
  // The bridge itself stays at y 0 and its children carry the height: 1.5 puts the deck at 1.6 and
  // the reflection at -1.5.
  po->add_bridge(eng::vec3(40, 1.5f, 2), 90);
  EXPECT_TRUE(bridge->active_self());
  EXPECT_EQ(bridge->transform.position(), eng::vec3(40, 0, 2));
  EXPECT_EQ(bridge->transform.child(0)->local_position(), eng::vec3(0, 1.6f, 0));
  EXPECT_EQ(bridge->transform.child(1)->local_position(), eng::vec3(0, -1.5f, 0));

  const eng::vec3 back = cam->wiev_vec;
  eng::object* small = po->add_tramplin_x100(eng::vec3(50, 1, 0), 0);
  ASSERT_EQ(small, po->tramplins_x100[1].get()) << "the first ramp after start-up is slot 1";
  EXPECT_TRUE(small->active_self());
  const eng::vec3 sr = small->transform.child(0)->position();
  EXPECT_NEAR(sr.y, -1 - 12 * back.y, 1e-4f);
  // A ramp below zero keeps its sign: -0.3 stays -0.3 in the reflection's height, whereas the
  // small ramp's 1 became -1.
  eng::object* large = po->add_tramplin_x150(eng::vec3(60, -0.3f, 0), 0);
  EXPECT_NEAR(large->transform.child(0)->position().y, -0.3f - 12 * back.y, 1e-4f);
  EXPECT_EQ(po->add_tramplin_x100(eng::vec3(70, 0, 0), 0), po->tramplins_x100[2].get());
}

}  // namespace
}  // namespace game
