#pragma once
// Mirrors the persistent part of the game in the settings store, one group of keys at a time. It keeps
// nothing of its own: every value lives in player, levels or localization. Whoever changes a value calls
// the save of its group at once; each save lands whole (one store batch).
//
// Forms: flags are stored as 1/0 and read as "> 0"; coded counters are stored exactly as held in memory
// (tovik::cod form) and read back unchanged; plain ints and texts as they are. An absent key reads as 0
// or "", except a coded counter, which keeps its value in memory (a plain 0 would decode negative).
//
// Index: groups (save/load pairs) / start-up load / single flags / erase
#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "game/core/frame_order.h"

namespace game {

class _save_load : public eng::component {
 public:
  void save_help();
  void save_max_score();
  void save_shop();
  void save_sets();
  void save_start_from();
  void save_checkpoint();
  void save_score_lvl();
  void save_crowns_upgrades();
  void save_rate();
  void save_opponent();
  // Every group, in the order max_score, help, shop, sets, start_from, checkpoint, score_lvl,
  // crowns_upgrades, rate, opponent; lands whole.
  void save_all();

  void load_help();
  void load_max_score();
  // Only riders whose key exists take the stored ownership (and may become the current rider).
  void load_shop();
  // "full_resolution" is taken only when stored.
  void load_sets();
  void load_start_from();
  void load_checkpoint();
  void load_score_lvl();
  void load_crowns_upgrades();
  // "rate_<version>" sets rated; rate_wait is capped to rate_wait_max - 2.
  void load_rate();
  void load_opponent();
  // The start-up load: every group when a save exists, else the first launch writes every key.
  void load_all();

  void save_bool(std::string_view Pname, bool prop);
  bool load_bool(std::string_view Pname);
  // Deletes every key of the store.
  void clear_all_saves();

  // Key of the "rated this version" marker.
  static std::string rate_key();

  // Before-first-frame steps elsewhere apply and re-store settings: if this load ran after them, every
  // start would overwrite the stored settings with the scene's defaults. It runs first.
  int execution_order() const override { return order_of(frame_order::save_load); }
  void start() override;
};

}  // namespace game
