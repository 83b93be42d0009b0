// The road-piece loader: its frame schedule, fast mode, the walls window and road width, the wall level,
// the hero it makes with the first piece, and the level reset the road starts from.
#include <vector>

#include "content/templates/missions/mission_templates.h"
#include "engine/core/log.h"
#include "game/missions/mt00_tavern.h"
#include "game/missions/mt04_race.h"
#include "game/missions/mt06_bonus.h"
#include "game/road/ground_new.h"
#include "game/road/road_loader.h"
#include "game/vehicles/bike.h"
#include "game/vehicles/biker.h"
#include "road_fixture.h"

namespace game {
namespace {

using loader = road_fixture;

// Feeds pieces to the road loader, steps the engine frame by frame and reads the result from the
// shared levels, pool and player state. A queued piece moves the build end forward by 15, in one
// frame in fast mode and otherwise over fifteen frames, and the step counter rests at -1 when the
// list is empty. Zone, mission and player settings have to be in place before a piece is built,
// because the loader reads them while building. The later tests reset the road through
// clear_levels or goto_tavern and check what survives.
TEST_F(loader, LevelResetLeavesAnEmptyRoadInFastMode) {
  EXPECT_EQ(lv->ground_build_x, -15);
  EXPECT_TRUE(lv->Load_List_fast);
  EXPECT_EQ(lv->Load_List_step, 0);
  EXPECT_TRUE(lv->way_list.empty());
  EXPECT_FALSE(pl->Hero);
}

TEST_F(loader, FastModeBuildsTheFirstPieceInOneFrameAndMakesTheHero) {
  queue(content::road_pieces().plain);
  t.step();
  EXPECT_EQ(lv->ground_build_x, 0);
  EXPECT_TRUE(lv->Load_List.empty());
  EXPECT_EQ(lv->Load_List_step, -1);
  // One way point per unit of road: the piece runs from -15 to 0, so the points stand at -15 to
  // -1, fifteen in all.
  ASSERT_EQ(lv->way_list.size(), 15u);
  EXPECT_EQ(lv->way_list.front().x_cord, -15);
  EXPECT_EQ(lv->way_list.back().x_cord, -1);
  // Not the tavern: fast mode ends with this piece.
  EXPECT_FALSE(lv->Load_List_fast);

  ASSERT_TRUE(pl->Hero);
  // Stops the test here if the list is empty, since the next lines index its first entry.
  ASSERT_EQ(pl->bikers.size(), 1u);
  EXPECT_EQ(pl->bikers[0].GO, pl->Hero);
  EXPECT_FALSE(pl->bikers[0].AI);
  ASSERT_TRUE(pl->HeroBikeT);
  const biker* b = pl->Hero.get()->get_component<biker>();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->biker_do, biker::_biker_do::ride_bike);
  EXPECT_EQ(b->bike, pl->HeroBikeT);
  const eng::vec3 at = pl->HeroBikeT.get()->transform.position();
  EXPECT_NEAR(at.x, 1, 1e-4f);
  EXPECT_NEAR(at.z, -2, 1e-4f);
  // The vehicle's scale is the product of the player's common rider scale and this rider's own.
  const float s = pl->bikers_scale * b->b_scale;
  EXPECT_NEAR(pl->HeroBikeT.get()->transform.local_scale().x, s, 1e-5f);
}

TEST_F(loader, QueuedWhileIdlePieceGrowsTheRoadInTheSecondFrameAndTakesFifteen) {
  // The first piece uses up fast mode, so the piece queued next is spread over frames.
  build_fast(1);
  ASSERT_FALSE(lv->Load_List_fast);
  queue(content::road_pieces().plain);
  t.step();
  EXPECT_EQ(lv->ground_build_x, 0) << "the first frame only raises the counter to 0";
  EXPECT_EQ(lv->Load_List_step, 0);
  t.step();
  EXPECT_EQ(lv->ground_build_x, 15);
  EXPECT_EQ(lv->way_list.size(), 15u) << "the way line waits for step 4";
  // Frames so far: 1 + 1 + 3 = 5. The road has been 15 longer since the second, but its way points
  // arrive only now, taking the line from 15 to 30.
  t.step(3);
  EXPECT_EQ(lv->way_list.size(), 30u);
  // Brings the total to 14 frames. The piece stays at the head of the list until the fifteenth has
  // run.
  t.step(9);
  EXPECT_EQ(lv->Load_List.size(), 1u) << "14 frames in, the head is still being built";
  t.step();
  EXPECT_TRUE(lv->Load_List.empty());
  EXPECT_EQ(lv->Load_List_step, -1);
  t.step(5);
  EXPECT_EQ(lv->Load_List_step, -1) << "an empty list leaves the counter alone";
}

TEST_F(loader, TavernKeepsFastModeForEveryPiece) {
  eng::prefab tavern("tavern", [](eng::object& o) { o.add_component<mt00_tavern>(); });
  lv->current_mission = eng::instantiate(tavern, lv->_missions.try_get());
  // The mission only has to be present, as the loader goes by its kind. Switched off, it does not
  // run its own frame code and queue pieces of its own.
  lv->current_mission.get()->get_component<mt00_tavern>()->set_enabled(false);
  queue(content::road_pieces().plain);
  t.step();
  queue(content::road_pieces().open);
  t.step();
  // Two pieces in two frames: from -15 to 0, then to 15. Under another mission the second would
  // already have been spread over fifteen frames.
  EXPECT_EQ(lv->ground_build_x, 15);
  EXPECT_TRUE(lv->Load_List_fast);
}

TEST_F(loader, WallsWindowFirstPieceAndPendingWidth) {
  // The flag is used up by the first piece. The same piece later starts its window at -7 instead
  // of -7.5.
  lv->first_GR = true;
  queue(content::road_pieces().late_walls);
  t.step();
  EXPECT_EQ(lv->walls_from, -7.5f) << "the first piece after the tavern";
  EXPECT_EQ(lv->walls_to, 0);
  EXPECT_FALSE(lv->first_GR);

  // A width set here is only a request. The next piece moves it into water_border_new, notes where
  // it takes effect and sets the request back to 0.
  lv->set_water_border = 3;
  build_fast(1);
  EXPECT_EQ(lv->walls_from, 0) << "a new width lays no walls on its piece";
  EXPECT_EQ(lv->water_border_new, 3);
  // The new width starts at 0, the end of the first piece, and not at 15 where the widened piece
  // ends.
  EXPECT_EQ(lv->water_border_update_x, 0);
  EXPECT_EQ(lv->set_water_border, 0);

  // With the request used up, the piece's own window applies again.
  build_fast(1, content::road_pieces().late_walls);
  EXPECT_EQ(lv->walls_from, -7);
}

TEST_F(loader, BonusOpeningStartsItsWindowAtMinusEight) {
  eng::prefab bonus("bonus", [](eng::object& o) { o.add_component<mt06_bonus>(); });
  lv->current_mission = eng::instantiate(bonus, lv->_missions.try_get());
  lv->current_mission.get()->get_component<mt06_bonus>()->set_enabled(false);
  queue(content::road_pieces().plain);
  t.step();
  // The window is measured from the build end, so with the end at 0 walls may start from x = -8.
  EXPECT_EQ(lv->walls_from, -8);
  EXPECT_EQ(lv->current_mission.get()->get_component<mt06_bonus>()->start_x, -5);
  EXPECT_EQ(lv->wall_hardness, 8) << "a bonus mission's pieces have level 8";
}

TEST_F(loader, SupplyDropCountdownOnlyOnGroundAfterTheTutorial) {
  struct row {
    levels::zones_types zone;
    bool main_game;
    int after;
  };
  for (const row& r : {row{levels::zones_types::forest, true, 1}, row{levels::zones_types::air, true, 2},
                       row{levels::zones_types::forest, false, 2}}) {
    lv->cur_zone_type = r.zone;
    pl->help.main_game = r.main_game;
    // Set back to 2 for each row. One piece takes it to 1 only on ground and in the main game; in
    // the air or during the tutorial it stays at 2.
    lv->airbox_ground_culldown = 2;
    build_fast(1);
    EXPECT_EQ(lv->airbox_ground_culldown, r.after) << static_cast<int>(r.zone) << " " << r.main_game;
  }
}

// ---- wall level ----

TEST_F(loader, WallLevelByZonePartMissionsAndMission) {
  // With a table entry, the level is the entry times the share of missions finished, cut to a
  // whole number, plus 1. Zone 4 part 3 after two missions gives 6 * 0.68 = 4.08, cut to 4, so 5.
  struct row {
    int zone, part;
    float finished;
    bool main_game;
    // Matters only when the zone or part has no table entry. The level then goes up by one from
    // this value, 4 to 5, and stops at 8.
    int previous;
    int want;
  };
  const row rows[] = {
      {1, 1, 5, true, 0, 1},   // zone 1 part 1: always 1
      {1, 3, 3, true, 0, 3},   // 2 * 1.0, +1
      {2, 2, 1, true, 0, 1},   // 2 * 0.34 truncates to 0
      {4, 3, 2, true, 0, 5},   // 6 * 0.68 = 4.08
      {5, 3, 3, true, 0, 8},   // the top of the table
      {9, 3, 3, true, 0, 8},   // zone 5 and later share a column
      {3, 2, 3, false, 0, 3},  // the tutorial
      {0, 1, 3, true, 4, 5},   // no table entry: builds on the previous piece's level
      {0, 1, 3, true, 8, 8},   // ... but never past the eight wall slots
      {2, 4, 3, true, 8, 8},   // a part outside 1..3 likewise
  };
  for (const row& r : rows) {
    pl->current_zone = tovik::cod(r.zone);
    pl->current_zone_part = tovik::cod(r.part);
    lv->cur_finished_mission_count = r.finished;
    pl->help.main_game = r.main_game;
    lv->wall_hardness = r.previous;
    // wall_level is called directly, without building a piece, and takes the previous level from
    // wall_hardness, so that must be set first.
    EXPECT_EQ(road_loader::wall_level(*lv), r.want) << "zone " << r.zone << " part " << r.part;
  }
  eng::prefab race("race", [](eng::object& o) { o.add_component<mt04_race>(); });
  lv->current_mission = eng::instantiate(race, lv->_missions.try_get());
  lv->current_mission.get()->get_component<mt04_race>()->set_enabled(false);
  pl->current_zone = tovik::cod(2);
  pl->current_zone_part = tovik::cod(3);
  pl->help.main_game = true;
  // With no mission finished, the 4 below cannot come from the share of missions done.
  lv->cur_finished_mission_count = 0;
  EXPECT_EQ(road_loader::wall_level(*lv), 4) << "a race takes the full table value";
}

TEST_F(loader, WallsLaidPerPieceFollowTheLevel) {
  // Zone 5 part 3 after three missions: level 8, both wall calls.
  pl->current_zone = tovik::cod(5);
  pl->current_zone_part = tovik::cod(3);
  lv->cur_finished_mission_count = 3;
  build_fast(3);
  const int many = walls_on_road();
  EXPECT_GT(many, 8) << "three pieces at level 8";

  pl->current_zone = tovik::cod(1);
  pl->current_zone_part = tovik::cod(1);
  // Both calls are needed: the first empties the road and brings back fast mode, the second takes
  // the walls of the level 8 pieces off, so the count covers only the new ones.
  lv->clear_levels();
  po->clear_pool("");
  build_fast(3);
  // A limit and not an exact number: three pieces with one slot each can give three walls at most.
  EXPECT_LE(walls_on_road(), 3) << "level 1 visits one slot a piece";

  lv->clear_levels();
  po->clear_pool("");
  build_fast(3, content::road_pieces().turn_left);
  EXPECT_EQ(walls_on_road(), 0) << "a corner piece lays no walls";
  // Laid straight after the corner pieces without a reset, so the count of 0 covers both kinds.
  build_fast(2, content::road_pieces().open);
  EXPECT_EQ(walls_on_road(), 0);
}

// ---- level reset ----

TEST_F(loader, ResetRemovesWhatPlayMadeAndKeepsTheScene) {
  build_fast(3);
  ASSERT_TRUE(pl->Hero);
  // Held as refs because a ref turns false once its object is destroyed, where a plain pointer
  // would be left dangling.
  const eng::ref<eng::object> hero = pl->Hero;
  const eng::ref<eng::object> vehicle = pl->HeroBikeT;
  eng::ref<eng::object> stray = eng::scene::create_object("train_car");
  eng::ref<eng::object> child = eng::scene::create_object("left_behind", &lv->game_object());
  // Switched off before the snapshot, switched on in play: not the scene's own.
  eng::ref<eng::object> woke = sleeper;
  sleeper->set_active(true);
  lv->Load_List.push_back(content::road_pieces().plain);
  // A rival on the road and a heart the hero holds: the reset leaves no entry pointing at either.
  eng::ref<eng::object> rival = eng::scene::create_object("rival", scenery);
  // The rival hangs under scenery, which survives the reset, so it can only go because it is on
  // the riders' list.
  pl->bikers.push_back(player::_bikers{rival, true, 0});
  eng::object* heart = eng::scene::create_object("heart", &po->game_object());
  pl->hero_lifes.push_back(heart);

  lv->clear_levels();
  // One frame passes before the checks that the destroyed objects are gone.
  t.step();
  EXPECT_EQ(lv->ground_build_x, -15);
  EXPECT_TRUE(lv->way_list.empty());
  EXPECT_TRUE(lv->Load_List.empty());
  EXPECT_TRUE(pl->bikers.empty());
  EXPECT_FALSE(rival) << "every rider on the list goes, wherever it hangs";
  EXPECT_TRUE(pl->hero_lifes.empty());
  EXPECT_FALSE(heart->active_self()) << "a pooled heart is switched off, not destroyed";
  EXPECT_FALSE(hero);
  EXPECT_FALSE(vehicle);
  EXPECT_FALSE(stray);
  EXPECT_FALSE(child);
  EXPECT_TRUE(S::POOL) << "the scene's own objects stay";
  EXPECT_TRUE(eng::ref<eng::object>(scenery));
  EXPECT_FALSE(woke);

  // The hero comes back with the next piece, built at once.
  queue(content::road_pieces().plain);
  t.step();
  EXPECT_EQ(lv->ground_build_x, 0);
  EXPECT_TRUE(pl->Hero);
  ASSERT_EQ(pl->bikers.size(), 1u);
}

TEST_F(loader, TavernReturnRestartsFromTheCheckpointOnACleanRoad) {
  content::fill_mission_lists(*lv);
  // Zone 2 part 3 is running number 6: the zone look comes from entry 5 of the zone queue.
  lv->zone_queue.assign(15, levels::zones_types::forest);
  // Three parts to a zone: (2 - 1) * 3 + 3 = 6, which is index 5 counted from 0. The other entries
  // are forest, so river shows that the right one was read.
  lv->zone_queue[5] = levels::zones_types::river;
  build_fast(3);
  // Makes sure there are walls to clear, or the check for 0 after the return would prove nothing.
  ASSERT_GT(walls_on_road(), 0);
  const eng::ref<eng::object> old_mission = lv->current_mission;
  ASSERT_TRUE(old_mission);
  const eng::ref<eng::object> old_hero = pl->Hero;
  pl->checkpoint_zone = tovik::cod(2);
  pl->checkpoint_zone_part = tovik::cod(3);
  // Different from the checkpoint on purpose, so zone 2 part 3 afterwards must come from the
  // checkpoint.
  pl->current_zone = tovik::cod(4);
  pl->current_zone_part = tovik::cod(1);
  pl->current_score = tovik::cod(500);
  lv->cur_lvl_speed = 7;

  // The checks up to the next step see what the call does at once. The old mission and hero are
  // checked only after a frame has run.
  lv->goto_tavern();
  EXPECT_EQ(tovik::decod(pl->current_zone), 2);
  EXPECT_EQ(tovik::decod(pl->current_zone_part), 3);
  EXPECT_EQ(pl->current_score, tovik::cod(0));
  EXPECT_EQ(lv->cur_zone_type, levels::zones_types::river);
  EXPECT_EQ(lv->cur_zone_Ground_Mat, 3);
  EXPECT_FLOAT_EQ(lv->cur_lvl_speed, 5.5f);
  EXPECT_TRUE(lv->Load_List_fast);
  EXPECT_TRUE(lv->way_list.empty());
  EXPECT_EQ(walls_on_road(), 0) << "the pool is cleared";
  ASSERT_EQ(lv->missions_order.size(), 1u);
  EXPECT_TRUE(levels::kind_of<mt00_tavern>(lv->missions_order.front()));
  EXPECT_TRUE(levels::kind_of<mt00_tavern>(lv->current_mission));
  EXPECT_FALSE(lv->last_mission) << "the run before is forgotten";

  // The tavern's first frame resets the level and builds its start pieces at once, one a frame.
  t.step();
  EXPECT_FALSE(old_mission);
  EXPECT_FALSE(old_hero);
  EXPECT_EQ(lv->ground_build_x, 0);
  t.step(1);
  EXPECT_EQ(lv->ground_build_x, 15) << "two start pieces";
  EXPECT_TRUE(lv->Load_List_fast) << "every tavern piece is built in one frame";
  // Thirty frames are enough for two more pieces even at the slow pace, so a piece queued by
  // mistake would show.
  t.step(30);
  EXPECT_EQ(lv->ground_build_x, 15) << "and nothing more until the run starts";
  ASSERT_TRUE(pl->Hero);
  EXPECT_NE(pl->Hero, old_hero);
  ASSERT_EQ(pl->bikers.size(), 1u);
  EXPECT_EQ(lv->_missions.get()->transform.child_count(), 1) << "only the tavern remains";
}

TEST_F(loader, ANewHeroNeverTakesTheSteeringOfAnEntryWithoutARider) {
  build_fast(1);
  // The hero's own entry and a gone rival's, neither swept yet, both steered automatically.
  eng::object* rival = eng::scene::create_object("rival");
  pl->bikers.push_back(player::_bikers{rival, true, 0});
  // Written after the push because growing the list may move its entries.
  pl->bikers[0].AI = true;
  eng::destroy(rival);
  // Both entries stay in the list with refs that now read as empty, so matching on an empty ref
  // could pick up either one along with its AI flag.
  eng::destroy(pl->Hero.get());
  t.step();
  build_fast(1);
  ASSERT_TRUE(pl->Hero);
  // The new hero's entry is searched for by its object, since its place in the list is not fixed
  // while old entries may remain.
  const player::_bikers* hero = nullptr;
  for (const player::_bikers& e : pl->bikers)
    if (e.GO == pl->Hero) hero = &e;
  ASSERT_NE(hero, nullptr);
  EXPECT_FALSE(hero->AI) << "the player steers the new hero";
}

TEST_F(loader, FirstStartHeroWaitsAtTheIntro) {
  pl->help.main_start = false;
  queue(content::road_pieces().plain);
  t.step();
  ASSERT_TRUE(pl->HeroBikeT);
  // Before the first start the hero waits at x = -10, on the first piece, instead of at 1, -2 as
  // in a normal start.
  const eng::vec3 at = pl->HeroBikeT.get()->transform.position();
  EXPECT_NEAR(at.x, -10, 1e-4f);
  EXPECT_NEAR(at.z, 0, 1e-4f);
}

TEST_F(loader, PieceWithoutDescriptorIsLoggedAndBuiltPlain) {
  eng::prefab bare("bare", [](eng::object&) {});
  // Has to exist before the step, so that it catches the message logged while the piece is built.
  eng::log_capture logs;
  queue(&bare);
  t.step();
  // The piece still counts in full: the road grows by 15 and gets its fifteen way points, so the
  // next piece joins without a gap.
  EXPECT_EQ(lv->ground_build_x, 0);
  EXPECT_EQ(lv->way_list.size(), 15u);
  EXPECT_TRUE(logs.contains("carries no descriptor"));
}

}  // namespace
}  // namespace game
