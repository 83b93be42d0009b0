// The help-flag table and progression; the other parts of the player are in player_*.cpp (riders on the
// road, the tap and frame, hearts and respawn, run start, settings and rate), sharing player_parts.h.
#include "game/core/player.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "engine/services/services.h"
#include "engine/ui/rect_transform.h"
#include "game/core/S.h"
#include "game/core/_audio.h"
#include "game/core/_save_load.h"
#include "game/core/press_release.h"
#include "game/core/tovik.h"
#include "game/missions/mission.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/ui/NUI_elements.h"
#include "game/ui/NUI_menu.h"
#include "game/ui/ads_conrtoller.h"
#include "game/ui/analytic.h"
#include "game/ui/zone_lable.h"
#include "game/ui/zone_progressor.h"
#include "game/vehicles/bike.h"
#include "game/vehicles/biker.h"
#include "game/vehicles/my_camera.h"
#include "game/vehicles/photocam.h"
#include "game/vehicles/ride_physics.h"

namespace game {

const std::array<player::_help::field, 24>& player::_help::fields() {
  static const std::array<field, 24> f{{
      {"language", &_help::language},
      {"first_education_finished", &_help::first_education_finished},
      {"main_start", &_help::main_start},
      {"main_game", &_help::main_game},
      {"mt08_first_bdp", &_help::mt08_first_bdp},
      {"mt08_warning", &_help::mt08_warning},
      {"mt09_first_start", &_help::mt09_first_start},
      {"mt10_first", &_help::mt10_first},
      {"mt01_first", &_help::mt01_first},
      {"mt01_drift", &_help::mt01_drift},
      {"crown_screen", &_help::crown_screen},
      {"mt09_sword", &_help::mt09_sword},
      {"airbox", &_help::airbox},
      {"king", &_help::king},
      {"king_foot", &_help::king_foot},
      {"speed_up", &_help::speed_up},
      {"mt05_take_she", &_help::mt05_take_she},
      {"wof", &_help::wof},
      {"crown_screen_all_crowns", &_help::crown_screen_all_crowns},
      {"first_start_ignor_load", &_help::first_start_ignor_load},
      {"train_gaz_help", &_help::train_gaz_help},
      {"first_shot_place", &_help::first_shot_place},
      {"first_shot_attack", &_help::first_shot_attack},
      {"first_ice_drift", &_help::first_ice_drift},
  }};
  return f;
}

player::_cur_stat::_cur_stat()
    : skulls(tovik::cod(0)), stars(tovik::cod(0)), good(tovik::cod(0)), bad(tovik::cod(0)) {}

void player::awake() {
  if (!game_object().get_component<press_release>()) game_object().add_component<press_release>();
  game_version = "V " + eng::application::version();

  // The shop list: by rising price, equal prices in scene order. Riders priced at the number of
  // upgrades or more, and riders not offered on this platform, are dropped. Every stored shop index
  // (the race rival, the shop's selection) refers to this list.
  std::vector<_skin> shop;
  shop.reserve(skins_SHOP.size());
  const int n = static_cast<int>(crown_UPG.size());
  for (int price = 0; price < n; ++price)
    for (const _skin& s : skins_SHOP)
      if (s.crowns == price && s.android_enable) shop.push_back(s);
  skins_SHOP = std::move(shop);
  keep_one_rider_owned();

  score_lvl = tovik::cod(score_lvl);
  total_score = tovik::cod(total_score);
  current_score = tovik::cod(current_score);
  checkpoint_zone = tovik::cod(checkpoint_zone);
  checkpoint_zone_part = tovik::cod(checkpoint_zone_part);
  crown_count = tovik::cod(crown_count);
  max_score = tovik::cod(max_score);
}

// General, flight and train share it: one level per crown until the last upgrade is in reach, then
// any of the five.
int player::mission_level() {
  const int c = tovik::decod(crown_count);
  const int n = static_cast<int>(crown_UPG.size());
  if (c < n - 1) return c + 1;
  return eng::random::range_inclusive(1, 5);
}

int player::get_lvl_general() { return mission_level(); }
int player::get_lvl_plane() { return mission_level(); }
int player::get_lvl_train() { return mission_level(); }
int player::get_lvl_duel() { return tovik::get_zone_N(); }

int player::get_cur_heroism_score() const {
  int owned = 0;
  for (const _skin& s : skins_SHOP)
    if (s.status) ++owned;
  int i = owned - 1;
  const int last = static_cast<int>(heroism.size()) - 1;
  if (i > last) i = last;
  // With no rider owned (a scene or a store that breaks the invariant) the step would be -1, which
  // is no step of the ladder: the first step stands in.
  return i < 0 ? 0 : i;
}

bool player::keep_one_rider_owned() {
  if (skins_SHOP.empty()) return false;
  for (const _skin& s : skins_SHOP)
    if (s.status) return false;
  skins_SHOP.front().status = true;
  eng::log::warning("player: no shop rider owned; the first one is given");
  return true;
}

void player::check_new_skins_enable() {
  if (new_skins_enable || heroism.empty()) return;
  const int target = heroism[static_cast<std::size_t>(get_cur_heroism_score())].score_need;

  const _skin* candidate = nullptr;
  for (const _skin& s : skins_SHOP)
    if (!s.status) {
      candidate = &s;
      break;
    }
  if (!candidate) return;
  if (tovik::decod(crown_count) < candidate->crowns) return;
  // Wide: a stored total near the int limit must not overflow the sum.
  if (static_cast<long long>(tovik::decod(current_score)) + tovik::decod(total_score) < target) return;

  new_skins_enable = true;
  if (levels* lv = S::LVLS.try_get()) {
    lv->start_from_race = true;
    if (_save_load* sl = S::SL.try_get()) sl->save_start_from();
  }
  if (NUI_menu* nui = S::NUI.try_get()) {
    auto& game_list = nui->elements.game;
    if (game_list.size() > 2)
      if (NUI_elements* e = game_list[2].try_get()) {
        e->status = true;
        e->game_object().set_active(true);
      }
  }
  if (_audio* au = S::AU.try_get()) au->play(au->GUI.crown_plus);
}

void player::get_race_opponent() {
  levels* lv = S::LVLS.try_get();
  if (!lv) return;
  const int crowns = tovik::decod(crown_count);
  int candidates = 0;
  for (const _skin& s : skins_SHOP)
    if (!s.status && s.crowns <= crowns) ++candidates;
  lv->start_from_race_npc = 0;
  if (candidates > 0) {
    int pick = eng::random::range(0, candidates);
    for (std::size_t i = 0; i < skins_SHOP.size(); ++i) {
      const _skin& s = skins_SHOP[i];
      if (s.status || s.crowns > crowns) continue;
      if (pick-- == 0) {
        lv->start_from_race_npc = static_cast<int>(i);
        break;
      }
    }
  }
  if (_save_load* sl = S::SL.try_get()) sl->save_opponent();
}

void player::set_upgrades() {
  for (const _crown_UPG& u : crown_UPG) {
    const eng::object* go = u.GO.try_get();
    if (!go) continue;
    const std::string& key = go->name;
    if (key == "01upd_gun") upgrades.gun = u.status;
    if (key == "02upg_megabomb") upgrades.megabomb = u.status;
    if (key == "03upd_lifeX2") upgrades.lifeX2 = u.status;
    if (key == "04upd_roulette") upgrades.roulette = u.status;
    if (key == "05upd_shield_speedup") upgrades.shield_speed_up = u.status;
    if (key == "06upd_lifeX3") upgrades.lifeX3 = u.status;
  }
  hero_max_life = 1;
  if (upgrades.lifeX2) hero_max_life = 2;
  if (upgrades.lifeX3) hero_max_life = 3;

  // The tavern's bonus heart is handed out once, and never into a race or the first-run tutorial.
  levels* lv = S::LVLS.try_get();
  if (!lv || !lv->start_with_life) return;
  const mission* m = levels::mission_of(lv->current_mission);
  const bool in_race = m && m->restarts_without_run_end();
  if (in_race || !help.main_game || lv->start_from_race) return;
  lv->start_with_life = false;
  if (_save_load* sl = S::SL.try_get()) sl->save_start_from();
}

void player::reset_cur_upgrades() { upgrades.cur_megabomb = false; }

}  // namespace game
