// The zone looks and the road width as the run director runs them: the look's meshes in at once, the
// colour fade's time, the lava strips, the width's fade between missions and the big-head blend.
#include "game/road/zone_looks.h"
#include "content/templates/road/roadside_looks.h"
#include "content/templates/road/zone_themes.h"
#include "engine/core/mathf.h"
#include "engine/fx/particle_system.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "road_fixture.h"

namespace game {
namespace {

// Drives the level's zone switch and per-frame updates, then reads the results off the pool's
// walls, posts, lava, sand, water and drift. A switch changes meshes and on/off states within the
// call, so those are checked without stepping, while colours, lava positions and road width move
// only as frames are stepped. The set-up fills the themes before any switch, because the expected
// meshes and colours are read from them by look index.
class zone_looks_test : public road_fixture {
 protected:
  std::vector<eng::object*> lava;
  void SetUp() override {
    road_fixture::SetUp();
    content::fill_zone_themes(*lv);
    t.build([&] {
      for (int i = 0; i < 2; ++i) {
        lava.push_back(eng::scene::create_object("lava", &po->game_object()));
        po->LAVA.push_back(lava.back());
      }
    });
    // The base set-up leaves the loader in fast mode, which would cut the fade to a hundredth;
    // clearing it gives the tests the full two-second fade.
    lv->Load_List_fast = false;
  }
  // Samples the first wall in the pool. The tests compare the pointer with the theme's mesh, so
  // they check that the very same mesh is shared, not one that merely looks alike.
  const eng::mesh* wall_mesh() const {
    return po->walls.front().get()->get_component<eng::mesh_renderer>()->shared_mesh().get();
  }
};

// The timer runs from 1 down to 0 at half a unit a second, so one second leaves 0.5 and the lava
// at -25 + 0.5 * 20 = -15. The second stretch overshoots slightly, to 2.05 seconds, so the timer
// must stop at 0 and the strips at -5.
TEST_F(zone_looks_test, TheLookIsInAtOnceAndItsColoursFadeInTwoSeconds) {
  lv->switch_zone_type(levels::zones_types::hell);
  EXPECT_EQ(lv->cur_zone_Ground_Mat, 4);
  EXPECT_EQ(wall_mesh(), lv->zone_theme[4].wall_mesh.get()) << "the walls wear the hell's look at once";
  EXPECT_FLOAT_EQ(lv->zone_change_timer, 1);
  t.step_seconds(1.0f);
  EXPECT_NEAR(lv->zone_change_timer, 0.5f, 0.02f);
  EXPECT_TRUE(lava[0]->active_self());
  EXPECT_NEAR(lava[0]->transform.local_position().z, -15, 0.5f) << "half-way from -25 to -5";
  t.step_seconds(1.05f);
  EXPECT_FLOAT_EQ(lv->zone_change_timer, 0);
  EXPECT_FLOAT_EQ(lava[1]->transform.local_position().z, -5);
  t.step(1);
  EXPECT_EQ(lv->old_zone_Ground_Mat, 4);

  // Leaving for a look without lava: the strips go at the first faded frame outside hell and air.
  lv->switch_zone_type(levels::zones_types::forest);
  t.step(1);
  EXPECT_FALSE(lava[0]->active_self());
  EXPECT_EQ(wall_mesh(), lv->zone_theme[0].wall_mesh.get());
}

TEST_F(zone_looks_test, AFastLoaderFadesInOneFrameAndAZoneOutOfRangeIsTheForest) {
  lv->Load_List_fast = true;
  lv->switch_zone_type(levels::zones_types::ice);
  EXPECT_FLOAT_EQ(lv->zone_change_timer, 0.01f);
  // The timer loses about 0.0083 a frame, so 0.01 still has some left after the first frame and
  // reaches 0 in the second.
  t.step(2);  // a hundredth of the fade: two frames at 60 a second
  EXPECT_FLOAT_EQ(lv->zone_change_timer, 0);
  lv->switch_zone_type(static_cast<levels::zones_types>(7));
  EXPECT_EQ(lv->cur_zone_Ground_Mat, 0);
}

TEST_F(zone_looks_test, TheWidthFadesOnlyOncePastItsPieceAndNeverOverAnother) {
  build_fast(2);  // the hero is on the road from the first piece
  ASSERT_NE(pl->HeroBikeT.try_get(), nullptr);
  lv->water_border_phase = 0;
  lv->water_border = 6;
  lv->water_border_new = 3;
  // The change is tied to a road position: 1000 ahead of the hero holds it back, and the -1000 set
  // below counts as already passed.
  lv->water_border_update_x = pl->HeroBikeT.get()->transform.position().x + 1000;
  t.step(5);
  EXPECT_FLOAT_EQ(lv->water_border, 6) << "not before the hero passes the piece";
  lv->water_border_update_x = -1000;
  t.step(1);
  EXPECT_GT(lv->water_border_phase, 0.9f);
  // The target moves from 3 to 4.5 mid-fade. The phase must still run out once from its first
  // start, just over two seconds in all, instead of starting again.
  lv->water_border_new = 4.5f;  // a second change while the first runs waits for it
  t.step_seconds(1.0f);
  const float mid = lv->water_border;
  EXPECT_LT(mid, 6);
  t.step_seconds(1.1f);
  EXPECT_FLOAT_EQ(lv->water_border_phase, 0);
  EXPECT_GT(lv->water_border, 3) << "the fade ran toward the target it saw each frame";
  // The ground is scaled against a width of 6, so 6 gives 1 and 4.5 gives 0.75. The check uses the
  // current width because it need not have reached the target yet.
  EXPECT_NEAR(po->ground_root.get()->transform.local_scale().z, lv->water_border / 6, 1e-4f);
  t.step(3);
  EXPECT_FLOAT_EQ(lv->water_border, 4.5f);
}

TEST_F(zone_looks_test, ABigHeadFallsBackAtOnceWhenItsTimerIsOut) {
  lv->cur_head_size = 3;
  t.step(1);
  EXPECT_FLOAT_EQ(lv->cur_head_size, 1);
  lv->xxl_head_timer = 1;
  lv->cur_head_size = 0;
  t.step(3);
  // Three frames at 60 a second give 0.25, a growth of 5 a second from the 0 set above; with the
  // timer running the size no longer jumps to 1.
  EXPECT_NEAR(lv->cur_head_size, 15.0f / 60.0f, 1e-4f);
}

TEST_F(zone_looks_test, TheRoadsidePostsTakeEachZonesPostAndTheirCapsItsRoadTintALittleBrighter) {
  // Without this check an empty list would skip the loop below and the test would pass having
  // compared nothing.
  ASSERT_FALSE(po->border_decor_mf.empty());
  // Two zones in a row show that posts and caps are changed again on a later switch, not just
  // dressed once.
  for (auto z : {levels::zones_types::desert, levels::zones_types::hell}) {
    lv->switch_zone_type(z);
    t.step(1);
    const levels::_zone_theme& T = lv->zone_theme[static_cast<std::size_t>(lv->cur_zone_Ground_Mat)];
    const eng::color road = T.road->get_color("_TintColor");
    for (const auto& r : po->border_decor_mf) {
      eng::object* post = r.get();
      EXPECT_EQ(post->get_component<eng::mesh_renderer>()->shared_mesh(), T.border_decor_mesh);
      eng::object& cap = post->transform.child(0)->game_object();
      const eng::color c = cap.get_component<eng::mesh_renderer>()->material().get_color("_Color");
      EXPECT_NEAR(c.r, 1.15f * road.r, 1e-4f) << static_cast<int>(z);
      EXPECT_NEAR(c.b, 1.15f * road.b, 1e-4f) << static_cast<int>(z);
      // The cap sits on the post's top, its shadow on the ground below it, tinted as the zone's shadows.
      EXPECT_NEAR(cap.transform.position().y, post->transform.position().y + post->transform.local_scale().y,
                  0.03f);
      // The shadow is looked up beside the post, under the same parent, so the post's own scale
      // does not affect it. A failed lookup becomes null and stops the test at the assertion
      // below.
      eng::object* shadow = post->parent_object()->transform.find("post_shadow")
                                ? &post->parent_object()->transform.find("post_shadow")->game_object()
                                : nullptr;
      ASSERT_NE(shadow, nullptr);
      EXPECT_NEAR(shadow->transform.position().y, 0.05f, 1e-4f);
      EXPECT_EQ(shadow->get_component<eng::mesh_renderer>()->material().get_color("_TintColor").b,
                T.shadow_color.b);
    }
  }
}

// No frame is stepped between the switches, so the sand must be turned on and off by the switch
// itself.
TEST_F(zone_looks_test, TheDriftingSandShowsInTheDesertOnly) {
  t.build([&] { content::build_desert_sand(*po, *eng::scene::create_object("lens", &cam->game_object())); });
  eng::object* sand = po->desert_sand.get();
  EXPECT_FALSE(sand->active_self());
  lv->switch_zone_type(levels::zones_types::desert);
  EXPECT_TRUE(sand->active_self());
  lv->switch_zone_type(levels::zones_types::river);
  EXPECT_FALSE(sand->active_self());
}

TEST_F(zone_looks_test, OnTheRiverTheCurrentSlidesDownstreamOverTheOpenWater) {
  lv->switch_zone_type(levels::zones_types::river);
  const eng::transform* current = po->waveR.get()->transform.find("shore_R/water/current");
  ASSERT_NE(current, nullptr);
  EXPECT_TRUE(current->game_object().active_in_hierarchy()) << "on with the river's shore";
  auto* r = current->game_object().get_component<eng::mesh_renderer>();
  t.step(1);
  const float u0 = r->material().main_texture_offset().x;
  t.step_seconds(0.5f);
  const float u1 = r->material().main_texture_offset().x;
  // A tenth of a tile in half a second, toward -x (the offset wraps into [0, 1)).
  EXPECT_NEAR(eng::mathf::repeat(u0 - u1, 1), 0.1f, 0.01f);
  lv->switch_zone_type(levels::zones_types::forest);
  EXPECT_FALSE(current->game_object().active_in_hierarchy());
}

TEST_F(zone_looks_test, TheDriftAtTheBuildEndTakesEachZonesColoursAndIsOffWhereNothingFalls) {
  t.build([&] { content::build_road_drift(*po); });
  eng::particle_system* drift = po->drift.get();
  lv->switch_zone_type(levels::zones_types::ice);
  EXPECT_TRUE(drift->game_object().active_in_hierarchy());
  EXPECT_EQ(drift->start_color.min, lv->zone_theme[1].drift_color);
  // The holder's place is read only after a frame has been stepped, unlike the colours and the
  // on/off state, which are checked straight after the switch.
  t.step(1);
  EXPECT_EQ(drift->game_object().transform.parent()->position(), eng::vec3(lv->ground_build_x, 0, 0))
      << "its holder keeps at the build end";
  lv->switch_zone_type(levels::zones_types::desert);
  EXPECT_FALSE(drift->game_object().active_self());
  // Coming from the desert, where the drift is off, this also shows that a later zone turns it
  // back on. The theme's two drift colours are the ends of the particles' start colour range: ice
  // checks the lower end, hell the upper.
  lv->switch_zone_type(levels::zones_types::hell);
  EXPECT_TRUE(drift->game_object().active_self());
  EXPECT_EQ(drift->start_color.max, lv->zone_theme[4].drift_color_alt);
}

}  // namespace
}  // namespace game
