// The player's progression: the shop list, mission levels, the heroism ladder, the race unlock, the
// next rival and the crown upgrades.
#include <gtest/gtest.h>

#include <set>

#include "core_fixture.h"
#include "engine/core/random.h"
#include "engine/platform/application.h"
#include "engine/scene/object.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "engine/settings/settings.h"
#include "game/core/tovik.h"
#include "game/missions/mt04_race.h"
#include "game/ui/NUI_elements.h"
#include "game/ui/NUI_menu.h"

namespace {

using game::player;
using game::tovik;

// Tests the player at two scales. small_player builds only a registry, a player and six upgrade
// objects around a given rider list, while core_test::main_scene supplies a started scene for
// tests that also touch levels, menus or settings. The empty prefabs stand for riders and are told
// apart by name or address. The shop list is filtered and sorted by the time the build is over, so
// riders go in during the build; ownership flags and counters may change later. Crowns and scores
// are held coded, so they are written through tovik::cod.
void empty_build(eng::object&) {}
const eng::prefab p_a("a", empty_build), p_b("b", empty_build), p_c("c", empty_build), p_d("d", empty_build),
    p_e("e", empty_build), p_f("f", empty_build), p_g("g", empty_build);

// A player of its own, built from a given rider list and six crown upgrades.
struct small_player {
  eng::test_runner runner;
  player* pl = nullptr;

  explicit small_player(std::vector<player::_skin> riders) {
    runner.build([&] {
      auto* s = eng::scene::create_object("_S")->add_component<game::S>();
      pl = eng::scene::create_object("player")->add_component<player>();
      s->ref_PL = pl;
      pl->skins_SHOP = std::move(riders);
      // The number of entries matters as well as their order: it is also the price at which a
      // rider drops out of the shop.
      for (const char* k : {"01upd_gun", "02upg_megabomb", "03upd_lifeX2", "04upd_roulette",
                            "05upd_shield_speedup", "06upd_lifeX3"}) {
        player::_crown_UPG u;
        u.GO = eng::scene::create_object(k, &pl->game_object());
        pl->crown_UPG.push_back(u);
      }
    });
  }
};

// Keeps the prefab's address, so the prefab must outlive the player; those above have static
// lifetime. With offered false the rider is gone from the list after creation.
player::_skin skin(const eng::prefab& p, int crowns, bool owned = false, bool offered = true) {
  player::_skin s;
  s.GO = &p;
  s.crowns = crowns;
  s.status = owned;
  s.android_enable = offered;
  return s;
}

// The prices left are b 0, f 1, a 2, d 2 and e 5. The riders a and d cost the same and keep the
// order they were given in, so the sort has to be stable; owning a does not move it.
TEST(PlayerShop, OrderedByPriceKeepingSceneOrderAndFiltered) {
  small_player f({skin(p_a, 2, true), skin(p_b, 0), skin(p_c, 6), skin(p_d, 2), skin(p_e, 5), skin(p_f, 1),
                  skin(p_g, 3, false, false)});
  std::vector<std::string> names;
  for (const auto& s : f.pl->skins_SHOP) names.push_back(s.GO->name());
  // c costs the number of upgrades: dropped; g is not offered here: dropped.
  EXPECT_EQ(names, (std::vector<std::string>{"b", "f", "a", "d", "e"}));
}

TEST(PlayerShop, CountersAreCodedAtCreation) {
  small_player f({skin(p_a, 0, true)});
  // Comparing coded values works because cod gives the same result for the same number. The level
  // and the checkpoint zone start at 1, the crowns and the best score at 0.
  EXPECT_EQ(f.pl->score_lvl, tovik::cod(1));
  EXPECT_EQ(f.pl->crown_count, tovik::cod(0));
  EXPECT_EQ(f.pl->checkpoint_zone, tovik::cod(1));
  EXPECT_EQ(f.pl->max_score, tovik::cod(0));
  // The run statistics start coded too.
  EXPECT_EQ(tovik::decod(f.pl->cur_stat.skulls), 0);
  EXPECT_EQ(f.pl->game_version, "V " + eng::application::version());
}

TEST(PlayerLevels, OneLevelPerCrownThenAnyOfFive) {
  small_player f({skin(p_a, 0, true)});
  struct row {
    int crowns, want;
  };
  // Up to four crowns the level is crowns + 1, the same for all three mission kinds.
  for (row r : {row{0, 1}, row{3, 4}, row{4, 5}}) {
    f.pl->crown_count = tovik::cod(r.crowns);
    EXPECT_EQ(f.pl->get_lvl_general(), r.want) << r.crowns;
    EXPECT_EQ(f.pl->get_lvl_plane(), r.want);
    EXPECT_EQ(f.pl->get_lvl_train(), r.want);
  }
  for (int crowns : {5, 6}) {
    f.pl->crown_count = tovik::cod(crowns);
    std::set<int> seen;
    // With five equally likely levels, the chance that 300 draws miss one is negligible. Comparing
    // whole sets also catches a level outside 1 to 5.
    for (int i = 0; i < 300; ++i) seen.insert(f.pl->get_lvl_general());
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5})) << crowns;
  }
}

// The step is the number of owned riders minus one, held between 0 and the last step. Two owned
// give 1, four give 3 cut to 2, and none gives -1 raised to 0.
TEST(PlayerHeroism, StepFollowsOwnedRidersAndStaysOnTheLadder) {
  small_player f({skin(p_a, 0, true), skin(p_b, 1), skin(p_c, 2), skin(p_d, 3)});
  f.pl->heroism = {{100, 10}, {200, 20}, {300, 30}};
  auto& shop = f.pl->skins_SHOP;
  EXPECT_EQ(f.pl->get_cur_heroism_score(), 0);
  shop[1].status = true;
  EXPECT_EQ(f.pl->get_cur_heroism_score(), 1);
  shop[2].status = shop[3].status = true;
  EXPECT_EQ(f.pl->get_cur_heroism_score(), 2) << "four owned, three steps: the last step";
  for (auto& s : shop) s.status = false;
  EXPECT_EQ(f.pl->get_cur_heroism_score(), 0) << "none owned must not give -1";
}

// The free rider is given second but sorts to the front, so ownership goes to the first rider
// after sorting, not the first one passed in.
TEST(PlayerHeroism, ASceneOwningNoRiderGivesTheFirstOne) {
  small_player f({skin(p_b, 1), skin(p_a, 0)});
  EXPECT_TRUE(f.pl->skins_SHOP[0].status);
  EXPECT_EQ(f.pl->skins_SHOP[0].GO, &p_a);
  EXPECT_FALSE(f.pl->skins_SHOP[1].status);
}

// The unlock needs a locked rider whose price the crowns cover, and run score plus total reaching
// the target of 100. So 50 + 60 passes, 0 + 110 passes and 50 + 40 falls short. It fires at most
// once per visit, which new_skins_enable remembers.
TEST(PlayerRaceUnlock, CheckNewSkinsEnable) {
  struct row {
    const char* what;
    bool all_owned;
    int crowns;
    int run_score, total;
    bool already;
    bool want;
  };
  const row rows[] = {
      {"target reached", false, 1, 50, 60, false, true},
      {"target reached by the total alone", false, 1, 0, 110, false, true},
      {"below target", false, 1, 50, 40, false, false},
      {"crowns below the price", false, 0, 500, 500, false, false},
      {"every rider owned", true, 5, 500, 500, false, false},
      {"fired during this visit", false, 1, 500, 500, true, false},
  };
  for (const row& r : rows) {
    core_test::main_scene m;
    m.start();
    player& pl = m.pl();
    // The next locked rider is the scout (price 1); one owned rider: step 0 of the ladder.
    pl.heroism[0].score_need = 100;
    if (r.all_owned)
      for (auto& s : pl.skins_SHOP) s.status = true;
    pl.crown_count = tovik::cod(r.crowns);
    pl.current_score = tovik::cod(r.run_score);
    pl.total_score = tovik::cod(r.total);
    pl.new_skins_enable = r.already;
    auto* nui = game::S::NUI.get();
    // The badge is the third entry. All three start inactive, so a badge that is active afterwards
    // was switched on by the check.
    for (int i = 0; i < 3; ++i) {
      eng::object* e = eng::scene::create_object("game_" + std::to_string(i), &nui->game_object());
      e->set_active(false);
      nui->elements.game.push_back(e->add_component<game::NUI_elements>());
    }
    pl.check_new_skins_enable();
    // With the flag already set before the call, its value afterwards says nothing, so that row
    // counts as not fired.
    const bool fired = !r.already && pl.new_skins_enable;
    EXPECT_EQ(fired, r.want) << r.what;
    EXPECT_EQ(m.lv().start_from_race, r.want) << r.what;
    EXPECT_EQ(eng::settings::get_int("start_from_race"), r.want ? 1 : 0) << r.what;
    game::NUI_elements* badge = nui->elements.game[2].get();
    EXPECT_EQ(badge->status && badge->game_object().active_self(), r.want) << r.what;
  }
}

TEST(PlayerRaceUnlock, NextRivalIsAnAffordableLockedRider) {
  core_test::main_scene m;
  m.start();
  player& pl = m.pl();
  // Nothing affordable: the first rider is owned, the rest cost at least one crown.
  m.lv().start_from_race_npc = 5;
  pl.get_race_opponent();
  EXPECT_EQ(m.lv().start_from_race_npc, 0);
  EXPECT_EQ(eng::settings::get_int("start_from_race_npc"), 0);

  // Two crowns: scout (1), viking (2) and pirate (2) are the candidates, indices 1 to 3.
  pl.crown_count = tovik::cod(2);
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) {
    pl.get_race_opponent();
    seen.insert(m.lv().start_from_race_npc);
    EXPECT_EQ(eng::settings::get_int("start_from_race_npc"), m.lv().start_from_race_npc);
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
  // The remaining results are 1 and 3, not 1 and 2: the stored number is a position in the whole
  // shop list, not among the candidates.
  pl.skins_SHOP[2].status = true;  // the viking bought
  seen.clear();
  for (int i = 0; i < 200; ++i) {
    pl.get_race_opponent();
    seen.insert(m.lv().start_from_race_npc);
  }
  EXPECT_EQ(seen, (std::set<int>{1, 3}));
}

// The life upgrades do not add up: the base is one life, x2 gives two, and x3 gives three whether
// or not x2 is owned.
TEST(PlayerUpgrades, SetUpgradesAppliesStatusAndLives) {
  struct row {
    bool x2, x3;
    int lives;
  };
  for (row r : {row{false, false, 1}, row{true, false, 2}, row{false, true, 3}, row{true, true, 3}}) {
    core_test::main_scene m;
    m.start();
    player& pl = m.pl();
    // Upgrades are recognised by their place in the list: 0 is the gun, 2 the double life and 5
    // the triple life. The megabomb at 1 is left unset and must stay off.
    pl.crown_UPG[0].status = true;  // gun
    pl.crown_UPG[2].status = r.x2;
    pl.crown_UPG[5].status = r.x3;
    pl.set_upgrades();
    EXPECT_EQ(pl.hero_max_life, r.lives);
    EXPECT_TRUE(pl.upgrades.gun);
    EXPECT_FALSE(pl.upgrades.megabomb);
    EXPECT_EQ(pl.upgrades.lifeX2, r.x2);
    EXPECT_EQ(pl.upgrades.lifeX3, r.x3);
  }
}

// start_with_life going false means the heart has been used up. In the tutorial and around a race
// it has to stay set, so that it is still there for a later normal run.
TEST(PlayerUpgrades, TheTavernHeartIsHandedOutOnceAndNeverIntoARace) {
  struct row {
    const char* what;
    bool main_game, race_flag, race_mission, want_cleared;
  };
  const row rows[] = {
      {"normal run", true, false, false, true},
      {"first-run tutorial", false, false, false, false},
      {"race start", true, true, false, false},
      {"in a race", true, false, true, false},
  };
  for (const row& r : rows) {
    core_test::main_scene m;
    m.start();
    player& pl = m.pl();
    pl.help.main_game = r.main_game;
    m.lv().start_with_life = true;
    m.lv().start_from_race = r.race_flag;
    if (r.race_mission) {
      eng::object* race = eng::scene::create_object("race");
      // The mission is known as a race by this component; start_from_race is false in this row, so
      // the flag cannot be what keeps the heart.
      race->add_component<game::mt04_race>();
      m.lv().current_mission = race;
    }
    pl.set_upgrades();
    EXPECT_EQ(!m.lv().start_with_life, r.want_cleared) << r.what;
    if (r.want_cleared) {
      EXPECT_EQ(eng::settings::get_int("start_with_life"), 0) << r.what;
    }
  }
}

// cur_megabomb belongs to the current run and is cleared, while megabomb, the bought upgrade,
// survives the reset.
TEST(PlayerUpgrades, ResetClearsTheRunsMegabomb) {
  small_player f({skin(p_a, 0, true)});
  f.pl->upgrades.cur_megabomb = true;
  f.pl->upgrades.megabomb = true;
  f.pl->reset_cur_upgrades();
  EXPECT_FALSE(f.pl->upgrades.cur_megabomb);
  EXPECT_TRUE(f.pl->upgrades.megabomb);
}

}  // namespace
