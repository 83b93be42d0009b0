// The score events: the table of points and statistics, the tutorial rule, the developer tenfold, the
// new-rider check they trigger, and the coded fields they write.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/scene/object.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "engine/test/test_runner.h"
#include "game/core/S.h"
#include "game/core/_audio.h"
#include "game/core/localization.h"
#include "game/core/player.h"
#include "game/core/tovik.h"

namespace {

using game::player;
using game::tovik;

void empty_build(eng::object&) {}
const eng::prefab rider_owned("owned", empty_build), rider_free("free", empty_build);

// A registry with a player and a language table. The player is set up so that the new-rider check
// fires on its first run (an unowned rider priced 0, a heroism step of 0): new_skins_enable tells
// whether an event ran it.
struct score_scene {
  eng::test_runner runner;
  player* pl = nullptr;
  game::_audio* au = nullptr;

  explicit score_scene(const std::string& lang = "score_strike;STRIKE!\n") {
    eng::resources::register_text("lang/score_test", lang);
    runner.build([&] {
      auto* s = eng::scene::create_object("_S")->add_component<game::S>();
      pl = eng::scene::create_object("player")->add_component<player>();
      auto* loc = eng::scene::create_object("localization")->add_component<game::localization>();
      au = eng::scene::create_object("_audio")->add_component<game::_audio>();
      loc->all = {"lang/score_test"};
      loc->set_lang();
      for (const char* k : {"01upd_gun", "02upg_megabomb", "03upd_lifeX2", "04upd_roulette",
                            "05upd_shield_speedup", "06upd_lifeX3"}) {
        player::_crown_UPG u;
        u.GO = eng::scene::create_object(k, &pl->game_object());
        pl->crown_UPG.push_back(u);
      }
      player::_skin a, b;
      a.GO = &rider_owned;
      a.status = true;
      b.GO = &rider_free;
      pl->skins_SHOP = {a, b};
      pl->heroism = {player::_heroism{0, 0}};
      s->ref_PL = pl;
      s->ref_LOC = loc;
      s->ref_AU = au;
      s->set_all();
    });
    pl->temp_x10_score = false;
    pl->help.main_game = true;
    reset();
  }
  ~score_scene() { eng::resources::clear_registered(); }

  void reset() {
    pl->current_score = tovik::cod(0);
    pl->cur_stat.stars = tovik::cod(0);
    pl->cur_stat.good = tovik::cod(0);
    pl->cur_stat.bad = tovik::cod(0);
    pl->new_skins_enable = false;
  }
  int score() const { return tovik::decod(pl->current_score); }
  int stars() const { return tovik::decod(pl->cur_stat.stars); }
  int good() const { return tovik::decod(pl->cur_stat.good); }
  int bad() const { return tovik::decod(pl->cur_stat.bad); }
};

TEST(ScoreEvents, EveryEventAddsItsPointsAndStatistics) {
  score_scene f;
  struct row {
    const char* name;
    int points;
    int stars;
    int rescue;  // good +1 and bad -1
  };
  const row rows[] = {
      {"skull_coin", 1, 0, 0},
      {"skull_gold_coin", 30, 1, 0},
      {"skull_combo", 5, 1, 0},
      {"kill_simple_skeleton", 2, 0, 0},
      {"saved_scared_npc", 5, 0, 1},
      {"strike", 25, 1, 1},
      {"saved_hostage", 5, 0, 1},
      {"bang_plane_motor", 20, 0, 0},
      {"kill_plane", 30, 1, 0},
      {"flight_bonus_save_all", 25, 0, 0},
      {"sand_tower", 15, 0, 0},
      {"crushed_combat", 15, 0, 0},
      {"kill_combat", 50, 1, 0},
      {"hit_combat", 10, 0, 0},
      {"bang_train_container", 10, 1, 0},
      {"bang_train_tower", 2, 0, 0},
      {"bang_train_gaz", 1, 0, 0},
      {"train_gaz_switch_off", 25, 0, 0},
      {"bang_train_cabin", 50, 1, 0},
      {"hit_train_cabin", 15, 0, 0},
      {"bang_lava", 5, 0, 0},
      {"pass_lava", 50, 1, 0},
      {"hit_general", 15, 0, 0},
      {"kill_general", 100, 1, 0},
      {"break_wall", 5, 0, 0},
      {"bonus_win", 25, 1, 0},
  };
  for (const row& r : rows) {
    f.reset();
    tovik::add_cur_score(r.name);
    EXPECT_EQ(tovik::score_event_points(r.name), r.points) << r.name;
    EXPECT_EQ(f.score(), r.points) << r.name;
    EXPECT_EQ(f.stars(), r.stars) << r.name;
    EXPECT_EQ(f.good(), r.rescue) << r.name;
    EXPECT_EQ(f.bad(), -r.rescue) << r.name;
    EXPECT_TRUE(f.pl->new_skins_enable) << r.name << ": the new-rider check runs on every scoring event";
  }
}

TEST(ScoreEvents, AnUnknownNameIsWorthNothingAndChangesNothing) {
  score_scene f;
  f.pl->current_score = tovik::cod(40);
  eng::log_capture cap;
  // Names compare exactly: a capital, a space or a near miss is another name.
  for (const char* name : {"Skull_coin", "skull_coin ", "SKULL_COIN", "", "strike2", "kill"}) {
    tovik::add_cur_score(name);
    EXPECT_EQ(tovik::score_event_points(name), 0) << name;
    EXPECT_EQ(f.score(), 40) << name;
    EXPECT_EQ(f.stars(), 0) << name;
    EXPECT_EQ(f.good(), 0) << name;
    EXPECT_EQ(f.bad(), 0) << name;
    EXPECT_FALSE(f.pl->new_skins_enable) << name << ": no check for an unknown name";
  }
  EXPECT_FALSE(cap.lines().empty()) << "a misspelt event is reported";
}

TEST(ScoreEvents, BeforeTheMainTutorialOnlyTheStatisticsAndTheCheckCount) {
  score_scene f;
  f.pl->help.main_game = false;
  tovik::add_cur_score("kill_plane");
  tovik::add_cur_score("saved_hostage");
  EXPECT_EQ(f.score(), 0);
  EXPECT_EQ(f.stars(), 1);
  EXPECT_EQ(f.good(), 1);
  EXPECT_EQ(f.bad(), -1);
  EXPECT_TRUE(f.pl->new_skins_enable);
  EXPECT_EQ(tovik::score_event_text("kill_plane", 30), "+30");

  f.pl->help.main_game = true;
  tovik::add_cur_score("kill_plane");
  EXPECT_EQ(f.score(), 30);
}

TEST(ScoreEvents, DeveloperFlagCountsTenfoldAndShowsIt) {
  score_scene f;
  f.pl->temp_x10_score = true;
  tovik::add_cur_score("kill_general");
  EXPECT_EQ(f.score(), 1000);
  EXPECT_EQ(f.stars(), 1) << "statistics are not multiplied";
  EXPECT_EQ(tovik::score_event_text("kill_general", 1000), "+1000");
  EXPECT_EQ(tovik::score_event_text("skull_coin", 5), "+5");
}

TEST(ScoreEvents, StrikeShowsTheLocalizedTextAndAMissingTextShowsTheKey) {
  {
    score_scene f;
    tovik::add_cur_score("strike");
    EXPECT_EQ(f.score(), 25);
    EXPECT_EQ(tovik::score_event_text("strike", 25), "STRIKE!");
  }
  score_scene without("other;text\n");
  EXPECT_EQ(tovik::score_event_text("strike", 25), "$score_strike");
}

TEST(ScoreEvents, FieldsStayCodedAndTwoEventsInAFrameBothCount) {
  score_scene f;
  f.pl->current_score = tovik::cod(100);
  f.pl->cur_stat.stars = tovik::cod(3);
  f.pl->cur_stat.good = tovik::cod(2);
  f.pl->cur_stat.bad = tovik::cod(4);
  tovik::add_cur_score("saved_scared_npc");
  tovik::add_cur_score("skull_gold_coin");
  EXPECT_EQ(f.pl->current_score, tovik::cod(135));
  EXPECT_EQ(f.pl->cur_stat.stars, tovik::cod(4));
  EXPECT_EQ(f.pl->cur_stat.good, tovik::cod(3));
  EXPECT_EQ(f.pl->cur_stat.bad, tovik::cod(3));
}

// A damaged score below 0 is lifted to 0; one at the top stays there instead of wrapping into a negative
// score that the lift would then wipe out.
TEST(ScoreEvents, TheScoreStaysWithinZeroAndTheTop) {
  score_scene f;
  f.pl->current_score = tovik::cod(-50);
  tovik::add_cur_score("skull_coin");
  EXPECT_EQ(f.score(), 0);

  const int top = std::numeric_limits<int>::max() - tovik::code_offset;
  f.pl->current_score = tovik::cod(top - 10);
  f.pl->temp_x10_score = true;
  tovik::add_cur_score("kill_general");
  EXPECT_EQ(f.score(), top);
}

// With no player in the registry an event counts for nobody: a player the registry does not hold keeps
// its score and statistics, a known event logs nothing and an unknown one still says so.
TEST(ScoreEvents, CallableWithoutAPlayer) {
  score_scene f;
  f.pl->help.main_game = true;
  const int score = f.pl->current_score, stars = f.pl->cur_stat.stars;
  game::S::PL = {};
  eng::log_capture logs;
  tovik::add_cur_score("kill_general");
  EXPECT_TRUE(logs.lines().empty());
  tovik::add_cur_score("unknown");
  EXPECT_EQ(logs.count(eng::log_level::warning), 1);
  EXPECT_EQ(f.pl->current_score, score);
  EXPECT_EQ(f.pl->cur_stat.stars, stars);
}

TEST(ScoreEvents, TheSkeletonComboRaisesItsEvent) {
  score_scene f;
  // Each kill speeds the combo sound by 0.12; past 1.55 the combo completes.
  for (int i = 0; i < 4; ++i) f.au->kill_skeleton();
  EXPECT_EQ(f.score(), 0);
  f.au->kill_skeleton();
  EXPECT_EQ(f.score(), 5);
  EXPECT_EQ(f.stars(), 1);
}

}  // namespace
