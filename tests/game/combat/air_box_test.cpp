// The supply box in the released scene: parked until the hero nears, dropped from height 5 on its
// parachute, taken by the hero alone within 1.25 in the road plane whatever its height, and never by a
// wrecked hero; each kind gives its content and the kinds with a text name it.
#include <gtest/gtest.h>

#include <cmath>

#include "content/scenes/main_game_scene.h"
#include "content/templates/missions/mission_templates.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/settings/settings.h"
#include "engine/test/test_runner.h"
#include "game/combat/air_box_2.h"
#include "game/core/S.h"
#include "game/core/player.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/vehicles/bike.h"

namespace {

using game::air_box_2;
using kind = air_box_2::_content;

// Brings the scene to the point where the hero has a bike. The scene is loaded once, the settings
// are written, and the second load then starts with them in place. It returns void because
// ASSERT_TRUE needs that.
void riding(eng::test_runner& r) {
  content::register_main_game_scene();
  ASSERT_TRUE(r.load("main_game_scene"));
  r.step(1);
  for (const char* k :
       {"language", "main_start", "main_game", "first_education_finished", "mt01_first", "airbox"})
    eng::settings::set_int(k, 1);
  ASSERT_TRUE(r.load("main_game_scene"));
  // Looked up after the second load, so it belongs to the scene that goes on running. The mission
  // order is replaced before the next step so that the run uses this one route.
  game::levels* lv = eng::scene::find_objects_of_type<game::levels>().front();
  lv->missions_order = {&content::mission_template("mt01_route")};
  r.step(1);
  ASSERT_TRUE(r.step_until([] { return game::S::PL->Hero_bike.try_get() != nullptr; }, 30));
}

TEST(SupplyBox, TheKindsTextsFollowTheirContent) {
  EXPECT_EQ(air_box_2::text_key(kind::life), "score_life");
  EXPECT_EQ(air_box_2::text_key(kind::xxl), "score_xxl");
  EXPECT_EQ(air_box_2::text_key(kind::weapon), "score_gun");
  EXPECT_EQ(air_box_2::text_key(kind::shield), "score_shield");
  EXPECT_EQ(air_box_2::text_key(kind::fireball), "score_fireball");
  EXPECT_EQ(air_box_2::text_key(kind::megabomb), "score_megabomb");
  // The remaining kinds have no text, which shows as an empty key.
  for (kind k : {kind::miss_point, kind::shop, kind::shield_SUP}) EXPECT_TRUE(air_box_2::text_key(k).empty());
}

TEST(SupplyBox, ParkedThenDroppedOnItsParachuteAndTakenByTheHeroAloneInTheRoadPlane) {
  eng::test_runner runner(11);
  riding(runner);
  game::player& pl = *game::S::PL;
  game::pool& po = *game::S::POOL;
  air_box_2* box = po.airbox.shield.try_get();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->content, kind::shield) << "each pooled slot holds its own kind";
  eng::object& hero = *pl.HeroBikeT;
  const eng::vec3 h = hero.transform.position();
  // The box is asked for 30 ahead of the hero in x and 3 aside in z. The last argument, false,
  // asks for a drop; the next test passes true for a box already on the ground.
  po.get_airbox(box, eng::vec3(h.x + 30, 0, h.z + 3), false);
  runner.step(1);
  EXPECT_GT(box->transform().position().y, 400) << "parked above its point";
  EXPECT_FALSE(box->active);

  // The hero within 15 behind it: it falls from 5 on a parachute.
  hero.transform.set_position(eng::vec3(h.x + 16, h.y, h.z));
  // The hero now stands at h.x + 16, leaving 14 to the box's point at h.x + 30, which is inside
  // the 15 that wakes it.
  runner.step(1);
  ASSERT_TRUE(box->active);
  EXPECT_TRUE(box->parasuit);
  EXPECT_LE(box->transform().position().y, 5.0f);
  // After a single frame it has barely begun to fall, so it must still be close to its starting
  // height of 5.
  EXPECT_GT(box->transform().position().y, 4.5f);

  // Still falling, 1.5 off in z: not taken; under it within 1.25: taken though it is high up.
  pl.Hero_shield_active = 0;
  eng::vec3 b = box->transform().position();
  hero.transform.set_position(eng::vec3(b.x, 0, b.z - 1.5f));
  // Stops the bike from driving on, so that the hero is still at the tested distance when the box
  // checks for him.
  pl.Hero_bike->movement_enable = false;
  runner.step(1);
  EXPECT_FALSE(box->content_null);
  // Read again because the box has fallen during the last step.
  b = box->transform().position();
  // The height must be well above the 1.25 reach here, otherwise taking the box would not prove
  // that height is ignored.
  ASSERT_GT(b.y, 2.0f);
  hero.transform.set_position(eng::vec3(b.x, 0, b.z - 1.0f));
  runner.step(1);
  EXPECT_TRUE(box->content_null);
  // The tolerance of 0.1 leaves room for the time already run off in the frame that took the box.
  EXPECT_NEAR(pl.Hero_shield_active, 10, 0.1f) << "the shield's ten seconds";
  runner.step(30);
  EXPECT_FALSE(box->game_object().active_self()) << "taken, it flies into the hero and goes";
}

TEST(SupplyBox, AWreckedHeroDoesNotTakeItAndALandedBoxWaitsWhereItWasPut) {
  eng::test_runner runner(12);
  riding(runner);
  game::player& pl = *game::S::PL;
  game::pool& po = *game::S::POOL;
  air_box_2* box = po.airbox.megabomb.try_get();
  ASSERT_NE(box, nullptr);
  eng::object& hero = *pl.HeroBikeT;
  const eng::vec3 h = hero.transform.position();
  // Only 5 ahead, so the hero is near enough from the start and the box is active after one step,
  // staying at the given height of 0.3.
  po.get_airbox(box, eng::vec3(h.x + 5, 0.3f, h.z), true);
  runner.step(1);
  EXPECT_TRUE(box->active);
  EXPECT_FALSE(box->parasuit) << "a landed box has no parachute";
  EXPECT_FLOAT_EQ(box->transform().position().y, 0.3f);
  // Cleared before the crash call; the assert below then makes sure the hero really is wrecked
  // before the box is tried.
  pl.Hero_bike->god_culldown = 0;
  pl.Hero_bike->crash(pl.Hero_bike->bike_velocity);
  ASSERT_TRUE(pl.Hero_bike->crashed());
  const eng::vec3 b = box->transform().position();
  // The hero is put at the box's own x and z, a distance of zero in the road plane, so being out
  // of reach cannot explain why the box is left.
  hero.transform.set_position(eng::vec3(b.x, 0, b.z));
  runner.step(2);
  EXPECT_FALSE(box->content_null) << "a wrecked hero takes nothing";
  EXPECT_FALSE(pl.upgrades.cur_megabomb);
}

}  // namespace
