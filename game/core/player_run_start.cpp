// The run start (leaving the tavern) and checkpoints, the lessons.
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
#include "game/core/player_parts.h"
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

using eng::mathf;
using eng::vec3;
using namespace player_parts;

// ---- run start and checkpoints ----

void player::leave_tavern() {
  // These steps come before leave_tavern_go(), which fills the run state and picks the opening;
  // this method only tidies what the tavern left on screen.
  if (zone_progressor* zp = S::ZP.try_get()) zp->set_zp();
  if (NUI_menu* nui = S::NUI.try_get()) nui->clear_plane_girl();
  new_skins_enable = false;
  const levels* lv = S::LVLS.try_get();
  // The zone panel is hidden here under the same condition that leave_tavern_go() calls
  // race_start, so the panel is gone before a race opening begins.
  if (lv && lv->start_from_race && help.main_game)
    if (zone_lable* zl = S::ZL.try_get()) zl->hide_panel();
  leave_tavern_go();
}

// Resets the counters of the run, then takes one of three openings: the race, the wheel of
// fortune, or a plain ride-off. The resets come first because each opening may start a mission,
// which has to find zeroed stars, skulls and score.
void player::leave_tavern_go() {
  levels* lv = S::LVLS.try_get();
  NUI_menu* nui = S::NUI.try_get();
  _save_load* sl = S::SL.try_get();
  // True only when lv is set, which is why the race branch below uses lv without testing it again.
  const bool race_start = lv && lv->start_from_race && help.main_game;
  if (!race_start && nui) nui->open_game();
  cur_stat.stars = tovik::cod(0);
  cur_stat.skulls = tovik::cod(0);
  cur_stat.bad = tovik::cod(0);
  cur_stat.good = tovik::cod(0);
  if (lv) lv->first_GR = true;
  if (_audio* au = S::AU.try_get(); au && race_start) au->play_rnd(au->BIKE.speed_up);
  if (lv) {
    lv->meteor_wait_timer = eng::random::range(10.0f, 20.0f);
    lv->meteor_attak_timer = eng::random::range(2.0f, 10.0f);
  }
  // Runs before the two tests of upgrades.roulette below, so both see the upgrades as they stand
  // for this run.
  set_upgrades();
  if (lv) lv->cur_finished_mission_count = 0;
  current_score = tovik::cod(0);
  // Without the roulette upgrade, a wheel start left over from earlier is dropped and the change
  // is saved, so it does not come back with the next load.
  if (!upgrades.roulette && lv) {
    lv->start_from_wheel_of_fortune = false;
    if (sl) sl->save_start_from();
  }

  // The race opening asks for its mission directly instead of through ride_off(), because
  // ride_off() would hand control to the player at once.
  if (race_start) {
    controlable = false;
    lv->next_mission(false);
  } else if (upgrades.roulette && lv && lv->start_from_wheel_of_fortune && help.main_game) {
    // The wheel opening starts no mission here: it shows the wheel, hides the main controls and
    // keeps control off.
    if (zone_lable* zl = S::ZL.try_get()) zl->hide_panel();
    if (nui) nui->open_elements(nui->elements.wheel_of_fortune);
    if (pool* po = S::POOL.try_get()) po->hide_maincontrol();
    controlable = false;
  } else {
    // ride_off() already calls next_mission(), so the airbox reset comes after the mission has
    // been chosen.
    ride_off();
    if (lv) lv->airbox("reset");
  }

  // Tests start_from_race alone, without help.main_game, so the elements close even when the main
  // game lesson is still to come and the ride-off was taken.
  if (lv && lv->start_from_race)
    if (nui) nui->elements_close_all();
  if (biker* b = Hero_biker.try_get()) b->biker_do = biker::_biker_do::ride_bike;
}

// Sets the bike moving at -45 degrees, one of the two headings player_action() switches between,
// so the first tap turns it to -45 + 90 = 45.
void player::ride_off() {
  if (photocam* pc = S::PC.try_get()) pc->prepare_shot("on_start");
  if (bike* v = Hero_bike.try_get()) {
    v->movement_enable = true;
    v->movement_angle = -45;
    v->speed_UP = 1;
    v->cur_movement_angle = 0;
  }
  controlable = true;
  if (my_camera* cam = S::cam_root_s.try_get()) cam->look_at = my_camera::_look_at::Hero;
  if (levels* lv = S::LVLS.try_get()) lv->next_mission(false);
}

// Copies the current zone and part into the checkpoint pair, which start() puts back when the
// current zone is 1.
void player::set_checkpoint() {
  checkpoint_zone = current_zone;
  checkpoint_zone_part = current_zone_part;
  if (_save_load* sl = S::SL.try_get()) sl->save_checkpoint();
}

// Counts down once per update() and acts only in the frame that crosses zero. With 0.02 s left and
// a 0.03 s frame, the timer ends at -0.01 and the checkpoint is stored; the next frame leaves at
// the first test.
void player::check_checkpoint_timer() {
  if (flight_checkpoint_timer <= 0) return;
  flight_checkpoint_timer -= eng::time::delta_time();
  if (flight_checkpoint_timer > 0) return;
  if (levels* lv = S::LVLS.try_get()) {
    // Both flags are cleared before one is set, so a middle start and a flight start are never on
    // together, and the save below stores the new pair.
    lv->start_from_middle = false;
    lv->start_from_flight = false;
    if (check_checkpoint_type == _CPtype::middle) lv->start_from_middle = true;
    if (check_checkpoint_type == _CPtype::flight) lv->start_from_flight = true;
  }
  if (_save_load* sl = S::SL.try_get()) sl->save_start_from();
  eng::log::info(check_checkpoint_type == _CPtype::middle ? "middle" : "flight");
  if (pool* po = S::POOL.try_get())
    if (const eng::object* v = HeroBikeT.try_get())
      po->add_miss_point(v->transform.position() + vec3(0.5f, 0, -0.5f));
  if (zone_lable* zl = S::ZL.try_get()) zl->print_check_point();
}

namespace {
// The lessons a finished first run marks as given, and a repeat of the lessons gives again.
constexpr bool player::_help::*kLessons[] = {&player::_help::main_start,   &player::_help::main_game,
                                             &player::_help::mt08_warning, &player::_help::mt09_first_start,
                                             &player::_help::mt10_first,   &player::_help::mt08_first_bdp,
                                             &player::_help::mt01_first,   &player::_help::mt01_drift,
                                             &player::_help::airbox,       &player::_help::king,
                                             &player::_help::speed_up,     &player::_help::king_foot};
}  // namespace

// Walks the member pointers in kLessons, so a flag added to that list is handled both here and in
// repeat_education().
void player::fin_education() {
  for (bool _help::*f : kLessons) help.*f = true;
  help.first_education_finished = true;
  if (_save_load* sl = S::SL.try_get()) sl->save_help();
}

// Clears only the listed lessons; first_education_finished stays true. With main_game cleared, the
// next leave_tavern_go() can take neither the race nor the wheel opening and goes to ride_off().
void player::repeat_education() {
  for (bool _help::*f : kLessons) help.*f = false;
  if (levels* lv = S::LVLS.try_get()) lv->goto_tavern();
}

}  // namespace game
