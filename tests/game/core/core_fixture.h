#pragma once
// The main scene under a test runner: every central object, the registry filled, the player's real
// progression data, an in-memory store that the test may fill before the first frame.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/scenes/main_game_scene.h"
#include "engine/settings/settings.h"
#include "engine/test/test_runner.h"
#include "game/core/S.h"
#include "game/core/_save_load.h"
#include "game/core/player.h"
#include "game/road/levels.h"

namespace core_test {

// Every key the store holds after a first launch, by group, in the order the groups are written.
inline const std::vector<std::string> every_key{
    "max_score", "language", "first_education_finished", "main_start", "main_game", "mt08_first_bdp",
    "mt08_warning", "mt09_first_start", "mt10_first", "mt01_first", "mt01_drift", "crown_screen",
    "mt09_sword", "airbox", "king", "king_foot", "speed_up", "mt05_take_she", "wof",
    "crown_screen_all_crowns", "first_start_ignor_load", "train_gaz_help", "first_shot_place",
    "first_shot_attack", "first_ice_drift",
    // shop: one flag per rider, then the current one
    "skin_rookie", "skin_scout", "skin_viking", "skin_pirate", "skin_knight", "skin_samurai", "skin_skeleton",
    "current_skin",
    // sets
    "cur_language", "enable_sound", "enable_music", "full_resolution",
    // start_from
    "start_from_race", "start_from_new_npc", "start_from_wheel_of_fortune", "start_from_flight",
    "start_from_middle", "start_with_life",
    // checkpoint, score_lvl, crowns_upgrades
    "checkpoint_zone", "checkpoint_zone_part", "bonus_miss_queue", "score_lvl", "total_score", "crown_count",
    "01upd_gun", "02upg_megabomb", "03upd_lifeX2", "04upd_roulette", "05upd_shield_speedup", "06upd_lifeX3",
    // rate (the "rated" marker only once rated), opponent
    "rate_later", "rate_wait", "start_from_race_npc"};

class main_scene {
 public:
  explicit main_scene(std::uint64_t seed = 1) : runner(seed) {}
  // Builds the scene; the first frame (with the stored-settings load) is left to the test.
  void build() { runner.build(content::build_main_game_scene); }
  // Builds and runs the first frame.
  void start() {
    build();
    runner.step(1);
  }
  game::player& pl() const { return *game::S::PL; }
  game::levels& lv() const { return *game::S::LVLS; }
  game::_save_load& sl() const { return *game::S::SL; }

  eng::test_runner runner;
};

// Loads the main scene for a player who has finished the first run: a first launch writes every key,
// then the flags of the finished tutorial are stored and the scene starts again, as at the next launch.
inline void load_as_returning_player(eng::test_runner& r, void (*fill_queue)() = nullptr) {
  content::register_main_game_scene();
  ASSERT_TRUE(r.load("main_game_scene"));
  r.step(1);
  for (const char* k : {"language", "main_start", "main_game", "first_education_finished"})
    eng::settings::set_int(k, 1);
  ASSERT_TRUE(r.load("main_game_scene"));
  if (fill_queue) fill_queue();
}

}  // namespace core_test
