/*
 * Lists of text keys become a short banner whose two halves slide and fade along a curve. The
 * print and race methods only assemble keys; set_string hands them to the texts and rewinds phase,
 * and update plays phase up to 1, where the banner rests hidden. A new call replaces whatever
 * banner is running.
 */
#include "game/ui/zone_lable.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/ui/ui_graphic.h"
#include "game/core/S.h"
#include "game/core/_audio.h"
#include "game/core/get_string.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/missions/mission.h"
#include "game/road/levels.h"
#include "game/ui/NUI_elements.h"
#include "game/ui/NUI_menu.h"
#include "game/vehicles/bike.h"

namespace game {
namespace {

// Null without levels, and both questions below then answer no.
const mission* running() {
  const levels* lv = S::LVLS.try_get();
  return lv ? levels::mission_of(lv->current_mission) : nullptr;
}

// At the tavern, where a run opens.
bool at_tavern() {
  const mission* m = running();
  return m && m->opens_run();
}

// A race: the run's end goes straight back to the tavern.
bool in_race() {
  const mission* m = running();
  return m && m->restarts_without_run_end();
}

}  // namespace

void zone_lable::parts(bool on) {
  for (auto* r : {&top, &bottom, &middle})
    if (eng::object* o = r->try_get(); o && o->active_self() != on) o->set_active(on);
}

void zone_lable::awake() { hide_panel(); }

void zone_lable::hide_panel() {
  parts(false);
  // At 1 the clock no longer advances, so nothing shows until set_string rewinds it.
  phase = 1;
}

void zone_lable::set_string(std::vector<std::string> keys, bool protect) {
  // Over the run-end screen no banner starts.
  if (NUI_menu* nui = S::NUI.try_get()) {
    const auto& dead = nui->elements.dead;
    if (dead.size() > 1)
      if (NUI_elements* root = dead[1].try_get())
        if (root->game_object().active_self()) return;
  }
  // A protecting banner also sets the hero bike's god_culldown to 1, but only away from the tavern
  // and with a mission current.
  if (protect && !at_tavern()) {
    const player* pl = S::PL.try_get();
    const levels* lv = S::LVLS.try_get();
    if (bike* v = pl ? pl->Hero_bike.try_get() : nullptr; v && lv && lv->current_mission) {
      v->culldown_color = eng::color::white();
      v->god_culldown = 1;
    }
  }
  keys_ = std::move(keys);
  for (const auto& g : GS)
    if (get_string* t = g.try_get()) t->set_ID(keys_);
  // Starting below zero keeps the parts hidden for about 0.3 seconds before the banner enters.
  phase = -0.1f;
  parts(false);
}

void zone_lable::update() {
  // The full pass from 0 to 1 takes nearly three seconds. The cap per frame keeps a long stall
  // from skipping the banner.
  if (phase < 1) phase += std::min(0.35f * eng::time::unscaled_delta_time(), 0.075f);
  // Each part ends the frame on or off; it is switched only when that changes (switching an interface
  // piece off and on every frame would re-register it every frame).
  auto set = [](const eng::ref<eng::object>& r, bool on) {
    if (eng::object* o = r.try_get(); o && o->active_self() != on) o->set_active(on);
  };
  if (phase <= 0 || phase >= 1) {
    parts(false);
    return;
  }
  // Cut short at the tavern: the jump happens once (taken every frame, the banner would hang at 0.9).
  if (phase > 0.15f && phase < 0.9f && at_tavern()) phase = 0.9f;
  const float a = AC.evaluate(phase);
  // The halves mirror each other around the centre, and the middle piece shows only while they
  // nearly meet. A curve value of 0.1 puts them at 20 and -20, stretches them to 1.2 and halves
  // their opacity; from 0.2 on they are fully transparent.
  const float y = a * 200;
  set(top, true);
  set(bottom, true);
  set(middle, y > -1 && y < 1);
  const float e = std::fabs(a);
  if (eng::object* o = top.try_get()) {
    o->transform.set_local_position(eng::vec3(-0.5f, y, 0.1f));
    o->transform.set_local_scale(eng::vec3(1, 2 * e + 1, 1));
  }
  if (eng::object* o = bottom.try_get()) {
    o->transform.set_local_position(eng::vec3(0.5f, -y, 0));
    o->transform.set_local_scale(eng::vec3(1, 2 * e + 1, 1));
  }
  if (eng::ui_graphic* g = topMAT.try_get()) g->set_color(eng::color(0.9f, 0.45f, 0, 1 - 5 * e));
  if (eng::ui_graphic* g = bottomMAT.try_get()) g->set_color(eng::color(0, 0.45f, 0.9f, 1 - 5 * e));
}

bool zone_lable::below_last_upgrades() const {
  const player* pl = S::PL.try_get();
  if (!pl) return false;
  // Ten upgrade entries mean fewer than nine crowns. The size is made signed before the
  // subtraction, so an empty list gives -1 instead of wrapping round.
  return tovik::decod(pl->crown_count) < static_cast<int>(pl->crown_UPG.size()) - 1;
}

void zone_lable::add_level_part(std::vector<std::string>& keys, int level) const {
  if (!below_last_upgrades()) return;
  keys.insert(keys.end(), {"n>", "lvl_lable", "$" + std::to_string(level)});
}

void zone_lable::print_zone_number() {
  const player* pl = S::PL.try_get();
  if (!pl) return;
  // Zone 3, part 2 yields the key "$3-2".
  const std::string place = "$" + std::to_string(tovik::decod(pl->current_zone)) + "-" +
                            std::to_string(tovik::decod(pl->current_zone_part));
  set_string({_size, "zone_lable", "$</size>", "n>", place}, true);
}

void zone_lable::print_check_point() { set_string({_size, "checkpoint_lable", "$</size>"}, false); }

void zone_lable::race_start() {
  set_string({_size, "start_race_lable1", "$</size>", "n>", "start_race_lable2"}, false);
}

void zone_lable::race_timer(int T) {
  const bool race = in_race();
  _audio* au = S::AU.try_get();
  // Zero and negative counts both announce the start. The banner appears in any mission, while the
  // signals sound only in a race.
  if (T <= 0) {
    set_string({"start_race_GO"}, false);
    if (race && au) au->play(au->RACE.prepare_signal_last);
  } else {
    set_string({"$" + std::to_string(T)}, false);
    if (race && au) au->play(au->RACE.prepare_signal);
  }
}

void zone_lable::race_final(bool win) {
  if (win)
    set_string({"win_race"}, false);
  else
    set_string({}, false);
}

void zone_lable::print_plane_lable() {
  std::vector<std::string> k{_size, "plane_lable", "$</size>"};
  // The check is repeated here so that the level is not requested when no level line would be
  // added.
  if (player* pl = S::PL.try_get(); pl && below_last_upgrades()) add_level_part(k, pl->get_lvl_plane());
  set_string(std::move(k), false);
}

void zone_lable::print_train_lable() {
  std::vector<std::string> k{_size, "train_lable", "$</size>"};
  if (player* pl = S::PL.try_get(); pl && below_last_upgrades()) add_level_part(k, pl->get_lvl_train());
  set_string(std::move(k), true);
}

void zone_lable::print_duel_lable() {
  std::vector<std::string> k{_size, "duel_lable", "$</size>"};
  if (player* pl = S::PL.try_get(); pl && below_last_upgrades()) add_level_part(k, pl->get_lvl_duel());
  set_string(std::move(k), true);
}

void zone_lable::print_general_lable() {
  player* pl = S::PL.try_get();
  // Below the last upgrade the label is king_lable with a level; from there on it is general_lable
  // alone. Both protect the hero.
  if (pl && below_last_upgrades())
    set_string(
        {_size, "king_lable", "$</size>", "n>", "lvl_lable", "$" + std::to_string(pl->get_lvl_general())},
        true);
  else
    set_string({_size, "general_lable", "$</size>"}, true);
}

}  // namespace game
