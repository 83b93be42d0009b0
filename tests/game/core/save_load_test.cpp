// The stored settings: a first launch completes the store, later launches load it group by group, and
// the special rules of single loads and saves.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <climits>

#include "core_fixture.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/settings/settings.h"
#include "game/core/localization.h"
#include "game/core/tovik.h"
#include "game/road/levels.h"
#include "game/ui/NUI_menu.h"
#include "game/ui/zone_progressor.h"

namespace {

using eng::settings;
using game::tovik;

const game::player::_skin* rider(const game::player& pl, const std::string& name) {
  for (const auto& s : pl.skins_SHOP)
    if (s.GO && s.GO->name() == name) return &s;
  return nullptr;
}

TEST(SaveLoad, FirstLaunchWritesEveryKeyFromTheScene) {
  core_test::main_scene m;
  ASSERT_FALSE(settings::has_key("first_start_ignor_load"));
  m.start();
  for (const std::string& k : core_test::every_key) EXPECT_TRUE(settings::has_key(k)) << k;
  EXPECT_FALSE(settings::has_key(game::_save_load::rate_key())) << "not rated yet";

  EXPECT_EQ(settings::get_int("first_start_ignor_load"), 1);
  EXPECT_TRUE(m.pl().help.first_start_ignor_load);
  // Counters are stored coded, exactly as held.
  EXPECT_EQ(settings::get_int("score_lvl"), tovik::cod(1));
  EXPECT_EQ(settings::get_int("crown_count"), tovik::cod(0));
  EXPECT_EQ(settings::get_int("checkpoint_zone"), tovik::cod(1));
  EXPECT_EQ(settings::get_int("max_score"), m.pl().max_score);
  EXPECT_EQ(settings::get_int("start_from_race_npc"), 0);
  EXPECT_EQ(settings::get_string("current_skin"), "skin_rookie");
  EXPECT_EQ(settings::get_int("skin_rookie"), 1);
  EXPECT_EQ(settings::get_int("skin_scout"), 0);
  EXPECT_EQ(settings::get_int("enable_sound"), 1);
}

// What an earlier session left: every group holds something other than the scene's values.
void store_a_played_game() {
  settings::set_int("first_start_ignor_load", 1);
  settings::set_int("max_score", tovik::cod(512));
  settings::set_int("main_game", 1);
  settings::set_int("wof", 3);  // any positive number is true
  settings::set_int("skin_rookie", 1);
  settings::set_int("skin_scout", 1);
  settings::set_string("current_skin", "skin_scout");
  settings::set_int("cur_language", 1);
  settings::set_int("enable_sound", 0);
  settings::set_int("enable_music", 1);
  settings::set_int("full_resolution", 0);
  settings::set_int("start_from_race", 1);
  settings::set_int("start_from_flight", 1);
  settings::set_int("checkpoint_zone", tovik::cod(2));
  settings::set_int("checkpoint_zone_part", tovik::cod(3));
  settings::set_int("bonus_miss_queue", 4);
  settings::set_int("score_lvl", tovik::cod(3));
  settings::set_int("total_score", tovik::cod(1234));
  settings::set_int("crown_count", tovik::cod(2));
  settings::set_int("03upd_lifeX2", 1);
  settings::set_int("rate_later", 1);
  settings::set_int("rate_wait", 2);
  settings::set_int("start_from_race_npc", 2);
}

TEST(SaveLoad, SecondLaunchLoadsEveryGroupBeforeAnythingElse) {
  core_test::main_scene m;
  store_a_played_game();
  m.start();
  const game::player& pl = m.pl();
  EXPECT_EQ(pl.max_score, tovik::cod(512));
  EXPECT_TRUE(pl.help.main_game);
  EXPECT_TRUE(pl.help.wof);
  EXPECT_FALSE(pl.help.mt01_first);
  EXPECT_TRUE(rider(pl, "skin_scout")->status);
  ASSERT_NE(pl.current_skin, nullptr);
  EXPECT_EQ(pl.current_skin->name(), "skin_scout");
  EXPECT_EQ(game::S::LOC->selected_lang, 1);
  EXPECT_FALSE(pl.enable_sound);
  EXPECT_TRUE(pl.enable_music);
  EXPECT_FALSE(pl.full_resolution);
  EXPECT_EQ(pl.checkpoint_zone, tovik::cod(2));
  EXPECT_EQ(pl.checkpoint_zone_part, tovik::cod(3));
  EXPECT_EQ(pl.score_lvl, tovik::cod(3));
  EXPECT_EQ(pl.total_score, tovik::cod(1234));
  EXPECT_EQ(pl.crown_count, tovik::cod(2));
  EXPECT_TRUE(pl.crown_UPG[2].status);
  EXPECT_FALSE(pl.crown_UPG[0].status);
  EXPECT_TRUE(pl.rate.later);
  EXPECT_EQ(pl.rate.rate_wait, 2);
  EXPECT_EQ(m.lv().start_from_race_npc, 2);
  EXPECT_EQ(m.lv().bonus_miss_queue, 4);
  // Loading writes nothing: a key the old session never wrote is still absent.
  EXPECT_FALSE(settings::has_key("mt01_first"));
  EXPECT_EQ(settings::get_int("enable_sound"), 0);
}

// A component of the main scene that reads settings in its own first step, as the player's settings step
// and the menus do: it must see the stored values, not the scene's.
class settings_reader : public eng::component {
 public:
  bool sound_at_start = true;
  int crowns_at_start = -1;
  void start() override {
    sound_at_start = game::S::PL->enable_sound;
    crowns_at_start = tovik::decod(game::S::PL->crown_count);
  }
};

TEST(SaveLoad, TheLoadRunsBeforeEveryOtherFirstStep) {
  core_test::main_scene m;
  store_a_played_game();
  settings_reader* reader = nullptr;
  m.runner.build([&] {
    // Made before the scene's own objects: creation order alone would run it first.
    reader = eng::scene::create_object("reader")->add_component<settings_reader>();
    content::build_main_game_scene();
  });
  m.runner.step(1);
  EXPECT_FALSE(reader->sound_at_start);
  EXPECT_EQ(reader->crowns_at_start, 2);
}

TEST(SaveLoad, RateWaitIsClampedBelowItsThreshold) {
  struct row {
    int stored;  // -1: no key
    int wait_max;
    int in_memory;
    int want;
  };
  const row rows[] = {
      {20, 15, 0, 13},
      {20, 2, 0, 0},
      {1, 15, 0, 1},
      {13, 15, 0, 13},
      {-1, 15, 7, 7},
      {-1, 5, 9, 3},
      // A threshold below 2 would leave a negative count; none is the floor.
      {20, 1, 0, 0},
      {5, 0, 0, 0},
      // Stored numbers at the int limits: no overflow on the way to the cap.
      {INT_MAX, 15, 0, 13},
      {INT_MAX - 1, 15, 0, 13},
      {INT_MIN, 15, 0, 0},
      {INT_MAX, INT_MIN, 0, 0},
  };
  for (const row& r : rows) {
    core_test::main_scene m;
    m.start();
    settings::delete_key("rate_wait");
    if (r.stored != -1) settings::set_int("rate_wait", r.stored);
    m.pl().rate.rate_wait_max = r.wait_max;
    m.pl().rate.rate_wait = r.in_memory;
    m.sl().load_rate();
    EXPECT_EQ(m.pl().rate.rate_wait, r.want) << "stored " << r.stored << ", max " << r.wait_max;
  }
}

TEST(SaveLoad, AnUnreadableSaveMarkerStillLoadsThePlayedGame) {
  // The marker's presence is what says a save exists; a value the store cannot read (a real, a null, a blob
  // from a hand edit or another tool) must not make a played game look like a first launch, which would
  // overwrite every key with the scene's values.
  for (const char* bad : {"1.5", "NULL", "x'01'", "'yes'", "4294967296"}) {
    SCOPED_TRACE(bad);
    core_test::main_scene m;
    const std::string path = m.runner.data_dir() + "/settings.db";
    ASSERT_TRUE(settings::open_file(path));
    store_a_played_game();
    settings::close();
    {
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
      const std::string sql =
          std::string("UPDATE settings SET value = ") + bad + " WHERE key = 'first_start_ignor_load'";
      EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
      sqlite3_close(db);
    }
    settings::open_file(path);
    m.start();
    EXPECT_EQ(m.pl().max_score, tovik::cod(512));
    EXPECT_EQ(m.pl().crown_count, tovik::cod(2));
    EXPECT_EQ(settings::get_int("max_score"), tovik::cod(512));
    EXPECT_EQ(settings::get_string("current_skin"), "skin_scout");
    EXPECT_FALSE(settings::has_key("mt01_first")) << "no first-launch save";
    settings::close();
  }
}

TEST(SaveLoad, StoredNumbersAtTheIntLimitsLoadAndPlayOn) {
  // Every key of a save set to each end of int: the load keeps counts the game goes on adding to within
  // range, and a ride on that save runs on.
  for (int extreme : {INT_MAX, INT_MIN}) {
    for (const std::string& key : core_test::every_key) {
      SCOPED_TRACE(key + " = " + std::to_string(extreme));
      core_test::main_scene m;
      store_a_played_game();
      settings::set_int(key, extreme);
      m.start();
      EXPECT_GE(m.lv().bonus_miss_queue, 0);
      EXPECT_LE(m.lv().bonus_miss_queue, 6);
      EXPECT_LE(m.pl().rate.rate_wait, std::max(0, m.pl().rate.rate_wait_max - 2));
      EXPECT_GE(m.pl().rate.rate_wait, 0);
      m.runner.step(30);
      // The places that do sums with stored counters: a sanitizer build sees any overflow here.
      m.pl().check_new_skins_enable();
      if (game::zone_progressor* zp = game::S::ZP.try_get()) zp->set_zp();
      (void)game::tovik::get_zone_N();
    }
  }
}

TEST(SaveLoad, RatedCountsOnlyForThisVersion) {
  core_test::main_scene m;
  m.start();
  eng::log_capture logs;
  settings::set_int("rate_0.0.1", 0);  // rated an older version
  m.sl().load_rate();
  EXPECT_FALSE(m.pl().rate.rated);

  m.pl().rate.rated = true;
  m.sl().save_rate();
  const std::string key = "rate_" + eng::application::version();
  ASSERT_TRUE(settings::has_key(key));
  EXPECT_EQ(settings::get_int(key), game::S::LOC->selected_lang);
  m.pl().rate.rated = false;
  m.sl().load_rate();
  EXPECT_TRUE(m.pl().rate.rated);
  EXPECT_TRUE(logs.contains("V " + eng::application::version() + " rated"));
}

TEST(SaveLoad, CodedCountersRoundTripUnchanged) {
  core_test::main_scene m;
  m.start();
  game::player& pl = m.pl();
  pl.max_score = tovik::cod(9001);
  pl.score_lvl = tovik::cod(7);
  pl.total_score = tovik::cod(-3);  // a broken value comes back as it went
  pl.crown_count = tovik::cod(5);
  pl.checkpoint_zone = tovik::cod(4);
  pl.checkpoint_zone_part = tovik::cod(2);
  m.sl().save_all();
  EXPECT_EQ(settings::get_int("max_score"), pl.max_score);
  EXPECT_EQ(settings::get_int("total_score"), pl.total_score);

  struct counters {
    int max_score, score_lvl, total_score, crown_count, checkpoint_zone, checkpoint_zone_part;
  };
  const counters before{pl.max_score,   pl.score_lvl,       pl.total_score,
                        pl.crown_count, pl.checkpoint_zone, pl.checkpoint_zone_part};
  pl.max_score = pl.score_lvl = pl.total_score = pl.crown_count = 0;
  pl.checkpoint_zone = pl.checkpoint_zone_part = 0;
  m.sl().load_all();
  EXPECT_EQ(pl.max_score, before.max_score);
  EXPECT_EQ(pl.score_lvl, before.score_lvl);
  EXPECT_EQ(pl.total_score, before.total_score);
  EXPECT_EQ(pl.crown_count, before.crown_count);
  EXPECT_EQ(pl.checkpoint_zone, before.checkpoint_zone);
  EXPECT_EQ(pl.checkpoint_zone_part, before.checkpoint_zone_part);
  EXPECT_EQ(tovik::decod(pl.max_score), 9001);
}

// Mended: an absent coded counter used to load as the plain 0, which decodes to minus the offset, so a
// store from before a counter existed (or a hand-edited one) showed negative crowns and stored them so.
// Such a counter now keeps its value; a present one still loads exactly.
TEST(SaveLoad, ACodedCounterMissingOrNoNumberKeepsItsValue) {
  core_test::main_scene m;
  m.start();
  game::player& pl = m.pl();
  pl.crown_count = tovik::cod(3);
  pl.total_score = tovik::cod(1200);
  pl.max_score = tovik::cod(400);
  pl.score_lvl = tovik::cod(2);
  m.sl().save_all();
  settings::delete_key("crown_count");
  settings::set_string("total_score", "lots");
  settings::delete_key("checkpoint_zone_part");
  settings::set_int("max_score", tovik::cod(450));
  eng::log_capture logs;
  pl.checkpoint_zone_part = tovik::cod(2);
  m.sl().load_all();
  EXPECT_EQ(tovik::decod(pl.crown_count), 3) << "absent: kept, not -7";
  EXPECT_EQ(tovik::decod(pl.total_score), 1200) << "not a number: kept";
  EXPECT_EQ(tovik::decod(pl.checkpoint_zone_part), 2);
  EXPECT_EQ(tovik::decod(pl.max_score), 450) << "a stored counter still loads";
  EXPECT_EQ(tovik::decod(pl.score_lvl), 2);
  EXPECT_TRUE(logs.contains("\"crown_count\" not stored"));
  EXPECT_TRUE(logs.contains("\"total_score\" is no number"));
  // The next save writes the kept values back as numbers.
  m.sl().save_crowns_upgrades();
  m.sl().save_score_lvl();
  EXPECT_EQ(settings::get_int("crown_count"), tovik::cod(3));
  EXPECT_EQ(settings::get_int("total_score"), tovik::cod(1200));
}

TEST(SaveLoad, RiderWithoutAKeyKeepsItsSceneOwnership) {
  core_test::main_scene m;
  settings::set_int("first_start_ignor_load", 1);
  settings::set_int("skin_scout", 1);
  settings::set_int("skin_knight", 0);
  settings::set_string("current_skin", "skin_nobody");
  m.build();
  // Scene values before the first frame: the knight owned, the samurai owned.
  game::player& pl = m.pl();
  for (auto& s : pl.skins_SHOP)
    if (s.GO->name() == "skin_knight" || s.GO->name() == "skin_samurai") s.status = true;
  m.runner.step(1);
  EXPECT_TRUE(rider(pl, "skin_rookie")->status) << "no key: the scene's ownership stays";
  EXPECT_TRUE(rider(pl, "skin_samurai")->status) << "no key: the scene's ownership stays";
  EXPECT_FALSE(rider(pl, "skin_viking")->status);
  EXPECT_TRUE(rider(pl, "skin_scout")->status);
  EXPECT_FALSE(rider(pl, "skin_knight")->status) << "a stored flag wins";
  ASSERT_NE(pl.current_skin, nullptr);
  EXPECT_EQ(pl.current_skin->name(), "skin_rookie") << "a name of no rider leaves the current one";
}

TEST(SaveLoad, AStoreOwningNoRiderIsMendedAndStored) {
  core_test::main_scene m;
  settings::set_int("first_start_ignor_load", 1);
  for (const char* k : {"skin_rookie", "skin_scout", "skin_viking", "skin_pirate", "skin_knight",
                        "skin_samurai", "skin_skeleton"})
    settings::set_int(k, 0);
  eng::log_capture logs;
  m.start();
  EXPECT_TRUE(m.pl().skins_SHOP.front().status);
  EXPECT_EQ(settings::get_int("skin_rookie"), 1);
  EXPECT_EQ(m.pl().get_cur_heroism_score(), 0);
  EXPECT_TRUE(logs.contains("no shop rider owned"));
}

TEST(SaveLoad, SetsKeepWhatIsNotStoredOrUnknown) {
  core_test::main_scene m;
  m.start();
  game::player& pl = m.pl();
  settings::delete_key("full_resolution");
  pl.full_resolution = false;
  settings::set_int("cur_language", 42);
  game::S::LOC->selected_lang = 1;
  eng::log_capture logs;
  m.sl().load_sets();
  EXPECT_FALSE(pl.full_resolution) << "absent: memory untouched";
  EXPECT_EQ(game::S::LOC->selected_lang, 1) << "an unknown language keeps the current one";
  EXPECT_TRUE(logs.contains("stored language 42"));
}

TEST(SaveLoad, CurrentRiderOutsideTheShopKeepsTheStoredName) {
  core_test::main_scene m;
  m.start();
  static const eng::prefab stranger("skin_stranger", [](eng::object&) {});
  m.pl().current_skin = &stranger;
  m.sl().save_shop();
  EXPECT_EQ(settings::get_string("current_skin"), "skin_rookie");
  m.pl().current_skin = m.pl().skins_SHOP[1].GO;
  m.sl().save_shop();
  EXPECT_EQ(settings::get_string("current_skin"), "skin_scout");
}

TEST(SaveLoad, SingleFlagsAndDeleteAll) {
  core_test::main_scene m;
  m.start();
  m.sl().save_bool("some_flag", true);
  EXPECT_EQ(settings::get_int("some_flag"), 1);
  EXPECT_TRUE(m.sl().load_bool("some_flag"));
  EXPECT_FALSE(m.sl().load_bool("never_written"));
  m.sl().clear_all_saves();
  EXPECT_FALSE(settings::has_key("some_flag"));
  EXPECT_FALSE(settings::has_key("first_start_ignor_load"));
}

}  // namespace

namespace {

TEST(SaveLoad, EraseAllStartsOverAndStoresACompleteFreshSave) {
  core_test::main_scene m;
  store_a_played_game();
  settings::set_int(game::_save_load::rate_key(), 0);
  m.start();
  game::player& pl = m.pl();
  pl.temp_x10_score = true;
  game::S::NUI->clear_all_saves();
  EXPECT_EQ(pl.score_lvl, tovik::cod(1));
  EXPECT_EQ(pl.crown_count, tovik::cod(0));
  EXPECT_EQ(pl.rate.rate_wait_max, 15);
  EXPECT_FALSE(pl.rate.rated);
  EXPECT_FALSE(pl.temp_x10_score);
  EXPECT_FALSE(pl.help.main_game);
  EXPECT_TRUE(pl.skins_SHOP[0].status);
  EXPECT_FALSE(pl.skins_SHOP[1].status);
  EXPECT_EQ(pl.current_skin, pl.skins_SHOP[0].GO);
  for (const std::string& k : core_test::every_key) EXPECT_TRUE(settings::has_key(k)) << k;
  EXPECT_EQ(settings::get_int("first_start_ignor_load"), 0);
  EXPECT_FALSE(settings::has_key(game::_save_load::rate_key()));
  EXPECT_EQ(settings::get_int("crown_count"), tovik::cod(0));
  EXPECT_EQ(settings::get_int("start_from_race"), 0);
}

}  // namespace
