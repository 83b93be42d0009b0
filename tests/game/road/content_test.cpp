// The shipped mission lists and pool content fit the roles the director and the pool rely on.
#include <gtest/gtest.h>

#include "content/templates/missions/mission_templates.h"
#include "content/templates/road/pool_objects.h"
#include "engine/scene/scene.h"
#include "engine/test/test_runner.h"
#include "game/combat/coin.h"
#include "game/core/S.h"
#include "game/missions/mt00_tavern.h"
#include "game/missions/mt04_race.h"
#include "game/missions/mt05_train.h"
#include "game/missions/mt06_bonus.h"
#include "game/missions/mt07_lava.h"
#include "game/missions/mt08_duel.h"
#include "game/missions/mt09_general_skeleton.h"
#include "game/missions/mt10_flight.h"
#include "game/missions/mt_turn.h"
#include "game/road/levels.h"
#include "game/road/pool.h"

namespace game {
namespace {

// The lists are read with `at()`, so a list that is too short throws and fails the test instead of
// reading past its end.
TEST(Content, MissionListsFillEveryRole) {
  eng::test_runner t;
  levels* lv = nullptr;
  t.build([&] { lv = eng::scene::create_object("levels")->add_component<levels>(); });
  content::fill_mission_lists(*lv);
  EXPECT_TRUE(levels::kind_of<mt00_tavern>(lv->all_missions.at(0)));
  EXPECT_TRUE(levels::kind_of<mt04_race>(lv->all_missions.at(4)));
  EXPECT_TRUE(levels::kind_of<mt_turn>(lv->turn_missions.at(0)));
  // Order matters in this list as well as kind: entry 0 turns by +90 and entry 1 by -90. A draw of
  // 0 or 1 for a connector therefore picks the direction, so swapping the two would steer the road
  // the wrong way.
  EXPECT_EQ(levels::kind_of<mt_turn>(lv->turn_missions.at(0))->turn_angle, 90);
  EXPECT_EQ(levels::kind_of<mt_turn>(lv->turn_missions.at(1))->turn_angle, -90);
  EXPECT_TRUE(levels::kind_of<mt06_bonus>(lv->basic_missions.at(3)));
  EXPECT_TRUE(levels::kind_of<mt07_lava>(lv->bosses_missions.at(0)));
  EXPECT_TRUE(levels::kind_of<mt05_train>(lv->bosses_missions.at(1)));
  EXPECT_TRUE(levels::kind_of<mt09_general_skeleton>(lv->bosses_missions.at(2)));
  EXPECT_TRUE(levels::kind_of<mt10_flight>(lv->bosses_missions.at(3)));
  EXPECT_TRUE(levels::kind_of<mt08_duel>(lv->bosses_missions.at(4)));
  EXPECT_EQ(lv->zone_queue.size(), 15u);
}

TEST(Content, PoolObjectsAreSizedForTheRingsAndClearAway) {
  eng::test_runner t;
  pool* p = nullptr;
  t.build([&] {
    p = eng::scene::create_object("pool")->add_component<pool>();
    content::build_pool_objects(*p);
  });
  EXPECT_GE(p->_Coin.size(), 15u);
  EXPECT_EQ(p->gr_turn.size(), 2u);
  EXPECT_EQ(p->_airbox_bonus.size(), 3u);
  EXPECT_GE(p->border_decals.size(), 4u);
  for (const auto& b : p->airbox.all()) EXPECT_TRUE(b);
  t.step();  // names the walls and clears
  for (const auto& w : p->walls) {
    EXPECT_EQ(w.try_get()->name, "wall");
    EXPECT_EQ(w.try_get()->transform.position(), pool::park_road);
  }
  // A coin takes its gold look from the run director's presence (a scene without one keeps the old look).
  levels* lv = nullptr;
  // The director is switched off because its presence in the registry is what counts here, and its
  // own frame work would need a whole world around it.
  t.build([&] {
    lv = eng::scene::create_object("levels")->add_component<levels>();
    lv->set_enabled(false);
  });
  // The registry entry is set just around the call, because the coin's look is chosen while it is
  // being placed. Clearing it afterwards keeps a pointer to this test's object from reaching later
  // tests.
  S::LVLS = lv;
  p->add_coin(eng::vec3(4, 0.5f, 0), true);
  S::LVLS = nullptr;
  // The first coin placed lands in slot 1, not slot 0, so an extra `add_coin` call before this
  // point would move the coin these checks look at.
  EXPECT_TRUE(p->_Coin[1].try_get()->game_object().active_self());
  EXPECT_FLOAT_EQ(p->_Coin[1].try_get()->game_object().transform.local_scale().x, 1.25f);
  p->clear_pool("");
  EXPECT_FALSE(p->_Coin[1].try_get()->game_object().active_self());
}

}  // namespace
}  // namespace game
