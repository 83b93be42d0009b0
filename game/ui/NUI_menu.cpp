#include "game/ui/NUI_menu.h"

#include <array>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/settings/settings.h"
#include "game/core/S.h"
#include "game/core/_audio.h"
#include "game/core/_save_load.h"
#include "game/core/get_string.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/missions/mission.h"
#include "game/road/levels.h"
#include "game/ui/NUI_elements.h"
#include "game/ui/zone_lable.h"

namespace game {
namespace {

using mode = NUI_menu::_plane_girl_mode;
using mood = NUI_kiwi::_Atype;

void set_root(const eng::ref<eng::object>& root, bool on) {
  if (eng::object* o = root.try_get()) o->set_active(on);
}

void fog_line(bool on) {
  if (levels* lv = S::LVLS.try_get()) set_root(lv->fog_line, on);
}

void hide_banner() {
  if (zone_lable* zl = S::ZL.try_get()) zl->hide_panel();
}

}  // namespace

// ---- shared steps ----

void NUI_menu::show(NUI_elements* e) {
  if (!e) return;
  e->game_object().set_active(true);
  e->status = true;
}

void NUI_menu::show_item(const element_list& list, std::size_t i) {
  if (i < list.size()) show(list[i].try_get());
}

void NUI_menu::hide_item(const element_list& list, std::size_t i) {
  if (i < list.size())
    if (NUI_elements* e = list[i].try_get()) e->status = false;
}

bool NUI_menu::current_mission_is_race() const {
  const levels* lv = S::LVLS.try_get();
  const mission* m = lv ? levels::mission_of(lv->current_mission) : nullptr;
  return m && m->restarts_without_run_end();
}

std::array<const NUI_menu::element_list*, 26> NUI_menu::all_lists() const {
  const _elements& e = elements;
  return {&e.main,
          &e.bar,
          &e.shop,
          &e.pause,
          &e.game,
          &e.dead,
          &e.life,
          &e.take_crown,
          &e.plane_girl,
          &e.lvl_upgrades,
          &e.lvl_progress,
          &e.crown_screen,
          &e.wheel_of_fortune,
          &e.indicators,
          &e.ene_lifes,
          &e.lang,
          &e.main_start,
          &e.credits,
          &e.airbox,
          &e.how2play,
          &e.pause_confirm,
          &e.rate_menu,
          &e.clear_all_saves,
          &e.exit_game,
          &e.promo,
          &e.race_restart4ad};
}

// ---- guide character ----

void NUI_menu::call_plane_girl(std::vector<std::string> keys, _plane_girl_mode m, NUI_kiwi::_Atype md) {
  const auto& girl = elements.plane_girl;
  const NUI_elements* character = girl.empty() ? nullptr : girl[0].try_get();
  if (!character || !character->game_object().active_self())
    if (_audio* au = S::AU.try_get()) au->play(au->KIWI.show);

  plane_girl_mode = m;
  plane_girl_timer = 4;
  plane_girl_string = std::move(keys);
  if (NUI_kiwi* k = kiwi.try_get()) k->Atype = md;
  if (!plane_girl_string.empty()) {
    if (get_string* t = plane_girl_text.try_get()) t->set_ID({plane_girl_string.front()});
    plane_girl_string.erase(plane_girl_string.begin());
  }
  // The guide's frame step keeps both elements shown while she speaks; shown here too so a line said
  // during a frozen frame is visible at once.
  show_item(girl, 0);
  show_item(girl, 1);
}

void NUI_menu::call_plane_girl_str(const std::string& key, _plane_girl_mode m, NUI_kiwi::_Atype md) {
  call_plane_girl({key}, m, md);
}

void NUI_menu::clear_plane_girl() {
  plane_girl_mode = _plane_girl_mode::online_message;
  plane_girl_timer = 0;
  hide_item(elements.plane_girl, 0);
  hide_item(elements.plane_girl, 1);
}

// ---- openers ----

void NUI_menu::elements_close_all() {
  fog_line(true);
  // The photo card is hidden here as well once the moment photo exists.
  for (NUI_elements* e : eng::scene::find_objects_of_type<NUI_elements>()) e->status = false;
  // Elements under a switched-off parent are not found, yet must not pop up when it comes back on.
  for (const element_list* list : all_lists())
    for (const auto& r : *list)
      if (NUI_elements* e = r.try_get()) e->status = false;
}

void NUI_menu::open_elements(const element_list& list) {
  elements_close_all();
  for (const auto& e : list) show(e.try_get());
}

void NUI_menu::close_elements(const element_list& list) {
  for (const auto& e : list)
    if (NUI_elements* el = e.try_get()) el->status = false;
}

void NUI_menu::open_game() {
  open_elements(elements.game);
  player* pl = S::PL.try_get();
  if (current_mission_is_race() || (pl && !pl->help.main_game)) hide_item(elements.game, 0);
  if (pl && !pl->new_skins_enable) hide_item(elements.game, 2);
  if (pl) pl->check_new_skins_enable();
}

void NUI_menu::open_life_screen() {
  elements_close_all();
  time_scale = 0;
  player* pl = S::PL.try_get();
  if (pl && pl->extra_life && !pl->extra_life_used) {
    show_item(elements.life, 1);
    show_item(elements.life, 2);
    call_plane_girl_str("kiwi_get_extra_life", mode::online_hold, mood::ooy);
  } else {
    show_item(elements.life, 0);
  }
}

void NUI_menu::open_dead_screen() {
  player* pl = S::PL.try_get();
  levels* lv = S::LVLS.try_get();
  if (pl && !pl->help.main_game) {
    // The first run ends straight at the tavern, with the tutorial over.
    pl->fin_education();
    if (lv) lv->goto_tavern();
    return;
  }
  clear_plane_girl();
  if (current_mission_is_race()) {
    if (lv) {
      lv->start_from_race = false;
      if (_save_load* sl = S::SL.try_get()) sl->save_start_from();
      lv->goto_tavern();
    }
    return;
  }
  const NUI_elements* run_end = elements.dead.size() > 1 ? elements.dead[1].try_get() : nullptr;
  if (!run_end) {
    // A scene without the run-end screen would leave the hero down for good: the run ends at the tavern.
    static bool said = false;
    if (!said) {
      said = true;
      eng::log::info("menu: the run-end screen is not built yet; the run goes back to the tavern");
    }
    if (lv) lv->goto_tavern();
    return;
  }
  time_scale = 0;
  hide_banner();
  elements_close_all();
  show_item(elements.dead, 1);
}

void NUI_menu::open_crown_screen() {
  elements_close_all();
  hide_banner();
  for (const auto& e : elements.crown_screen) show(e.try_get());
  hide_item(elements.crown_screen, 3);
}

void NUI_menu::open_lang() {
  hide_banner();
  elements_close_all();
  fog_line(false);
  for (const auto& e : elements.lang) show(e.try_get());
  // Off and on again, so the selector's enabling step runs at every opening.
  set_root(lang, false);
  set_root(lang, true);
  eng::time::set_time_scale(0);
  pause = true;
}

void NUI_menu::auto_open_menu() {
  levels* lv = S::LVLS.try_get();
  player* pl = S::PL.try_get();
  fog_line(true);
  elements_close_all();
  set_root(shop, false);
  set_root(lang, false);
  for (const auto& e : elements.main) show(e.try_get());
  const bool race = lv && lv->start_from_race;
  if (!(lv && lv->start_from_wheel_of_fortune && !race) && elements.main.size() > 4)
    if (NUI_elements* badge = elements.main[4].try_get()) {
      badge->status = false;
      badge->game_object().set_active(false);
    }

  // The rating prompt, at most once per application run, never at the very first checkpoint.
  if (!pl || !lv) return;
  const auto& r = pl->rate;
  const bool first_checkpoint =
      tovik::decod(pl->checkpoint_zone) == 1 && tovik::decod(pl->checkpoint_zone_part) == 1;
  if (!r.rated && !r.later && !r.rate_offer && r.rate_wait >= r.rate_wait_max && !lv->start_from_race &&
      !lv->start_from_new_npc && pl->help.main_game && !first_checkpoint) {
    open_rate_menu1();
    pl->rate.rate_wait = 0;
    pl->rate.rate_offer = true;
  }
}

void NUI_menu::open_rate_menu1() {
  elements_close_all();
  hide_banner();
  for (std::size_t i : {0u, 1u, 2u}) show_item(elements.rate_menu, i);
  call_plane_girl_str("kiwi_rate_ask_first", mode::online_hold, mood::simple);
}

void NUI_menu::open_rate_menu2() {
  elements_close_all();
  for (std::size_t i : {0u, 7u, 8u, 9u}) show_item(elements.rate_menu, i);
}

void NUI_menu::close_shop() {
  fog_line(true);
  clear_plane_girl();
  pause = false;
  set_root(shop, false);
  // Resuming the run or opening the tavern's first screen joins here with the shop and the missions.
  if (_save_load* sl = S::SL.try_get()) {
    sl->save_shop();
    sl->save_sets();
  }
}

// ---- erase-all ----

void NUI_menu::clear_all_saves() {
  levels* lv = S::LVLS.try_get();
  player* pl = S::PL.try_get();
  if (lv) {
    lv->start_from_middle = false;
    lv->start_from_race = false;
    lv->start_from_new_npc = false;
    lv->start_from_wheel_of_fortune = false;
    lv->start_from_flight = false;
    lv->start_with_life = false;
    lv->missions_order.clear();
  }
  if (pl) {
    // Every tutorial flag: an erased game teaches everything again.
    for (const auto& f : player::_help::fields()) pl->help.*f.flag = false;
    pl->rate.rated = false;
    pl->rate.rate_offer = false;
    pl->rate.rate_wait = 0;
    pl->rate.rate_wait_max = 15;
    pl->rate.later = false;

    pl->score_lvl = tovik::cod(1);
    pl->crown_count = tovik::cod(0);
    pl->total_score = tovik::cod(0);
    pl->current_score = tovik::cod(0);
    pl->max_score = tovik::cod(0);
    pl->current_zone = tovik::cod(1);
    pl->current_zone_part = tovik::cod(1);
    pl->checkpoint_zone = tovik::cod(1);
    pl->checkpoint_zone_part = tovik::cod(1);

    pl->temp_hotkeys = false;
    pl->temp_infinity_lifes = false;
    pl->temp_infinity_gun = false;
    pl->temp_infinity_shield = false;
    pl->temp_x10_score = false;
    pl->temp_pause_debug = false;
    pl->enable_sound = true;
    pl->enable_music = true;
    pl->auto_rotation = true;

    for (auto& u : pl->crown_UPG) u.status = false;
    for (std::size_t i = 0; i < pl->skins_SHOP.size(); ++i) pl->skins_SHOP[i].status = i == 0;
    if (!pl->skins_SHOP.empty()) pl->current_skin = pl->skins_SHOP[0].GO;
  }

  // The erase lands whole: either the old save or the fresh one, never an empty store.
  eng::settings::batch b;
  _save_load* sl = S::SL.try_get();
  if (sl) sl->clear_all_saves();
  if (lv) lv->goto_tavern();
  if (sl) sl->save_all();
}

}  // namespace game
