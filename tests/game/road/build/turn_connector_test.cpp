// The turn connector's feeding: a save that never met a turn lays one plain piece first and records the
// turn; later connectors lay only the turn ground, the water one in the river.
#include "game/missions/mt_turn.h"
#include "road_fixture.h"

namespace game {
namespace {

class turn_connector : public road_fixture {
 protected:
  mt_turn* m = nullptr;
  eng::prefab water{"water_turn", [](eng::object&) {}};
  void SetUp() override {
    road_fixture::SetUp();
    t.build([&] {
      m = eng::scene::create_object("turn")->add_component<mt_turn>();
      m->feed_road = false;
      m->set_enabled(false);  // fed by hand below
    });
    m->GR_Ground = content::road_pieces().turn_left;
    m->GR_Water = &water;
    ic->grounds = {content::road_pieces().open};
    // The camera within reach of the build end.
    S::cam_root.get()->transform.set_position(eng::vec3(lv->ground_build_x, 0, 0));
  }
  void feed_moment() {
    lv->Load_List.clear();
    m->update();
  }
};

TEST_F(turn_connector, TheFirstTurnEverLaysAPlainPieceFirst) {
  pl->help.mt10_first = false;
  feed_moment();
  ASSERT_EQ(lv->Load_List.size(), 1u);
  EXPECT_EQ(lv->Load_List.front(), content::road_pieces().open);
  EXPECT_TRUE(pl->help.mt10_first);
  EXPECT_FALSE(m->addturn);
  feed_moment();
  ASSERT_EQ(lv->Load_List.size(), 1u);
  EXPECT_EQ(lv->Load_List.front(), content::road_pieces().turn_left);
  EXPECT_TRUE(m->addturn);
  feed_moment();
  EXPECT_TRUE(lv->Load_List.empty()) << "one turn ground, nothing more";
}

TEST_F(turn_connector, LaterTurnsLayOnlyTheTurnGroundTheWaterOneInTheRiver) {
  pl->help.mt10_first = true;
  lv->cur_zone_type = levels::zones_types::river;
  feed_moment();
  ASSERT_EQ(lv->Load_List.size(), 1u);
  EXPECT_EQ(lv->Load_List.front(), &water);
}

TEST_F(turn_connector, NothingIsLaidWhileTheCameraIsFarFromTheBuildEnd) {
  pl->help.mt10_first = true;
  S::cam_root.get()->transform.set_position(eng::vec3(lv->ground_build_x - 50, 0, 0));
  feed_moment();
  EXPECT_TRUE(lv->Load_List.empty());
  EXPECT_FALSE(m->addturn);
}

}  // namespace
}  // namespace game
