// Index: set-up / every frame / the ground feeder and the flight's end / after every update / hooks
#include "game/missions/mt10_flight.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "game/core/S.h"
#include "game/core/_audio.h"
#include "game/core/_save_load.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/missions/angar.h"
#include "game/road/pool.h"
#include "game/ui/NUI_kiwi.h"
#include "game/ui/NUI_menu.h"
#include "game/ui/zone_lable.h"
#include "game/vehicles/bike.h"
#include "game/vehicles/my_camera.h"

namespace game {

using eng::mathf;
using eng::vec3;

namespace {

bike* hero_vehicle() {
  player* pl = S::PL.try_get();
  return pl ? pl->Hero_bike.try_get() : nullptr;
}

}  // namespace

// ---- set-up ----

mt10_flight::_mis_type mt10_flight::scenario_for(int zone_part, bool general_beaten) {
  // Part 2 is tested first, so it is a boss flight even when the general was beaten; part 3
  // without that falls through to a trick flight.
  if (zone_part == 2) return _mis_type::boss;
  if (zone_part == 3 && general_beaten) return _mis_type::bonus;
  return _mis_type::trick;
}

float mt10_flight::trick_hard_for(int lvl) {
  // Falls as the level rises: level 0 gives 4, level 1 gives 3.4, and from level 5 on the clamp
  // holds it at 1.
  return mathf::clamp01((5 - static_cast<float>(lvl)) * 0.2f) * 3 + 1;
}

void mt10_flight::start() {
  levels* lv = S::LVLS.try_get();
  player* pl = S::PL.try_get();
  airbomb_X = eng::random::range(-6.0f, 6.0f);
  const bool first = lv && !lv->last_mission;
  start_camera_angle = 0;
  mission::start();
  // With no mission before this one, the run opens on this piece. feed_grounds waits for Load_List
  // to empty, so the take-off piece follows it.
  if (first && GR_after_landing) lv->Load_List.push_back(GR_after_landing);
  if (lv && !lv->zone_queue.empty()) {
    int n = tovik::get_zone_N();
    if (lv->missions_order.size() > 2) n -= 1;
    const int q = static_cast<int>(lv->zone_queue.size());
    // The double modulo keeps the index in range for a negative n as well: n = -1 in a queue of 4
    // gives 3, the last entry.
    zone_to = lv->zone_queue[static_cast<std::size_t>(((n % q) + q) % q)];
  }
  const int part = pl ? tovik::decod(pl->current_zone_part) : 1;
  mis_type = scenario_for(part, lv && lv->flight_bonus_mission);
  const mission* before = lv ? levels::mission_of(lv->last_mission) : nullptr;
  // A run that starts straight at the flight skips the take-off piece, but only after a mission
  // that opens runs and once the main game has begun.
  if (before && before->opens_run() && lv->start_from_flight && pl && pl->help.main_game)
    start_takeoff = false;
  crown_lvl = pl ? pl->get_lvl_plane() : 1;
  trick_hard = trick_hard_for(crown_lvl);
  // The end of the road built so far; update sets the checkpoint only once the vehicle is beyond
  // it.
  if (lv) take_off_x = lv->ground_build_x;
}

// ---- every frame ----

void mt10_flight::sky_panels() {
  pool* po = S::POOL.try_get();
  eng::object* L = po ? po->skyL.try_get() : nullptr;
  eng::object* R = po ? po->skyR.try_get() : nullptr;
  const float dt = eng::time::delta_time();
  // The panels take 5 seconds to slide in but only about 1.3 to slide out.
  if (change_zone_progress == 2) {
    if (L && !L->active_self()) {
      L->set_active(true);
      if (R) R->set_active(true);
    }
    sky_phase += 0.2f * dt;
  } else {
    sky_phase -= 0.75f * dt;
  }
  // Without the clamp the phase would keep falling outside the air stage, and the next slide-in
  // would start late.
  sky_phase = mathf::clamp01(sky_phase);
  // An empty curve falls back to a linear slide, which at phase 0.5 puts the left panel at z 12.1.
  const float s = sky_curve.empty() ? sky_phase : sky_curve.evaluate(sky_phase);
  if (L)
    L->transform.set_local_position(mathf::lerp(vec3(8.37f, 13.07f, 15.6f), vec3(8.37f, 13.07f, 8.6f), s));
  if (R)
    R->transform.set_local_position(mathf::lerp(vec3(8.37f, 13.07f, -15.6f), vec3(8.37f, 13.07f, -8.6f), s));
}

// change_zone_progress drives the flight: 0 before the first ground past take-off, 1 once that
// ground is queued, 2 in the air, 3 once the landing is queued. This method makes the step from 1
// to 2; feed_grounds makes the others.
void mt10_flight::update() {
  levels* lv = S::LVLS.try_get();
  player* pl = S::PL.try_get();
  // Called before the null checks, so the panels keep moving without a hero.
  sky_panels();
  bike* b = hero_vehicle();
  const eng::object* hv = pl ? pl->HeroBikeT.try_get() : nullptr;
  if (!lv || !pl) return;

  // Taken once per flight, in zone part 2 only, and not when the run itself began at the flight.
  if (!take_off_check_point && tovik::decod(pl->current_zone_part) == 2 && b && !b->crashed() && hv &&
      hv->transform.position().x > take_off_x && !lv->start_from_flight) {
    take_off_check_point = true;
    pl->flight_checkpoint_timer = 0.1f;
    pl->check_checkpoint_type = player::_CPtype::flight;
  }

  if (!hv) return;
  // Waits for the vehicle to reach the queued piece, since pieces are queued well ahead of the
  // hero.
  if (change_zone_progress == 1 && hv->transform.position().x > switch_x) {
    change_zone_progress = 2;
    lv->switch_zone_type(levels::zones_types::air);
    eng::log::info(std::string("flight: in the air, ") +
                   (mis_type == _mis_type::boss    ? "boss fight"
                    : mis_type == _mis_type::bonus ? "bonus flight"
                                                   : "trick flight") +
                   " at plane level " + std::to_string(crown_lvl));
    if (mis_type == _mis_type::boss)
      if (zone_lable* zl = S::ZL.try_get()) zl->print_plane_lable();
  }
  feed_grounds();
}

// ---- the ground feeder and the flight's end ----

mt10_flight::bonus_line mt10_flight::bonus_summary(int saved, int dropped) {
  bonus_line l;
  // 12 of 20 gives the key "$12/20 " and counts as close; 10 of 20 does not, as the gap must be
  // under 10. With none dropped, 0 of 0 takes the other branch and counts as all saved.
  if (saved < dropped) {
    l.key = "$" + std::to_string(saved) + "/" + std::to_string(dropped) + " ";
    l.close = saved > dropped - 10;
  } else {
    l.key = "kiwi_mt10_save";
    l.all = true;
  }
  return l;
}

void mt10_flight::feed_grounds() {
  levels* lv = S::LVLS.try_get();
  const eng::object* root = S::cam_root.try_get();
  // One piece at a time: nothing is added until the loader has emptied the list.
  if (!feed_road || !lv || !root || !lv->Load_List.empty()) return;
  // A scene without one of the four grounds rides the registry's plain piece in its place.
  auto queue = [this, lv](const eng::prefab* p) {
    if (!p) p = next_ground();
    if (p) lv->Load_List.push_back(p);
  };
  // Feeds only when the camera comes within ground_update_offset of the road's end: built to 300
  // with an offset of 100, that is past x 200.
  if (root->transform.position().x <= lv->ground_build_x - lv->ground_update_offset) return;
  if (ground_count <= 0) {
    // A crashed hero holds the flight open, and the end is tried again on later updates.
    if (const bike* b = hero_vehicle(); b && b->crashed()) return;
    end_flight();
    return;
  }
  if (start_takeoff) {
    queue(GR_takeoff);
    start_takeoff = false;
    return;
  }
  // The count stops at 2, so air pieces repeat until level_fin is set. Then 2 becomes 1 for the
  // landing and 1 becomes 0 for the piece after it, and the next feed ends the flight.
  if (ground_count > 2 || level_fin) ground_count -= 1;
  if (change_zone_progress == 0) {
    change_zone_progress = 1;
    switch_x = lv->ground_build_x + 10;
  }
  if (ground_count == 1) {
    // Moving to 3 makes the zone switch and the bonus message happen once per flight.
    if (change_zone_progress <= 2) {
      change_zone_progress = 3;
      lv->switch_zone_type(zone_to);
      eng::log::info("flight: landing queued, zone type " + std::to_string(static_cast<int>(zone_to)));
      if (mis_type == _mis_type::bonus) {
        const bonus_line l = bonus_summary(girl_saved, girl_dropped);
        NUI_menu* nui = S::NUI.try_get();
        if (nui)
          nui->call_plane_girl({l.key}, NUI_menu::_plane_girl_mode::online_midle,
                               l.all     ? NUI_kiwi::_Atype::smile
                               : l.close ? NUI_kiwi::_Atype::ooy
                                         : NUI_kiwi::_Atype::shock);
        if (l.all) {
          tovik::add_cur_score("flight_bonus_save_all");
          if (_audio* au = S::AU.try_get()) au->play(au->PLANE.take_all_girls);
        }
      }
    }
    queue(GR_landing);
  } else if (ground_count == 0) {
    queue(GR_after_landing);
  } else {
    queue(GR_in_air);
  }
}

void mt10_flight::end_flight() {
  levels* lv = S::LVLS.try_get();
  player* pl = S::PL.try_get();
  pool* po = S::POOL.try_get();
  eng::log::info("flight: landed");
  if (pl) pl->rate.later = false;
  _save_load* sl = S::SL.try_get();
  if (sl) sl->save_rate();
  if (po)
    if (eng::object* e = po->ene_plane.try_get()) e->set_active(false);
  if (lv) {
    // Both flags are cleared before the hand-over, so the next mission does not begin as another
    // flight start; save_start_from at the end then stores the state after it.
    lv->start_from_flight = false;
    lv->start_from_middle = false;
    lv->next_mission(false);
  }
  if (po) {
    // sky_panels only slides the panels and switches them on, so they have to be switched off
    // here.
    if (eng::object* L = po->skyL.try_get()) L->set_active(false);
    if (eng::object* R = po->skyR.try_get()) R->set_active(false);
  }
  if (sl) sl->save_start_from();
}

// ---- after every update ----

void mt10_flight::late_update() {
  const player* pl = S::PL.try_get();
  if (!pl) return;
  if (pl->help.main_game) {
    // The scenarios run only in the air: not during take-off, nor once the landing is queued.
    if (change_zone_progress != 2) return;
    switch (mis_type) {
      case _mis_type::boss:
        update_boss();
        break;
      case _mis_type::trick:
        update_trick();
        break;
      case _mis_type::bonus:
        update_bonus();
        break;
    }
    return;
  }
  // Before the main game has begun, reaching the air ends the tutorial instead of starting a
  // scenario.
  if (change_zone_progress == 2) tutorial_ending();
}

void mt10_flight::tutorial_ending() {
  if (NUI_menu* nui = S::NUI.try_get()) nui->elements_close_all();
  my_camera* cam = S::cam_root_s.try_get();
  if (!cam) return;
  cam->current_post = 1;
  // Called again each frame until the fade reaches its full alpha, so the education ends and the
  // tavern loads behind a finished fade. The size test guards entry 1.
  if (cam->post.size() < 2 || cam->post[1].alpha < cam->post[1].MAXalpha) return;
  if (player* pl = S::PL.try_get()) pl->fin_education();
  if (levels* lv = S::LVLS.try_get()) lv->goto_tavern();
}

// ---- hooks ----

void mt10_flight::road_width(levels& lv) const {
  lv.last_wb_set = 2;
  lv.set_water_border = 4.5f;
}

void mt10_flight::turns_before(float camera_ang, const turn_picks& t,
                               std::vector<const eng::prefab*>& out) const {
  // The flight is met at heading 0. One pick laid twice turns 180 right round, and the roles at 90
  // and 270 are the reverse of those that lead to 180.
  if (camera_ang == 180) {
    const eng::prefab* turn = t.random();
    out.push_back(turn);
    out.push_back(turn);
  } else if (camera_ang == 90) {
    out.push_back(t.role(1));
  } else if (camera_ang == 270) {
    out.push_back(t.role(0));
  }
}

void mt10_flight::respawn(respawn_stage stage, respawn_ctx& ctx) const {
  // Stage 1 lasts from queuing the first ground past take-off until the vehicle passes switch_x.
  // Outside it ctx is left untouched, so placed is not set here.
  if (stage != respawn_stage::flight || change_zone_progress != 1) return;
  const pool* po = S::POOL.try_get();
  const angar* hangar = po ? po->flight_mission_angar.try_get() : nullptr;
  if (!hangar) return;
  ctx.P = hangar->game_object().transform.position();
  ctx.placed = true;
  ctx.from_hangar = true;
}

float mt10_flight::camera_lead(const bike* hero_vehicle, float lead) const {
  // With no vehicle, or one that is not of the air type, the caller's lead is returned unchanged.
  return hero_vehicle && hero_vehicle->Ttype == bike::_Ttype::air ? 5.0f : lead;
}

}  // namespace game
