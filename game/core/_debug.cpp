/*
 * Button handlers that look up the player, levels or pool in the registry at the moment of the
 * press and skip the change when the slot is empty. Numbers such as the checkpoint, score and
 * crowns pass through tovik::cod on the way in and decod on the way out. Handlers that change
 * upgrades or finish the tutorials end in start_from_go, which sends the game to the tavern after
 * the new values are set. The display handlers depend on the size that start records.
 */
#include "game/core/_debug.h"

// Index: set-up / checkpoint / run start / progression / cheats / display

#include <algorithm>

#include "engine/platform/application.h"
#include "engine/scene/object.h"
#include "engine/settings/settings.h"
#include "engine/ui/ui_text.h"
#include "game/core/S.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/road/levels.h"
#include "game/road/pool.h"

namespace game {

// ---- set-up ----

void _debug::start() {
  set_god_mode_txt();
  set_gun_mode_txt();
  // Recorded before a button changes it: both resolution handlers compute from this size, not from
  // the current one.
  default_resolution =
      eng::vec2(static_cast<float>(eng::screen::width()), static_cast<float>(eng::screen::height()));
}

// ---- checkpoint ----

void _debug::set_zone(int z) {
  // Zone and part are set separately: pressing 3_x and then x_2 gives zone 3, part 2, and a new
  // zone keeps the old part.
  if (player* pl = S::PL.try_get()) pl->checkpoint_zone = tovik::cod(z);
}
void _debug::set_part(int p) {
  if (player* pl = S::PL.try_get()) pl->checkpoint_zone_part = tovik::cod(p);
}
void _debug::set_1_x() { set_zone(1); }
void _debug::set_2_x() { set_zone(2); }
void _debug::set_3_x() { set_zone(3); }
void _debug::set_4_x() { set_zone(4); }
void _debug::set_5_x() { set_zone(5); }
void _debug::set_x_1() { set_part(1); }
void _debug::set_x_2() { set_part(2); }
void _debug::set_x_3() { set_part(3); }

// ---- run start ----

void _debug::start_from_start() {
  // The three start modes exclude one another, so each handler writes all three flags; with none
  // set the run begins at the start.
  if (levels* lv = S::LVLS.try_get())
    lv->start_from_flight = lv->start_from_race = lv->start_from_middle = false;
}
void _debug::start_from_middle() {
  if (levels* lv = S::LVLS.try_get()) {
    lv->start_from_middle = true;
    lv->start_from_flight = lv->start_from_race = false;
  }
}
void _debug::start_from_end() {
  if (levels* lv = S::LVLS.try_get()) {
    // The end of a run is the flight, not the race, whose flag is cleared here too.
    lv->start_from_flight = true;
    lv->start_from_race = lv->start_from_middle = false;
  }
}
void _debug::start_from_go() {
  if (levels* lv = S::LVLS.try_get()) lv->goto_tavern();
}

// ---- progression ----

void _debug::clear_saves() { eng::settings::delete_all(); }

void _debug::add_current_score_1000() {
  // The stored score is coded, so it is decoded before the sum and coded again after it.
  if (player* pl = S::PL.try_get()) pl->current_score = tovik::cod(tovik::decod(pl->current_score) + 1000);
}

void _debug::all_upgrades(bool status) {
  player* pl = S::PL.try_get();
  if (!pl) return;
  for (auto& u : pl->crown_UPG) u.status = status;
  start_from_go();
}
void _debug::lock_all_upgrades() { all_upgrades(false); }
void _debug::unlock_all_upgrades() { all_upgrades(true); }

void _debug::all_riders(bool status) {
  player* pl = S::PL.try_get();
  if (!pl) return;
  // The first rider is everyone's from the start.
  for (std::size_t i = 1; i < pl->skins_SHOP.size(); ++i) pl->skins_SHOP[i].status = status;
}
void _debug::lock_all_riders() { all_riders(false); }
void _debug::unlock_all_riders() { all_riders(true); }

void _debug::cur_0_crowns() {
  if (player* pl = S::PL.try_get()) pl->crown_count = tovik::cod(0);
}

void _debug::add_1_crown() {
  player* pl = S::PL.try_get();
  if (!pl) return;
  // The cap is one below the number of upgrades, and 0 for an empty list. With five upgrades a
  // count of 3 becomes 4, and 4 stays 4.
  const int most = std::max(0, static_cast<int>(pl->crown_UPG.size()) - 1);
  pl->crown_count = tovik::cod(std::min(tovik::decod(pl->crown_count) + 1, most));
}

// ---- cheats ----

void _debug::switch_god_mode() {
  if (player* pl = S::PL.try_get()) pl->temp_infinity_lifes = !pl->temp_infinity_lifes;
  set_god_mode_txt();
}
void _debug::switch_gun_mode() {
  if (player* pl = S::PL.try_get()) pl->temp_infinity_gun = !pl->temp_infinity_gun;
  set_gun_mode_txt();
}
void _debug::set_god_mode_txt() {
  const player* pl = S::PL.try_get();
  if (eng::ui_text* t = god_mode.try_get())
    t->set_text(pl && pl->temp_infinity_lifes ? "GOD MODE ON" : "GOD MODE OFF");
}
void _debug::set_gun_mode_txt() {
  const player* pl = S::PL.try_get();
  if (eng::ui_text* t = gun_mode.try_get())
    t->set_text(pl && pl->temp_infinity_gun ? "GUN MODE ON" : "GUN MODE OFF");
}

void _debug::add_life() {
  player* pl = S::PL.try_get();
  pool* po = S::POOL.try_get();
  // Two lives still let another be added; three or more refuse it.
  if (!pl || !po || pl->hero_lifes.size() > 2) return;
  // Without a hero vehicle the life is placed at the world's origin.
  const eng::object* v = pl->HeroBikeT.try_get();
  po->add_life(v ? v->transform.position() : eng::vec3(0.0f));
}

void _debug::shield_on() {
  // Sets the value rather than adding to it, so repeated presses don't stack.
  if (player* pl = S::PL.try_get()) pl->Hero_shield_active = 10;
}

void _debug::fin_education() {
  player* pl = S::PL.try_get();
  if (!pl) return;
  player::_help& h = pl->help;
  for (bool* f : {&h.language, &h.first_education_finished, &h.main_start, &h.main_game, &h.mt08_first_bdp,
                  &h.mt08_warning, &h.mt09_first_start, &h.mt10_first, &h.mt01_first, &h.mt01_drift,
                  &h.crown_screen, &h.mt09_sword, &h.airbox, &h.king, &h.king_foot, &h.speed_up})
    *f = true;
  // The first upgrade is granted along with the tutorial flags; the others keep their status.
  if (!pl->crown_UPG.empty()) pl->crown_UPG[0].status = true;
  start_from_go();
}

// ---- display ----

void _debug::fps_visible() {
  // Toggles the object's own flag, so a switched-off parent doesn't affect the choice.
  if (eng::object* o = fps_GO.try_get()) o->set_active(!o->active_self());
}

void _debug::low_Resolution() {
  // Half of the recorded size, fractions dropped: 1365 by 768 gives 682 by 384, and a second press
  // gives the same.
  eng::screen::set_resolution(static_cast<int>(default_resolution.x / 2),
                              static_cast<int>(default_resolution.y / 2), true);
}
void _debug::hi_Resolution() {
  eng::screen::set_resolution(static_cast<int>(default_resolution.x), static_cast<int>(default_resolution.y),
                              true);
}

}  // namespace game
