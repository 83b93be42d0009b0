/*
 * Decides which lists of interface elements are on show and sets what goes with each screen: time,
 * camera, banner, guide and hero control. Most openers first clear every element's status and then
 * set the ones they want; the elements animate themselves from there. The frame step answers the
 * back key, counts down a resume, drives the time scale and steps the guide. The openers steer
 * those steps through shared state: pause, time_scale, pause_timer and the guide's mode, timer and
 * queue of lines.
 */
#include "game/ui/NUI_menu.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/settings/settings.h"
#include "engine/ui/ui_text.h"
#include "game/core/S.h"
#include "game/core/_audio.h"
#include "game/core/_save_load.h"
#include "game/core/get_string.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/missions/angar.h"
#include "game/missions/mission.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/ui/NUI_elements.h"
#include "game/ui/NUI_shop.h"
#include "game/ui/zone_lable.h"
#include "game/vehicles/bike.h"
#include "game/vehicles/biker.h"
#include "game/vehicles/my_camera.h"
#include "game/vehicles/photo.h"
#include "game/vehicles/photocam.h"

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

void hide_maincontrol() {
  if (pool* po = S::POOL.try_get()) po->hide_maincontrol();
}

void hide_score() {
  if (pool* po = S::POOL.try_get()) po->hide_score();
}

void camera_post(int post) {
  if (my_camera* cam = S::cam_root_s.try_get()) cam->current_post = post;
}

void camera_hold() {
  if (my_camera* cam = S::cam_root_s.try_get()) {
    cam->look_at = my_camera::_look_at::none;
    cam->camera_speed = 0;
  }
}

// The text has to sit on the element's first child itself; with no child or no text component
// there, nothing is written.
void set_text_on_first_child(NUI_elements* e, const std::string& text) {
  if (!e) return;
  const eng::transform& t = e->game_object().transform;
  if (t.child_count() == 0) return;
  if (auto* txt = t.child(0)->game_object().get_component<eng::ui_text>()) txt->set_text(text);
}

photo* photo_card() {
  photocam* pc = S::PC.try_get();
  return pc ? pc->P.try_get() : nullptr;
}

void hide_photo() {
  if (photo* card = photo_card()) card->hide_photo();
}

// Tells close_shop whether to return to the menu or into a run. An opening mission stops counting
// once last_mission is set, and without a levels object the answer is false, which close_shop
// treats as a run in progress.
bool mission_is_tavern_start() {
  levels* lv = S::LVLS.try_get();
  if (!lv) return false;
  const mission* m = levels::mission_of(lv->current_mission);
  return m && m->opens_run() && !lv->last_mission;
}

}  // namespace

// ---- shared steps ----

void NUI_menu::show(NUI_elements* e) {
  if (!e) return;
  // A hidden element has switched its own object off, so the object must come on again before the
  // status can have an effect. The phase is left alone: an element caught while hiding grows again
  // from where it was.
  e->game_object().set_active(true);
  e->status = true;
}

void NUI_menu::show_item(const element_list& list, std::size_t i) {
  if (i < list.size()) show(list[i].try_get());
}

// Clears only the wish; the element shrinks away in its own updates and then switches itself off.
void NUI_menu::hide_item(const element_list& list, std::size_t i) {
  if (i < list.size())
    if (NUI_elements* e = list[i].try_get()) e->status = false;
}

bool NUI_menu::current_mission_is_race() const {
  const levels* lv = S::LVLS.try_get();
  const mission* m = lv ? levels::mission_of(lv->current_mission) : nullptr;
  return m && m->restarts_without_run_end();
}

// The order matches all_lists entry by entry, so an index means the same list in both.
const std::array<const char*, NUI_menu::list_count>& NUI_menu::list_names() {
  static const std::array<const char*, list_count> names = {"main",
                                                            "bar",
                                                            "shop",
                                                            "pause",
                                                            "game",
                                                            "dead",
                                                            "life",
                                                            "take_crown",
                                                            "plane_girl",
                                                            "lvl_upgrades",
                                                            "lvl_progress",
                                                            "crown_screen",
                                                            "wheel_of_fortune",
                                                            "indicators",
                                                            "ene_lifes",
                                                            "lang",
                                                            "main_start",
                                                            "credits",
                                                            "airbox",
                                                            "how2play",
                                                            "pause_confirm",
                                                            "rate_menu",
                                                            "clear_all_saves",
                                                            "exit_game",
                                                            "promo",
                                                            "race_restart4ad"};
  return names;
}

// An element that is still shrinking, or that stands under a switched-off parent, does not count
// as showing.
bool NUI_menu::item_showing(const element_list& list, std::size_t i) {
  if (i >= list.size()) return false;
  const NUI_elements* e = list[i].try_get();
  return e && e->status && e->game_object().active_in_hierarchy();
}

bool NUI_menu::list_shown(const element_list& list) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (item_showing(list, i)) return true;
  return false;
}

// Keep as many entries as list_count: a shorter list still compiles but ends in null pointers,
// which elements_close_all and start would dereference.
std::array<const NUI_menu::element_list*, NUI_menu::list_count> NUI_menu::all_lists() const {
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
  // Whether the guide is already there must be read before the show_item calls below switch her
  // on. The sound plays only when she appears, not when a new line replaces one while she is still
  // visible.
  const auto& girl = elements.plane_girl;
  const NUI_elements* character = girl.empty() ? nullptr : girl[0].try_get();
  if (!character || !character->game_object().active_self())
    if (_audio* au = S::AU.try_get()) au->play(au->KIWI.show);

  plane_girl_mode = m;
  plane_girl_timer = 4;
  plane_girl_string = std::move(keys);
  if (NUI_kiwi* k = kiwi.try_get()) k->Atype = md;
  // The first key goes into the bubble at once and only the rest stay queued: with skin_help1 and
  // skin_help2, the second waits for plane_girl_next_string. An empty list leaves the previous
  // text standing.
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

void NUI_menu::say_airbox_thrown() {
  static const char* const lines[] = {"kiwi_throw_airbox1", "kiwi_throw_airbox2", "kiwi_throw_airbox3"};
  const int n = eng::random::range_inclusive(1, 3);
  call_plane_girl_str(lines[n - 1], _plane_girl_mode::online_short,
                      n == 1 ? NUI_kiwi::_Atype::simple : NUI_kiwi::_Atype::smile);
}

void NUI_menu::plane_girl_next_string() {
  if (plane_girl_string.empty()) return;
  if (get_string* t = plane_girl_text.try_get()) t->set_ID({plane_girl_string.front()});
  const auto& girl = elements.plane_girl;
  // Setting the bubble back to half its phase makes it grow again, so the change of line is
  // visible.
  if (girl.size() > 1)
    if (NUI_elements* bubble = girl[1].try_get()) bubble->phase = 0.5f;
  plane_girl_string.erase(plane_girl_string.begin());
  plane_girl_timer = 4;
}

void NUI_menu::plane_girl_skin_crown_help() {
  call_plane_girl({"skin_help_crown"}, mode::online_message, mood::simple);
}

void NUI_menu::plane_girl_skin_help() {
  call_plane_girl({"skin_help1", "skin_help2"}, mode::online_message, mood::simple);
}

void NUI_menu::clear_plane_girl() {
  plane_girl_mode = _plane_girl_mode::online_message;
  // A timer of 0 is what silences her: with time left, control_plane_girl would show both elements
  // again in the next frame. Lines still queued are not reached after this, and the next
  // call_plane_girl replaces them.
  plane_girl_timer = 0;
  hide_item(elements.plane_girl, 0);
  hide_item(elements.plane_girl, 1);
}

// ---- openers ----

void NUI_menu::elements_close_all() {
  fog_line(true);
  hide_photo();
  // The elements are not gone after this, only unwanted, so an opener may show some of them again
  // right away without a flicker. The guide is a special case: while her timer runs she comes back
  // in the next update, so a screen that must lose her also calls clear_plane_girl.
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

void NUI_menu::close_menu() {
  set_root(shop, false);
  set_root(lang, false);
}

void NUI_menu::stop_hero_vehicle() {
  player* pl = S::PL.try_get();
  if (bike* v = pl ? pl->Hero_bike.try_get() : nullptr) {
    v->movement_enable = false;
    v->cur_speed_UP = 0;
    v->cur_movement_speed = 0;
  }
}

void NUI_menu::open_game() {
  open_elements(elements.game);
  player* pl = S::PL.try_get();
  // A player in the first run has no pause until the tutorial is done; a developer start has it from the
  // first run on, so the developer panel behind it is always within reach.
  if (current_mission_is_race() || (pl && !pl->help.main_game && !pl->temp_pause_debug))
    hide_item(elements.game, 0);
  if (pl && !pl->new_skins_enable) hide_item(elements.game, 2);
  if (pl) pl->check_new_skins_enable();
  // The heads-up zone badge (first child the number).
  if (pl && elements.game.size() > 1)
    set_text_on_first_child(elements.game[1].try_get(),
                            std::to_string(tovik::decod(pl->current_zone)) + "-" +
                                std::to_string(tovik::decod(pl->current_zone_part)));
}

void NUI_menu::open_life_screen() {
  elements_close_all();
  // This is a target, not a stop: control_time_scale eases the time toward it at 2.5 per second,
  // so full speed takes 0.4 s to come to rest. Screens that need time to stop at once set pause
  // instead.
  time_scale = 0;
  player* pl = S::PL.try_get();
  // The extra-heart offer needs a heart that is held and not yet spent in this run; otherwise item
  // 0 stands alone.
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
  hide_maincontrol();
  hide_score();
  if (current_mission_is_race()) {
    if (lv) {
      // auto_open_menu reads this flag to choose between the race start and the ordinary menu, so
      // it is cleared and stored before the way back to the tavern.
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
  // The screen settles the run and reveals its panels; the tap prompt (dead[2]) comes at the end of it.
  show_item(elements.dead, 1);
}

void NUI_menu::close_dead_screen() {
  for (const auto& r : elements.dead)
    if (NUI_elements* e = r.try_get()) {
      e->game_object().set_active(true);
      // No shrink here: forse_off sets phase 0 and switches the object off within this call.
      e->forse_off();
    }
}

void NUI_menu::open_crown_screen() {
  hide_maincontrol();
  elements_close_all();
  hide_banner();
  for (const auto& e : elements.crown_screen) show(e.try_get());
  // The loop above has just asked for this item too, so its status is taken back afterwards.
  hide_item(elements.crown_screen, 3);
}

void NUI_menu::open_lang() {
  hide_banner();
  elements_close_all();
  fog_line(false);
  for (const auto& e : elements.lang) show(e.try_get());
  hide_maincontrol();
  camera_hold();
  const player* pl = S::PL.try_get();
  // The camera post depends on whether a language was settled before: 1 for the first choice, 3
  // for later visits.
  const int post = pl && pl->help.language ? 3 : 1;
  if (my_camera* cam = S::cam_root_s.try_get()) cam->set_post(post);
  // Off and on again, so the selector's enabling step runs at every opening.
  set_root(lang, false);
  set_root(lang, true);
  // The direct write stops time in this frame, and pause keeps it stopped; without pause,
  // control_time_scale would write its own value over this one in the next update.
  eng::time::set_time_scale(0);
  pause = true;
  stop_hero_vehicle();
}

void NUI_menu::auto_open_menu() {
  levels* lv = S::LVLS.try_get();
  player* pl = S::PL.try_get();

  // The promotion, considered once per application run.
  if (!promo_showen) {
    // Marked before the count is looked at, so later calls in the same run of the application skip
    // this block whether or not a promotion was shown.
    promo_showen = true;
    if (eng::settings::has_key("promo_shows")) promo_shows = eng::settings::get_int("promo_shows");
    if (promo_shows >= 1) {
      --promo_shows;
      // The lowered count is stored before the promotion opens, so leaving the game while it is up
      // still uses up one showing. A stored 2 gives two showings, one per application run, and
      // then none.
      eng::settings::set_int("promo_shows", promo_shows);
      open_promo();
      return;
    }
  }

  const bool race = lv && lv->start_from_race;
  fog_line(true);
  if (!race) {
    if (pool* po = S::POOL.try_get(); po && po->help_maincontrol) po->help_maincontrol->set_active(true);
  } else if (zone_lable* zl = S::ZL.try_get()) {
    zl->race_start();
  }
  elements_close_all();
  close_menu();
  camera_post(0);
  for (const auto& e : elements.main) show(e.try_get());
  const auto& m = elements.main;
  // The wheel badge stays only when a wheel was earned and no race is about to start. The loop
  // above has already switched it on, so it is taken off outright instead of being left to shrink.
  if (!(lv && lv->start_from_wheel_of_fortune && !race) && m.size() > 4)
    if (NUI_elements* badge = m[4].try_get()) {
      badge->status = false;
      badge->game_object().set_active(false);
    }
  if (pl && m.size() > 5)
    set_text_on_first_child(m[5].try_get(), std::to_string(tovik::decod(pl->crown_count)));
  if (m.size() > 3)
    if (NUI_elements* zone = m[3].try_get()) {
      if (race) {
        // The loop above left this element's status set, so the component is disabled as well and
        // does not animate while the race start is up. The ordinary menu enables it again.
        zone->set_enabled(false);
        zone->game_object().set_active(false);
      } else {
        zone->set_enabled(true);
        if (pl)
          set_text_on_first_child(zone, std::to_string(tovik::decod(pl->current_zone)) + "-" +
                                            std::to_string(tovik::decod(pl->current_zone_part)));
      }
    }
  if (!race)
    if (_audio* au = S::AU.try_get()) au->MUSIC.play = true;
  if (pl && m.size() > 8)
    set_text_on_first_child(m[8].try_get(), std::to_string(tovik::decod(pl->max_score)));

  // The rating prompt, at most once per application run, never at the very first checkpoint.
  if (!pl || !lv) return;
  const auto& r = pl->rate;
  const bool first_checkpoint =
      tovik::decod(pl->checkpoint_zone) == 1 && tovik::decod(pl->checkpoint_zone_part) == 1;
  // rate_wait goes up by one when the run-end screen's reveal starts. With a rate_wait_max of 15,
  // the prompt becomes due at the fifteenth count, provided the other conditions hold.
  if (!r.rated && !r.later && !r.rate_offer && r.rate_wait >= r.rate_wait_max && !lv->start_from_race &&
      !lv->start_from_new_npc && pl->help.main_game && !first_checkpoint) {
    open_rate_menu1();
    // The count starts over for a later run of the application, while rate_offer blocks a second
    // prompt in this one.
    pl->rate.rate_wait = 0;
    pl->rate.rate_offer = true;
  }
}

void NUI_menu::open_promo() {
  elements_close_all();
  close_menu();
  camera_post(0);
  for (const auto& e : elements.promo) show(e.try_get());
}

void NUI_menu::open_rate_menu1() {
  elements_close_all();
  hide_maincontrol();
  hide_banner();
  for (std::size_t i : {0u, 1u, 2u}) show_item(elements.rate_menu, i);
  call_plane_girl_str("kiwi_rate_ask_first", mode::online_hold, mood::simple);
}

void NUI_menu::open_rate_menu2() {
  elements_close_all();
  // Item 0 is shared by both pages of the prompt, so it carries on without a break. The guide is
  // not cleared either: her line is in hold mode, and control_plane_girl shows her again after the
  // close above.
  for (std::size_t i : {0u, 3u, 4u, 5u}) show_item(elements.rate_menu, i);
}

void NUI_menu::open_exit_game() {
  clear_plane_girl();
  hide_score();
  // old_element holds the screen the back key was pressed on. Over the main menu time keeps
  // running; over a run or the pause screen it has to stand still behind the question.
  if (old_element != "main_menu") pause = true;
  elements_close_all();
  hide_maincontrol();
  hide_banner();
  for (const auto& e : elements.exit_game) show(e.try_get());
  call_plane_girl_str("exit_game_confirm", mode::online_hold, mood::ooy);
}

void NUI_menu::exit_game(bool _exit) {
  if (_exit) {
    eng::application::quit();
    return;
  }
  if (old_element == "game") {
    // Time stands still behind the dialog, so this normally only starts the short resume
    // countdown. open_game then shows the run's controls at once, while the countdown is still
    // running.
    unpause_game();
    open_game();
  } else if (old_element == "pause") {
    pause_game();
  } else if (old_element == "main_menu") {
    auto_open_menu();
  }
  clear_plane_girl();
}

void NUI_menu::open_shop() {
  hide_banner();
  elements_close_all();
  fog_line(false);
  hide_maincontrol();
  camera_hold();
  set_root(shop, true);
  eng::time::set_time_scale(0);
  pause = true;
  // Mended: the shop can open before the hero exists (a shop supply box at the tavern's first frames).
  stop_hero_vehicle();
  for (const auto& e : elements.shop) show(e.try_get());
  if (NUI_shop* sh = S::SHOP.try_get()) {
    // The shop's data is loaded before set_shop is called on it.
    sh->load_shop();
    sh->set_shop();
  }
}

void NUI_menu::close_shop() {
  fog_line(true);
  clear_plane_girl();
  // Must fall before any branch below: control_time_scale forces the time to 0 as long as pause is
  // set. The branches that do not write the time themselves rely on that step to bring it back.
  pause = false;
  set_root(shop, false);
  levels* lv = S::LVLS.try_get();
  player* pl = S::PL.try_get();
  if (!mission_is_tavern_start()) {
    // The run resumes under a short protection.
    if (pool* po = S::POOL.try_get())
      if (const bike* v = pl ? pl->Hero_bike.try_get() : nullptr)
        po->add_plane_shadow(v->game_object().transform.position(), eng::random::range(0, 360));
    eng::time::set_time_scale(1);
    camera_post(0);
    // Mended: a run resumed with no hero on the road (it was wrecked and removed) resumes the screens only.
    if (bike* v = pl ? pl->Hero_bike.try_get() : nullptr) {
      v->movement_enable = true;
      v->movement_angle = -45;
      v->culldown_color = eng::color::white();
      v->god_culldown = 1;
    }
    if (biker* b = pl ? pl->Hero_biker.try_get() : nullptr) b->biker_do = biker::_biker_do::ride_bike;
    if (pl) pl->controlable = true;
    if (my_camera* cam = S::cam_root_s.try_get()) cam->look_at = my_camera::_look_at::Hero;
    open_game();
  } else if (lv && lv->start_from_flight && pl && pl->help.main_game && !lv->start_from_race) {
    // A start from the flight has its hangar reset to the air type before the menu opens over it.
    if (pool* po = S::POOL.try_get())
      if (angar* a = po->flight_mission_angar.try_get()) a->reset_angar(bike::_Ttype::air);
    auto_open_menu();
  } else {
    // Closing here also settles the first language choice. The flag is saved once; from then on
    // open_lang uses its other camera post.
    if (pl && !pl->help.language) {
      pl->help.language = true;
      if (_save_load* sl = S::SL.try_get()) sl->save_help();
    }
    if (pl && pl->help.main_start)
      auto_open_menu();
    else
      open_main_start();
  }
  if (lv) {
    auto& sc = lv->_shadow_color;
    // Drops references whose component no longer exists, so the list does not grow with dead
    // entries from one visit to the next.
    std::erase_if(sc, [](const eng::ref<eng::component>& c) { return !c; });
  }
  if (_save_load* sl = S::SL.try_get()) {
    sl->save_shop();
    sl->save_sets();
  }
  eng::gc::collect();
}

void NUI_menu::close_btn() {
  if (_save_load* sl = S::SL.try_get()) sl->save_crowns_upgrades();
  clear_plane_girl();
  levels* lv = S::LVLS.try_get();
  player* pl = S::PL.try_get();
  const auto& cs = elements.crown_screen;
  // The crown screen is recognised by its first element's object being on, so this has to be read
  // before anything is closed. Any other use of the button, or a mission that does not ride on,
  // falls through to close_shop.
  const NUI_elements* marker = cs.empty() ? nullptr : cs[0].try_get();
  const mission* m = lv ? levels::mission_of(lv->current_mission) : nullptr;
  if (marker && marker->game_object().active_self() && m && m->rides_on_after_crown()) {
    // The crown was won in the middle of a run: ride on.
    elements_close_all();
    open_game();
    if (pl) {
      pl->controlable = true;
      // Mended: the crown screen can close after the hero's vehicle is gone.
      if (bike* v = pl->Hero_bike.try_get()) {
        v->movement_enable = true;
        // Turns the vehicle to the other diagonal: -45 becomes 45 and stays, while 45 becomes 135,
        // is over the limit and goes to -45. An angle of 0 also ends at -45.
        v->movement_angle += 90;
        if (v->movement_angle > 45) v->movement_angle = -45;
        v->auto_drift = true;
      }
    }
    close_elements(elements.ene_lifes);
    if (pl) pl->cur_stat.skulls += 1;
    if (lv) lv->next_mission(false);
    if (pl) {
      pl->flight_checkpoint_timer = 0.5f;
      pl->check_checkpoint_type = player::_CPtype::flight;
      // Called after next_mission, so the upgrades are applied with the next mission already
      // requested.
      pl->set_upgrades();
      pl->rate.later = false;
    }
    if (_save_load* sl = S::SL.try_get()) sl->save_rate();
    return;
  }
  close_shop();
}

void NUI_menu::open_main_start() {
  if (levels* lv = S::LVLS.try_get()) {
    // The current, old, new and set borders all get the same value, so a blend between them stays
    // at 4.5 whatever the phase.
    lv->water_border = 4.5f;
    lv->set_water_border = 4.5f;
    lv->water_border_old = 4.5f;
    lv->water_border_new = lv->set_water_border;
    lv->water_border_phase = 0.01f;
  }
  hide_maincontrol();
  elements_close_all();
  close_menu();
  camera_post(0);
  clear_plane_girl();
  // This screen can be reached from close_shop with time still at 0, so the pause is lifted and
  // the time written directly instead of being eased up.
  pause = false;
  eng::time::set_time_scale(1);
  for (const auto& e : elements.main_start) show(e.try_get());
  pool* po = S::POOL.try_get();
  if (po) {
    // Each pair is a wall's x and z on the ground plane; the height is 0.
    static constexpr float walls[8][2] = {{1.55f, -5.15f}, {6.67f, 7.31f},  {-3.6f, 2.39f}, {3.21f, 6.76f},
                                          {5.25f, -8.98f}, {11.78f, -5.2f}, {8.92f, 5.28f}, {-0.39f, -3.54f}};
    for (const auto& w : walls) po->add_wall(eng::vec3(w[0], 0, w[1]));
    if (eng::object* grave = po->help_BM_grave.try_get()) grave->set_active(true);
  }
  levels* lv = S::LVLS.try_get();
  // The mission is told last, when the walls, the grave and the screen's elements are already in
  // place.
  if (mission* m = lv ? levels::mission_of(lv->current_mission) : nullptr) m->on_first_run_start();
}

void NUI_menu::open_credits() {
  elements_close_all();
  hide_maincontrol();
  hide_banner();
  for (const auto& e : elements.credits) show(e.try_get());
  // Item 6 belongs to the list but does not open with it, so it is switched off in the same call
  // that switched it on.
  if (elements.credits.size() > 6)
    if (NUI_elements* e = elements.credits[6].try_get()) {
      e->status = false;
      e->game_object().set_active(false);
    }
}

void NUI_menu::open_airbox() {
  elements_close_all();
  hide_maincontrol();
  hide_banner();
  for (const auto& e : elements.airbox) show(e.try_get());
}

void NUI_menu::open_how2play() {
  elements_close_all();
  hide_maincontrol();
  hide_banner();
  for (const auto& e : elements.how2play) show(e.try_get());
}

void NUI_menu::journal_next() {
  const auto& h = elements.how2play;
  // The journal has three pages in a row: credits, how2play, airbox. Item 7 being wanted means the
  // middle page is open, so next leads to airbox; from either outer page it leads to the middle.
  if (h.size() > 7 && h[7] && h[7]->status) {
    open_airbox();
    // A bounce left over would keep this element growing although its status has just been
    // cleared, so it is cut short.
    if (NUI_elements* e = h[6].try_get()) e->press = 0;
  } else {
    open_how2play();
  }
}

void NUI_menu::journal_prew() {
  const auto& h = elements.how2play;
  // The mirror of journal_next: the middle page leads back to credits, and any other page leads to
  // the middle.
  if (h.size() > 7 && h[6] && h[6]->status) {
    open_credits();
    if (NUI_elements* e = h[7].try_get()) e->press = 0;
  } else {
    open_how2play();
  }
}

void NUI_menu::journal_close() {
  levels* lv = S::LVLS.try_get();
  const mission* m = lv ? levels::mission_of(lv->current_mission) : nullptr;
  // Under a mission that does not open a run, the journal belongs to a paused run and goes back to
  // the pause screen; with no mission at all it goes to the menu.
  if (m && !m->opens_run())
    pause_game();
  else
    auto_open_menu();
}

// The run-end screen's count, heroism bar and offers come with the run-end screen; its tap returns to the
// tavern.
void NUI_menu::dead_screen_tap() {
  close_dead_screen();
  // Undoes the 0 that open_dead_screen set as the target; the time eases back up instead of
  // jumping.
  time_scale = 1;
  if (levels* lv = S::LVLS.try_get()) lv->goto_tavern();
}

void NUI_menu::open_pause_confirm() {
  elements_close_all();
  for (const auto& e : elements.pause_confirm) show(e.try_get());
  const player* pl = S::PL.try_get();
  if (pl && pl->new_skins_enable)
    call_plane_girl_str("kiwi_pause_confirm_race", mode::online_hold, mood::simple);
  else
    call_plane_girl_str("kiwi_pause_confirm", mode::online_hold, mood::ooy);
}

void NUI_menu::open_clear_all_saves() {
  elements_close_all();
  hide_maincontrol();
  hide_banner();
  for (const auto& e : elements.clear_all_saves) show(e.try_get());
  call_plane_girl_str("clear_all_saves", mode::online_hold, mood::ooy);
}

// ---- time and pause ----

void NUI_menu::awake() { eng::application::set_close_is_back(true); }

void NUI_menu::on_destroy() { eng::application::set_close_is_back(false); }

void NUI_menu::start() {
  set_root(NUI_GO, true);
  // Every element is captured under an active parent, before the shop and language roots go off.
  for (NUI_elements* e : eng::scene::find_objects_of_type<NUI_elements>()) e->MyStart();
  // This second pass reaches the listed elements that the scene search misses under switched-off
  // parents. Elements met twice are fine, because the first call captures the rest pose and later
  // ones leave it alone.
  for (const element_list* list : all_lists())
    for (const auto& r : *list)
      if (NUI_elements* e = r.try_get()) e->MyStart();
  set_root(shop, false);
  set_root(lang, false);
  unpause_game();
}

void NUI_menu::pause_game() {
  clear_plane_girl();
  hide_maincontrol();
  hide_score();
  pause = true;
  elements_close_all();
  for (const auto& e : elements.pause) show(e.try_get());
  const player* pl = S::PL.try_get();
  // Item 7 and the guide's line about an available race go together: either both appear or
  // neither.
  if (pl && pl->help.main_game && pl->new_skins_enable)
    call_plane_girl_str("kiwi_pause_race_available", mode::online_hold, mood::smile);
  else
    hide_item(elements.pause, 7);
  // Has to come after elements_close_all, which hides the photo.
  if (const photocam* pc = S::PC.try_get(); pc && pc->have_photo)
    if (photo* card = photo_card()) card->show_photo(photo::pause_pos, photo::pause_size);
  if (!(pl && pl->temp_pause_debug) && elements.pause.size() > 8)
    if (NUI_elements* dev = elements.pause[8].try_get()) {
      dev->status = false;
      dev->game_object().set_active(false);
    }
  hide_banner();
}

void NUI_menu::unpause_game() {
  elements_close_all();
  clear_plane_girl();
  camera_post(0);
  // With time already running there is nothing to count down. Otherwise pause_timer runs from 0.1
  // to -0.25, so the run resumes after 0.35 s of real time; pause stays set until then and keeps
  // the world still.
  if (eng::time::time_scale() == 1)
    open_game();
  else
    pause_timer = 0.1f;
}

void NUI_menu::update() {
  control_back_key();
  // Runs before the time step, so in the frame where the countdown clears pause,
  // control_time_scale already takes the time over.
  control_pause_timer();
  control_time_scale();
  control_multiTouch();
  control_plane_girl();
}

void NUI_menu::control_back_key() {
  if (!eng::input::back_key_down()) return;
  const auto& ex = elements.exit_game;
  const NUI_elements* dialog = ex.empty() ? nullptr : ex[0].try_get();
  if (!dialog || !dialog->status) {
    // The tests that follow are ordered, and a later match replaces an earlier one, so the main
    // menu wins over pause and pause over the running game. If none matches, the name stays empty
    // and no exit question is asked.
    old_element.clear();
    if (item_showing(elements.game, 1)) old_element = "game";
    if (item_showing(elements.pause, 2)) old_element = "pause";
    if (item_showing(elements.main, 7)) old_element = "main_menu";
    auto fully = [](const element_list& l, std::size_t i) {
      return item_showing(l, i) && l[i]->phase > 0.99f;
    };
    // The shop answers only when fully shown, so a second quick press during its opening does
    // nothing.
    if (fully(elements.shop, 1)) {
      pause = false;
      auto_open_menu();
    }
    if (fully(elements.airbox, 1)) auto_open_menu();
    // old_element is not worked out again after the menu was opened above, so a press that closes
    // the shop does not bring up the exit question as well.
    if (!old_element.empty()) open_exit_game();
    return;
  }
  // Back on the open dialog means staying in the game, but only once the dialog is fully up; an
  // earlier press is ignored.
  if (dialog->phase > 0.99f) exit_game(false);
}

void NUI_menu::control_pause_timer() {
  // Any value at or below -0.25 means that no countdown is running; -1 is written when one is
  // cancelled.
  if (pause_timer <= -0.25f) return;
  if (eng::time::time_scale() == 1) {
    pause_timer = -1;
    return;
  }
  const float before = pause_timer;
  const float t = pause_timer - eng::time::unscaled_delta_time();
  pause_timer = t;
  if (t > 0) {
    // A new number is shown only when the whole second changes, and it is rounded up: going from
    // 2.1 to 1.9 shows 2. The ordinary resume starts at 0.1 and shows no number.
    if (static_cast<int>(t) != static_cast<int>(before))
      if (zone_lable* zl = S::ZL.try_get()) zl->race_timer(static_cast<int>(t + 1));
  } else {
    hide_banner();
  }
  // The banner goes at zero, and the world waits another quarter of a second before it moves.
  if (pause_timer <= -0.25f) {
    pause = false;
    eng::time::set_time_scale(1);
    open_game();
  }
}

void NUI_menu::control_time_scale() {
  // Pause outranks everything below. time_scaleGO is not touched, so after the pause the time
  // continues from the speed it had before.
  if (pause) {
    eng::time::set_time_scale(0);
    return;
  }
  // A held scale of 0 or more replaces both slow motion and easing; a negative value turns the
  // hold off.
  if (held_time_scale >= 0) {
    eng::time::set_time_scale(held_time_scale);
    // The physics step shrinks with the time scale, so the number of steps per real second stays
    // the same: at scale 0.2 a step is 0.004 s.
    eng::time::set_fixed_delta_time(0.02f * eng::time::time_scale());
    return;
  }
  const float dt = eng::time::unscaled_delta_time();
  if (slomo_timer > 0) {
    // The timer falls at half the real rate, so a value of 1 lasts 2 s. While it runs it rewrites
    // time_scale each frame, and at its end it sets the target to 1, replacing whatever an opener
    // asked for.
    slomo_timer -= 0.5f * dt;
    time_scale = slomo_timer <= 0 ? 1.0f : 0.2f;
  }
  // The clamp stops exactly at the target, so the second test does not pull back what the first
  // one raised. Going from 1 to 0.2 takes 0.32 s.
  if (time_scaleGO < time_scale) time_scaleGO = std::clamp(time_scaleGO + 2.5f * dt, 0.0f, time_scale);
  if (time_scaleGO > time_scale) time_scaleGO = std::clamp(time_scaleGO - 2.5f * dt, time_scale, 1.0f);
  eng::time::set_time_scale(time_scaleGO);
  eng::time::set_fixed_delta_time(0.02f * eng::time::time_scale());
}

void NUI_menu::control_multiTouch() {
  const player* pl = S::PL.try_get();
  const bool want = pl && pl->controlable;
  // The input setting is written only when the wanted value differs from the current one, not
  // every frame.
  if (eng::input::multi_touch_enabled() != want) eng::input::set_multi_touch_enabled(want);
}

void NUI_menu::control_plane_girl() {
  if (plane_girl_timer <= 0) return;
  const auto& girl = elements.plane_girl;
  const float dt = eng::time::unscaled_delta_time();
  switch (plane_girl_mode) {
    case mode::online_message:
    case mode::online_short:
    case mode::online_midle: {
      show_item(girl, 0);
      show_item(girl, 1);
      float t = plane_girl_timer - dt;
      // A line leaves when the timer drops under 0.1: about 3.9 s for the normal mode. The short
      // mode is cut to 1.5 first and lasts about 1.4 s.
      if (plane_girl_mode == mode::online_short) t = std::min(t, 1.5f);
      plane_girl_timer = t;
      // A fresh line starts at 4; the middle mode trims it to its own length first.
      if (plane_girl_mode == mode::online_midle && t > 2.75f) {
        plane_girl_timer = 2.75f;
        return;
      }
      // Must come before the hiding test below: taking the next line sets the timer back to 4, so
      // the guide stays. With an empty queue the timer is still low and she goes.
      if (t < 0.1f && !plane_girl_string.empty()) plane_girl_next_string();
      if (plane_girl_timer < 0.1f) {
        plane_girl_timer = 0;
        hide_item(girl, 0);
        hide_item(girl, 1);
      }
      return;
    }
    case mode::online_hold:
      // The timer is not counted down here, so a held line stays until clear_plane_girl or another
      // line ends it.
      show_item(girl, 0);
      show_item(girl, 1);
      return;
    case mode::new_skin_chalange: {
      show_item(girl, 0);
      show_item(girl, 1);
      // Starting from 4, the tap prompt appears after half a second and touches count after one
      // second. The timer is then pinned at 1, where it no longer falls, so this branch waits in
      // every frame for a finger.
      if (plane_girl_timer > 1) plane_girl_timer -= dt;
      if (plane_girl_timer < 3.5f) show_item(elements.dead, 2);
      if (plane_girl_timer < 3) {
        plane_girl_timer = 1;
        if (eng::input::finger_held()) {
          if (_audio* au = S::AU.try_get()) au->play(au->GUI.GUI_btn);
          // Zero ends this mode; the early return at the top then keeps a finger that stays down
          // from asking for the tavern again.
          plane_girl_timer = 0;
          hide_item(girl, 0);
          hide_item(girl, 1);
          if (levels* lv = S::LVLS.try_get()) lv->goto_tavern();
        }
      }
      return;
    }
  }
}

// ---- erase-all ----

void NUI_menu::clear_all_saves() {
  levels* lv = S::LVLS.try_get();
  player* pl = S::PL.try_get();
  if (lv) {
    // The start flags go first, so the tavern opened at the end does not begin from a race, a
    // flight or a wheel belonging to the erased game.
    lv->start_from_middle = false;
    lv->start_from_race = false;
    lv->start_from_new_npc = false;
    lv->start_from_wheel_of_fortune = false;
    lv->start_from_flight = false;
    lv->start_with_life = false;
    lv->missions_order.clear();
  }
  if (pl) {
    // Every tutorial flag: an erased game teaches everything again; the attack places' first-time flags
    // keep their values.
    const bool shot_place = pl->help.first_shot_place, shot_attack = pl->help.first_shot_attack;
    for (const auto& f : player::_help::fields()) pl->help.*f.flag = false;
    pl->help.first_shot_place = shot_place;
    pl->help.first_shot_attack = shot_attack;
    pl->rate.rated = false;
    pl->rate.rate_offer = false;
    pl->rate.rate_wait = 0;
    pl->rate.rate_wait_max = 15;
    pl->rate.later = false;

    // These counters are stored in encoded form and read back through tovik::decod, so each new
    // value has to go through cod.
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
    // The first skin stays owned and becomes the current one, so the hero still has something to
    // ride with; an empty shop list leaves current_skin as it was.
    for (std::size_t i = 0; i < pl->skins_SHOP.size(); ++i) pl->skins_SHOP[i].status = i == 0;
    if (!pl->skins_SHOP.empty()) pl->current_skin = pl->skins_SHOP[0].GO;
  }

  // The erase lands whole: either the old save or the fresh one, never an empty store.
  eng::settings::batch b;
  // The values in memory are already reset at this point, which save_all depends on: it writes the
  // player's present state back after the store has been wiped.
  _save_load* sl = S::SL.try_get();
  if (sl) sl->clear_all_saves();
  if (lv) lv->goto_tavern();
  if (sl) sl->save_all();
}

}  // namespace game
