#include "game/core/_save_load.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/scene/object.h"
#include "engine/scene/prefab.h"
#include "engine/settings/settings.h"
#include "game/core/S.h"
#include "game/core/localization.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/road/levels.h"

namespace game {
namespace {

using store = eng::settings;

void set_flag(std::string_view key, bool v) { store::set_int(key, tovik::bool2int(v)); }
bool get_flag(std::string_view key) { return tovik::int2bool(store::get_int(key)); }

// A coded counter read as the plain 0 of an absent key would decode to minus the offset (negative
// crowns, a level below one) and be stored so by the next save. A key that is missing or holds no
// int (an older or hand-edited store) keeps the value in memory instead, with a log line.
void load_coded(std::string_view key, int& field) {
  const int v = store::get_int(key, field);
  if (store::has_key(key) && v == field && store::get_int(key, field ^ 1) != v)
    eng::log::warning("save_load: stored \"" + std::string(key) + "\" is no number; kept");
  else if (!store::has_key(key))
    eng::log::warning("save_load: \"" + std::string(key) + "\" not stored; kept");
  field = v;
}

// A group whose owner is missing from the scene is skipped; said once per call so a broken scene shows.
player* need_player(const char* group) {
  player* pl = S::PL.try_get();
  if (!pl) eng::log::warning(std::string("save_load: no player in the scene; ") + group + " skipped");
  return pl;
}
levels* need_levels(const char* group) {
  levels* lv = S::LVLS.try_get();
  if (!lv) eng::log::warning(std::string("save_load: no levels in the scene; ") + group + " skipped");
  return lv;
}

struct start_flag {
  std::string_view key;
  bool levels::*flag;
};
constexpr start_flag start_flags[] = {
    {"start_from_race", &levels::start_from_race},
    {"start_from_new_npc", &levels::start_from_new_npc},
    {"start_from_wheel_of_fortune", &levels::start_from_wheel_of_fortune},
    {"start_from_flight", &levels::start_from_flight},
    {"start_from_middle", &levels::start_from_middle},
    {"start_with_life", &levels::start_with_life},
};

}  // namespace

std::string _save_load::rate_key() { return "rate_" + eng::application::version(); }

// ---- groups ----

void _save_load::save_help() {
  player* pl = need_player("help");
  if (!pl) return;
  store::batch b;
  for (const auto& f : player::_help::fields()) set_flag(f.key, pl->help.*f.flag);
}

void _save_load::load_help() {
  player* pl = need_player("help");
  if (!pl) return;
  for (const auto& f : player::_help::fields()) pl->help.*f.flag = get_flag(f.key);
}

void _save_load::save_max_score() {
  player* pl = need_player("max_score");
  if (!pl) return;
  store::set_int("max_score", pl->max_score);
}

void _save_load::load_max_score() {
  player* pl = need_player("max_score");
  if (!pl) return;
  load_coded("max_score", pl->max_score);
}

void _save_load::save_shop() {
  player* pl = need_player("shop");
  if (!pl) return;
  store::batch b;
  const eng::prefab* current = nullptr;
  for (const auto& s : pl->skins_SHOP) {
    if (!s.GO) continue;
    set_flag(s.GO->name(), s.status);
    if (pl->current_skin && s.GO->name() == pl->current_skin->name()) current = s.GO;
  }
  // A current rider outside the shop list leaves the stored one as it was.
  if (current) store::set_string("current_skin", current->name());
}

void _save_load::load_shop() {
  player* pl = need_player("shop");
  if (!pl) return;
  const std::string current = store::get_string("current_skin");
  for (auto& s : pl->skins_SHOP) {
    if (!s.GO || !store::has_key(s.GO->name())) continue;
    s.status = get_flag(s.GO->name());
    if (s.GO->name() == current) pl->current_skin = s.GO;
  }
  // A store that owns no rider (edited, or written by a broken build) would leave the heroism step at
  // -1 and no rider to build the hero from; the mended list is stored so the two agree again.
  if (pl->keep_one_rider_owned()) save_shop();
}

void _save_load::save_sets() {
  player* pl = need_player("sets");
  if (!pl) return;
  store::batch b;
  if (localization* loc = S::LOC.try_get()) store::set_int("cur_language", loc->selected_lang);
  set_flag("enable_sound", pl->enable_sound);
  set_flag("enable_music", pl->enable_music);
  set_flag("full_resolution", pl->full_resolution);
}

void _save_load::load_sets() {
  player* pl = need_player("sets");
  if (!pl) return;
  if (localization* loc = S::LOC.try_get()) {
    const int lang = store::get_int("cur_language");
    // An index past the language list would show every text as its key; the scene's language stays.
    if (loc->all.empty() || (lang >= 0 && lang < static_cast<int>(loc->all.size())))
      loc->selected_lang = lang;
    else
      eng::log::warning("save_load: stored language " + std::to_string(lang) + " unknown; kept " +
                        std::to_string(loc->selected_lang));
  }
  pl->enable_sound = get_flag("enable_sound");
  pl->enable_music = get_flag("enable_music");
  if (store::has_key("full_resolution")) pl->full_resolution = get_flag("full_resolution");
}

void _save_load::save_start_from() {
  levels* lv = need_levels("start_from");
  if (!lv) return;
  store::batch b;
  for (const auto& f : start_flags) set_flag(f.key, lv->*f.flag);
}

void _save_load::load_start_from() {
  levels* lv = need_levels("start_from");
  if (!lv) return;
  for (const auto& f : start_flags) lv->*f.flag = get_flag(f.key);
}

void _save_load::save_checkpoint() {
  player* pl = need_player("checkpoint");
  if (!pl) return;
  store::batch b;
  store::set_int("checkpoint_zone", pl->checkpoint_zone);
  store::set_int("checkpoint_zone_part", pl->checkpoint_zone_part);
}

void _save_load::load_checkpoint() {
  player* pl = need_player("checkpoint");
  if (!pl) return;
  load_coded("checkpoint_zone", pl->checkpoint_zone);
  load_coded("checkpoint_zone_part", pl->checkpoint_zone_part);
}

void _save_load::save_score_lvl() {
  player* pl = need_player("score_lvl");
  if (!pl) return;
  store::batch b;
  if (levels* lv = S::LVLS.try_get()) store::set_int("bonus_miss_queue", lv->bonus_miss_queue);
  store::set_int("score_lvl", pl->score_lvl);
  store::set_int("total_score", pl->total_score);
}

void _save_load::load_score_lvl() {
  player* pl = need_player("score_lvl");
  if (!pl) return;
  // The game stores 0..5 here and counts it up by one; a hand-edited number is kept within what it writes,
  // so the count can neither overflow nor hold the bonus mission back for ever.
  if (levels* lv = S::LVLS.try_get())
    lv->bonus_miss_queue = std::clamp(store::get_int("bonus_miss_queue"), 0, 6);
  load_coded("score_lvl", pl->score_lvl);
  load_coded("total_score", pl->total_score);
}

void _save_load::save_crowns_upgrades() {
  player* pl = need_player("crowns_upgrades");
  if (!pl) return;
  store::batch b;
  store::set_int("crown_count", pl->crown_count);
  for (const auto& u : pl->crown_UPG)
    if (const eng::object* go = u.GO.try_get()) set_flag(go->name, u.status);
}

void _save_load::load_crowns_upgrades() {
  player* pl = need_player("crowns_upgrades");
  if (!pl) return;
  load_coded("crown_count", pl->crown_count);
  for (auto& u : pl->crown_UPG)
    if (const eng::object* go = u.GO.try_get()) u.status = get_flag(go->name);
}

void _save_load::save_rate() {
  player* pl = need_player("rate");
  if (!pl) return;
  store::batch b;
  // Only the key's presence is read back; the value is the language the player rated in.
  if (pl->rate.rated) {
    localization* loc = S::LOC.try_get();
    store::set_int(rate_key(), loc ? loc->selected_lang : 0);
  }
  set_flag("rate_later", pl->rate.later);
  store::set_int("rate_wait", pl->rate.rate_wait);
}

void _save_load::load_rate() {
  player* pl = need_player("rate");
  if (!pl) return;
  // Keyed by version, so an update of the application asks again.
  if (store::has_key(rate_key())) {
    pl->rate.rated = true;
    eng::log::info("V " + eng::application::version() + " rated");
  }
  if (store::has_key("rate_later")) pl->rate.later = get_flag("rate_later");
  if (store::has_key("rate_wait")) pl->rate.rate_wait = store::get_int("rate_wait");
  // Wide arithmetic: a stored count near the int limit must not overflow the comparison.
  if (static_cast<long long>(pl->rate.rate_wait) + 2 > pl->rate.rate_wait_max)
    pl->rate.rate_wait =
        static_cast<int>(std::max<long long>(0, static_cast<long long>(pl->rate.rate_wait_max) - 2));
  // A threshold below 2 would make the count negative; the prompt's count never goes below none.
  if (pl->rate.rate_wait < 0) pl->rate.rate_wait = 0;
}

void _save_load::save_opponent() {
  levels* lv = need_levels("opponent");
  if (!lv) return;
  store::set_int("start_from_race_npc", lv->start_from_race_npc);
}

void _save_load::load_opponent() {
  levels* lv = need_levels("opponent");
  if (!lv) return;
  lv->start_from_race_npc = store::get_int("start_from_race_npc");
}

void _save_load::save_all() {
  store::batch b;
  save_max_score();
  save_help();
  save_shop();
  save_sets();
  save_start_from();
  save_checkpoint();
  save_score_lvl();
  save_crowns_upgrades();
  save_rate();
  save_opponent();
}

// ---- start-up ----

void _save_load::load_all() {
  load_opponent();
  // A save exists when the key does, whatever its value holds: an unreadable value must not send a played
  // game down the first-launch path, which overwrites every key.
  if (store::has_key("first_start_ignor_load")) {
    load_max_score();
    load_help();
    load_shop();
    load_sets();
    load_start_from();
    load_checkpoint();
    load_score_lvl();
    load_crowns_upgrades();
    load_rate();
    return;
  }
  // First launch: the store is made complete from the scene's values, so every later load finds its keys.
  if (player* pl = S::PL.try_get()) pl->help.first_start_ignor_load = true;
  save_all();
}

void _save_load::start() { load_all(); }

// ---- single flags, erase ----

void _save_load::save_bool(std::string_view Pname, bool prop) { set_flag(Pname, prop); }
bool _save_load::load_bool(std::string_view Pname) { return get_flag(Pname); }

void _save_load::clear_all_saves() { store::delete_all(); }

}  // namespace game
