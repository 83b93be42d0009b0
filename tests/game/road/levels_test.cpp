// The run director's mission queue, with scripted random draws: how a zone part is laid out, the
// special starts, the camera connectors, the bonus swap, and what each switch sets for the road.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "engine/settings/settings.h"
#include "engine/test/test_runner.h"
#include "game/core/S.h"
#include "game/core/_save_load.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/missions/mt00_tavern.h"
#include "game/missions/mt01_route.h"
#include "game/missions/mt02_save_the_fugitives.h"
#include "game/missions/mt03_trick.h"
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
#include "game/vehicles/my_camera.h"

namespace game {
namespace {

template <class T>
eng::prefab make(const char* name) {
  return eng::prefab(name, [](eng::object& r) { r.add_component<T>(); });
}

// Test mission templates: one per role, each carrying its kind's component.
struct templates {
  eng::prefab tavern = make<mt00_tavern>("tavern");
  eng::prefab route = make<mt01_route>("route");
  eng::prefab fugitive = make<mt02_save_the_fugitives>("fugitive");
  eng::prefab trick = make<mt03_trick>("trick");
  eng::prefab race = make<mt04_race>("race");
  eng::prefab train = make<mt05_train>("train");
  eng::prefab bonus = make<mt06_bonus>("bonus");
  eng::prefab lava = make<mt07_lava>("lava");
  eng::prefab duel = make<mt08_duel>("duel");
  eng::prefab general = make<mt09_general_skeleton>("general");
  eng::prefab flight = make<mt10_flight>("flight");
  eng::prefab turn_plus = make<mt_turn>("turn+90");
  eng::prefab turn_minus = make<mt_turn>("turn-90");
  eng::prefab closing2 = make<mt08_duel>("closing2");
};

// A director, a player, a pool and a camera rig, published in the registry as the main scene does.
class director : public ::testing::Test {
 protected:
  eng::test_runner t;
  templates tp;
  levels* lv = nullptr;
  player* pl = nullptr;
  pool* po = nullptr;
  my_camera* cam = nullptr;
  eng::object* long_boost = nullptr;

  void SetUp() override {
    t.build([&] {
      eng::object* o = eng::scene::create_object("levels");
      lv = o->add_component<levels>();
      lv->_missions = eng::scene::create_object("_missions");
      lv->all_missions = {&tp.tavern, &tp.route, &tp.route, &tp.route, &tp.race};
      lv->turn_missions = {&tp.turn_plus, &tp.turn_minus};
      lv->basic_missions = {&tp.route, &tp.fugitive, &tp.trick, &tp.bonus};
      lv->bosses_missions = {&tp.lava, &tp.train, &tp.general, &tp.flight, &tp.closing2};
      pl = eng::scene::create_object("player")->add_component<player>();
      eng::object* p = eng::scene::create_object("pool");
      po = p->add_component<pool>();
      long_boost = eng::scene::create_object("long_boost", p);
      long_boost->set_active(false);
      po->long_boost = long_boost;
      eng::object* root = eng::scene::create_object("cam_root");
      cam = root->add_component<my_camera>();
      eng::scene::create_object("save_load")->add_component<_save_load>();
    });
    for (eng::object* r : eng::scene::root_objects()) lv->start_hierarchy_list.push_back(r);
    S::LVLS = lv;
    S::PL = pl;
    S::POOL = po;
    S::cam_root_s = cam;
    S::SL = eng::scene::find("save_load")->get_component<_save_load>();
    pl->help.main_game = true;
    pl->current_zone = tovik::cod(1);
    pl->current_zone_part = tovik::cod(1);
    eng::random::clear_queue();
  }
  void TearDown() override {
    eng::random::clear_queue();
    S::LVLS = nullptr;
    S::PL = nullptr;
    S::POOL = nullptr;
    S::cam_root_s = nullptr;
    S::SL = nullptr;
  }

  // Makes `running` the running mission with its template at the head of the queue, then the rest.
  void running(eng::prefab& tpl, std::vector<const eng::prefab*> rest = {}) {
    lv->current_mission = eng::instantiate(tpl, lv->_missions.try_get());
    lv->missions_order = {&tpl};
    lv->missions_order.insert(lv->missions_order.end(), rest.begin(), rest.end());
  }
  static void draws(std::initializer_list<int> v) {
    for (int i : v) eng::random::queue_int(i);
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const eng::prefab* p : lv->missions_order) out.push_back(p->name());
    return out;
  }
  using names_t = std::vector<std::string>;
};

TEST_F(director, MainGameZonePartFromTheTavern) {
  running(tp.tavern);
  // border, set_special, pair 1 (b1 b0), pair 2 (b0 b1), slot 2, mid connector index 1, speed b, width.
  draws({0, 3, 1, 0, 2, 1, 0, 2});
  lv->next_mission(false);
  EXPECT_EQ(names(),
            (names_t{"fugitive", "route", "lava", "turn-90", "trick", "fugitive", "train", "flight"}));
  EXPECT_EQ(eng::random::refused_count(), 0);
  EXPECT_EQ(lv->special_per_zone, 3);
  EXPECT_TRUE(levels::kind_of<mt02_save_the_fugitives>(lv->current_mission));
  EXPECT_FALSE(lv->last_mission.try_get()->active_self()) << "the tavern is kept, switched off";
  // Coming from the tavern: no zone-part advance, no "minus".
  EXPECT_EQ(tovik::decod(pl->current_zone_part), 1);
  EXPECT_EQ(lv->shield_per_zone, 2);
  // The fugitive mission wants 7: the long strip is placed at the build end.
  EXPECT_TRUE(long_boost->active_self());
  EXPECT_FLOAT_EQ(long_boost->transform.position().x, lv->ground_build_x);
  EXPECT_EQ(lv->missions_order_count(), 7);
}

TEST_F(director, PartAdvanceQueuesConnectorFirstAndStoresCheckpoint) {
  struct row {
    int part;
    int zone_after, part_after;
    const char* closing;
  };
  for (const row& r : {row{1, 1, 2, "closing2"}, row{2, 1, 3, "general"}, row{3, 2, 1, "train"}}) {
    pl->current_zone = tovik::cod(1);
    pl->current_zone_part = tovik::cod(r.part);
    running(tp.flight);
    // border, part-end connector 0, set_special, pairs 0 0, slot 0, mid connector 0.
    draws({0, 0, 2, 0, 0, 0, 0});
    lv->next_mission(false);
    EXPECT_EQ(tovik::decod(pl->current_zone), r.zone_after);
    EXPECT_EQ(tovik::decod(pl->current_zone_part), r.part_after);
    EXPECT_EQ(pl->checkpoint_zone_part, pl->current_zone_part);
    EXPECT_EQ(eng::settings::get_int("checkpoint_zone_part"), pl->current_zone_part) << r.part;
    EXPECT_EQ(names(), (names_t{"turn+90", "trick", "fugitive", "lava", "turn+90", "route", "fugitive",
                                r.closing, "flight"}))
        << r.part;
  }
}

TEST_F(director, SpecialStarts) {
  // Before the main tutorial: the first-run queue, speed 5.5 everywhere, no bonus counting.
  pl->help.main_game = false;
  lv->bonus_miss_queue = 5;
  running(tp.tavern);
  lv->next_mission(false);
  EXPECT_EQ(names(), (names_t{"route", "lava", "general", "flight"}));
  EXPECT_EQ(lv->bonus_miss_queue, 5);
  EXPECT_FALSE(long_boost->active_self()) << "5.5 wanted, 5.5 in force";

  pl->help.main_game = true;
  lv->start_from_race = true;
  running(tp.tavern);
  lv->next_mission(false);
  EXPECT_EQ(names(), (names_t{"race"}));

  lv->start_from_race = false;
  lv->start_from_flight = true;
  running(tp.tavern);
  lv->next_mission(false);
  EXPECT_EQ(names(), (names_t{"flight"}));
  // After the flight the queue runs dry and the zone part advances.
  lv->start_from_flight = false;
  lv->next_mission(false);
  EXPECT_EQ(tovik::decod(pl->current_zone_part), 2);

  pl->current_zone_part = tovik::cod(1);
  lv->start_from_middle = true;
  lv->bonus_miss_queue = 0;
  running(tp.tavern);
  draws({0, 3, 0, 0, 3});
  lv->next_mission(false);
  EXPECT_EQ(names(), (names_t{"route", "trick", "train", "flight"}));
}

TEST_F(director, CameraConnectorsForTheHead) {
  struct row {
    eng::prefab* head;
    float heading;
    int drawn;  // -1: no draw is made
    names_t connectors;
  };
  const std::vector<row> rows = {
      {&tp.general, 0, 1, {"turn-90", "turn-90"}},
      {&tp.general, 90, -1, {"turn+90"}},
      {&tp.general, 270, -1, {"turn-90"}},
      {&tp.general, 180, -1, {}},
      {&tp.flight, 180, 0, {"turn+90", "turn+90"}},
      {&tp.flight, 90, -1, {"turn-90"}},
      {&tp.flight, 270, -1, {"turn+90"}},
      {&tp.flight, 0, -1, {}},
      {&tp.train, 0, 1, {"turn-90"}},
      {&tp.train, 180, 0, {"turn+90"}},
      {&tp.train, 90, -1, {}},
      {&tp.train, 270, -1, {}},
  };
  for (const row& r : rows) {
    cam->camera_ang = r.heading;
    running(tp.route, {r.head});
    draws({0});
    if (r.drawn >= 0) draws({r.drawn});
    lv->next_mission(false);
    names_t want = r.connectors;
    want.push_back(r.head->name());
    EXPECT_EQ(names(), want) << r.head->name() << " at " << r.heading;
    EXPECT_EQ(eng::random::refused_count(), 0);
    eng::random::clear_queue();
  }
  // A connector that ends adds none, even when the heading is wrong.
  cam->camera_ang = 0;
  running(tp.turn_plus, {&tp.general});
  lv->next_mission(false);
  EXPECT_EQ(names(), (names_t{"general"}));
}

TEST_F(director, BonusSwapCountsAndStores) {
  lv->bonus_miss_queue = 0;
  running(tp.route, {&tp.route, &tp.fugitive, &tp.trick, &tp.route, &tp.trick, &tp.fugitive, &tp.lava});
  for (int i = 1; i <= 5; ++i) {
    lv->next_mission(false);
    EXPECT_EQ(lv->bonus_miss_queue, i);
    EXPECT_EQ(eng::settings::get_int("bonus_miss_queue"), i);
  }
  lv->next_mission(false);
  EXPECT_EQ(names().front(), "bonus");
  EXPECT_TRUE(levels::kind_of<mt06_bonus>(lv->current_mission));
  EXPECT_EQ(lv->bonus_miss_queue, 0);
  EXPECT_EQ(eng::settings::get_int("bonus_miss_queue"), 0);
  // Other kinds leave the counter alone.
  lv->next_mission(false);
  EXPECT_EQ(names().front(), "lava");
  EXPECT_EQ(lv->bonus_miss_queue, 0);
  // In the first run (the tutorial) no mission counts, and the sixth is never swapped.
  pl->help.main_game = false;
  lv->bonus_miss_queue = 5;
  running(tp.lava, {&tp.route, &tp.route});
  lv->next_mission(false);
  EXPECT_EQ(names().front(), "route");
  EXPECT_EQ(lv->bonus_miss_queue, 5);
}

TEST_F(director, RoadWidthSpeedAndMeteorsPerSwitch) {
  // A connector starting on a 3-wide road widens it at once, with nothing pending.
  lv->water_border_new = 3;
  lv->last_wb_set = 2;
  running(tp.route, {&tp.turn_plus, &tp.route});
  lv->next_mission(false);
  EXPECT_FLOAT_EQ(lv->water_border_new, 4.5f);
  EXPECT_FLOAT_EQ(lv->set_water_border, 0);

  // The duel pends 6 unless 6 is already the target; the bonus 4.5 or 6 by its draw.
  lv->water_border_new = 4.5f;
  running(tp.route, {&tp.duel, &tp.route});
  lv->next_mission(false);
  EXPECT_FLOAT_EQ(lv->set_water_border, 6);
  EXPECT_EQ(lv->last_wb_set, 2);
  running(tp.route, {&tp.bonus, &tp.route});
  draws({0, 0, 0});  // border, speed b, bonus width
  lv->next_mission(false);
  EXPECT_FLOAT_EQ(lv->set_water_border, 0) << "4.5 pending equals the target";

  // Meteors: none in zones 1 and 2; zone 4 reaches 0.9 on the last entry and 0.2 with eight queued.
  pl->current_zone = tovik::cod(2);
  running(tp.route, {&tp.route});
  lv->next_mission(false);
  EXPECT_FLOAT_EQ(lv->meteor_global, 0);
  pl->current_zone = tovik::cod(4);
  running(tp.route, {&tp.route});
  lv->next_mission(false);
  EXPECT_FLOAT_EQ(lv->meteor_global, 0.9f);
  running(tp.route, std::vector<const eng::prefab*>(8, &tp.lava));
  lv->next_mission(false);
  EXPECT_NEAR(lv->meteor_global, 0.2f, 1e-6f);
  pl->current_zone = tovik::cod(3);
  running(tp.route, {&tp.route});
  lv->next_mission(false);
  EXPECT_NEAR(lv->meteor_global, 0.45f, 1e-6f);
}

TEST_F(director, MissionLifetimeAndSupplyCounters) {
  running(tp.route, {&tp.trick, &tp.lava});
  eng::object* first = lv->current_mission.try_get();
  lv->next_mission(false);
  EXPECT_EQ(lv->last_mission.try_get(), first);
  EXPECT_EQ(lv->shield_per_zone, 1) << "\"minus\" after a mission that is not a connector";
  lv->next_mission(false);
  EXPECT_TRUE(first->destroy_marked()) << "the first mission goes at the second switch";
  EXPECT_TRUE(levels::kind_of<mt03_trick>(lv->last_mission));
  EXPECT_TRUE(levels::kind_of<mt07_lava>(lv->current_mission));

  lv->next_mission(true);
  EXPECT_FALSE(lv->last_mission) << "a clearing switch forgets both";
  EXPECT_EQ(lv->ground_build_x, -15);

  lv->airbox("reset");
  EXPECT_GE(lv->life_per_zone, 5);
  EXPECT_LE(lv->life_per_zone, 6);
  const int before = lv->life_per_zone;
  lv->airbox("no such command");
  EXPECT_EQ(lv->life_per_zone, before);
}

TEST_F(director, ShortTemplateListsAreLoggedAndSkipped) {
  lv->bosses_missions = {&tp.lava};  // the closing boss and the last mission are missing
  lv->turn_missions = {};
  running(tp.tavern);
  lv->next_mission(false);
  EXPECT_EQ(lv->missions_order_count(), 5) << "four basics and the mid boss";
  EXPECT_TRUE(lv->current_mission);
}

}  // namespace
}  // namespace game
