/*
 * Two drivers share the lesson state in education: education_step moves it from 1 to 4 by watching
 * how the hero rides, and feed_route moves it from 4 through 9 and back to 0 as pieces are queued.
 * Lesson pieces leave ground_count alone, so the full route still follows the lesson. add_coins
 * stays idle until the state is 0 and then records the first coin in first_skull; update waits for
 * the hero to come near that coin and closes the lesson for good. In state 1 the lesson also owns
 * the game's clock, which hold_time hands over and takes back.
 */
#include "game/missions/mt01_route.h"

#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "game/combat/air_box_2.h"
#include "game/core/S.h"
#include "game/core/_audio.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/ui/NUI_menu.h"
#include "game/vehicles/bike.h"

namespace game {
namespace {

using mode = NUI_menu::_plane_girl_mode;
using mood = NUI_kiwi::_Atype;

void say(const char* key, mode m, mood md) {
  if (NUI_menu* nui = S::NUI.try_get()) nui->call_plane_girl_str(key, m, md);
}

void show_finger(bool drift) {
  if (pool* p = S::POOL.try_get()) p->show_finger(drift);
}

void hide_finger() {
  if (pool* p = S::POOL.try_get()) p->hide_finger();
}

void crown_plus() {
  if (_audio* au = S::AU.try_get()) au->play(au->GUI.crown_plus);
}

}  // namespace

void mt01_route::start() {
  player* pl = S::PL.try_get();
  // Control is withheld from the start and comes back in state 1, once the slowed clock has
  // reached 0. The current heading becomes the baseline for the first counted turn.
  if (pl && !pl->help.mt01_first) {
    education = 1;
    pl->controlable = false;
    if (const bike* hb = pl->Hero_bike.try_get()) education_helper = hb->movement_angle;
  }
  start_camera_angle = start_angle_degrees(start_cam_angle);
  mission::start();
}

// A mission switched off in state 1 would otherwise leave the game running at the lesson's slowed
// clock.
void mt01_route::on_disable() { hold_time(false); }

void mt01_route::hold_time(bool on) const {
  // A negative value means that no scale is held.
  if (NUI_menu* nui = S::NUI.try_get()) nui->held_time_scale = on ? education_timeSC : -1.0f;
}

const eng::prefab* mt01_route::land() const {
  // The cast is needed because next_ground is not const.
  if (GR_land.empty()) return const_cast<mt01_route*>(this)->next_ground();
  return GR_land[static_cast<std::size_t>(eng::random::range(0, static_cast<int>(GR_land.size())))];
}

void mt01_route::update() {
  player* pl = S::PL.try_get();
  const NUI_menu* nui = S::NUI.try_get();
  // The lesson runs on unscaled time, which a pause does not stop, so it has to be skipped here
  // while the pause is on.
  if (education > 0 && !(nui && nui->pause)) education_step();
  if (education != 1) hold_time(false);

  const eng::object* hero = pl ? pl->HeroBikeT.try_get() : nullptr;
  // With the coin at x 100 this fires once the hero is past x 92. Setting mt01_first below makes
  // it fire a single time.
  if (pl && hero && first_skull.x > 1 && !pl->help.mt01_first &&
      first_skull.x < hero->transform.position().x + 8) {
    // The first coin after the lesson: the lesson is over for good from here.
    if (pool* p = S::POOL.try_get()) p->get_help_arrow(first_skull, eng::vec3(0, 0.5f, 0), nullptr);
    pl->help.mt01_first = true;
    if (NUI_menu* n = S::NUI.try_get()) n->slomo_timer = 1;
    say("kiwi_mt01_first", mode::online_message, mood::passion);
  }
  feed_route();
}

// Queues at most one piece per call, and none while the loader still has one waiting. With a build
// end of 100 and an offset of 30, the next piece is queued once the camera passes x 70. The count
// is tested before laying, so a count of 3 gives three ordinary pieces and the fourth request
// finishes the mission.
void mt01_route::feed_route() {
  levels* lv = S::LVLS.try_get();
  const eng::object* root = S::cam_root.try_get();
  if (!lv || !root || !lv->Load_List.empty()) return;
  const float cam_x = root->transform.position().x;
  if (cam_x <= lv->ground_build_x - lv->ground_update_offset) return;
  if (ground_count < 1) {
    finish();
    return;
  }
  auto append = [lv](const eng::prefab* p) {
    if (p) lv->Load_List.push_back(p);
  };
  // The count is spent even when land gives no prefab, so a missing ground cannot keep the mission
  // from ending.
  auto ordinary = [&] {
    --ground_count;
    append(land());
  };
  switch (education) {
    case 9:
      // The state is cleared before this piece is queued, so its load hook finds 0 and lays the
      // first coins.
      education = 0;
      ordinary();
      break;
    case 1:
    case 2:
    case 3:
    case 4:
    case 7:
    case 8:
      // States 1 to 3 repeat this ground for as long as the rider needs; the later states move on
      // by one with each piece.
      append(education_land ? education_land : land());
      if (education == 4) {
        education = 5;
      } else if (education == 7) {
        education = 8;
      } else if (education == 8) {
        education = 9;
        say("kiwi_mt01_airbox", mode::online_message, mood::smile);
        if (pool* p = S::POOL.try_get()) {
          // The box comes down 13 units ahead of the camera, with the plane's shadow 5 units
          // ahead.
          p->get_airbox(p->airbox.shield.try_get(), eng::vec3(cam_x + 13, 0, 0), false);
          p->add_plane_shadow(eng::vec3(cam_x + 5, 0, 0),
                              static_cast<float>(eng::random::range_inclusive(0, 359)));
        }
      }
      break;
    case 5:
      say("kiwi_mt01_walls", mode::online_message, mood::ooy);
      education = 6;
      append(land());
      break;
    case 6:
      education = 7;
      append(land());
      break;
    default:
      ordinary();
      break;
  }
}

void mt01_route::add_coins() {
  if (education != 0) return;
  levels* lv = S::LVLS.try_get();
  pool* p = S::POOL.try_get();
  const player* pl = S::PL.try_get();
  if (!lv || !p) return;
  for (int i = 0; i < 5; ++i) {
    const float x = lv->ground_build_x - 7 + static_cast<float>(i);
    const eng::vec3 at = tovik::way_V3_by_X(x);
    p->add_coin(at, false);
    // An x below 1 marks the coin as not yet chosen, so later pieces do not move it.
    if (i == 0 && pl && !pl->help.mt01_first && first_skull.x < 1) first_skull = at;
  }
}

void mt01_route::education_step() {
  player* pl = S::PL.try_get();
  bike* hb = pl ? pl->Hero_bike.try_get() : nullptr;
  const eng::object* hero = pl ? pl->HeroBikeT.try_get() : nullptr;
  if (!hb || !hero) return;
  // The lesson may hold the game's clock at 0, where a scaled delta would be 0 too and the clock
  // could never rise again.
  const float udt = eng::time::unscaled_delta_time();
  const float speed = hb->cur_movement_speed;
  const bool wrecked = hb->crashed();

  if (education == 1) {
    const float a = hb->movement_angle;
    // A turn counts when the heading is more than 45 degrees from the last counted one, which then
    // becomes the new baseline: from 0, a swing to 50 counts, and so does the next one to -10.
    if (std::fabs(education_helper - a) > 45) {
      ++education_progress;
      education_helper = a;
    }
    if (education_progress >= 2 && !wrecked && speed > 1) {
      say("kiwi_mt01_turn", mode::online_hold, mood::simple);
      show_finger(false);
    }
    // The clock recovers by 3 per real second, so from a standstill it is back at full speed in a
    // third of a second.
    const float rise = eng::mathf::clamp01(education_timeSC + 3 * udt);
    // The slowdown applies until the first turn is counted; after that the clock just recovers.
    if (education_progress <= 0) {
      const levels* lv = S::LVLS.try_get();
      const float W = lv ? lv->water_border_new : 0.0f;
      const float z = hero->transform.position().z;
      // The two edges are not mirror images: 4.5 from the +z edge, 3.5 from the -z edge.
      if ((z > W - 4.5f && a < 0) || (z < 3.5f - W && a > 0)) {
        // The clamp ends at exactly 0, which the equality test further down relies on to give
        // control.
        education_timeSC = eng::mathf::clamp01(education_timeSC - 3 * udt);
        say("kiwi_mt01_turn", mode::online_hold, mood::simple);
        show_finger(false);
      } else {
        education_timeSC = rise;
      }
    } else {
      education_timeSC = rise;
    }
    // A wreck lets the clock go as a stop does: held at 0 the down timers would never bring the hero back.
    if (speed < 1 || wrecked) {
      education_progress = 0;
      education_timeSC = 1;
      education_helper = a;
    } else if (education_timeSC == 0) {
      // The player gets control only once the game stands still at an edge.
      pl->controlable = true;
    }
    if (education_progress >= 5) {
      // From here the helper is a clock in seconds, so the old heading must not remain in it.
      education_helper = 0;
      education_progress = 0;
      education = 2;
      education_timeSC = 1;
      hide_finger();
      crown_plus();
      say("kiwi_mt01_turn_fin", mode::online_hold, mood::smile);
    }
    hold_time(education == 1);
    return;
  }

  const float dt = eng::time::delta_time();
  if (education == 2) {
    education_helper += dt;
    // A wreck or low speed at the 2 second mark only delays the step, since the clock keeps
    // counting.
    if (education_helper > 2 && !wrecked && speed > 2) {
      education_progress = 0;
      education = 3;
      education_helper = 0;
      education_timeSC = 1;
      say("kiwi_mt01_drift", mode::online_hold, mood::simple);
      pl->help.mt01_drift = true;
    }
    return;
  }

  if (education == 3) {
    // The drift clock stands still here and keeps its value.
    if (wrecked || speed <= 3) {
      hide_finger();
      return;
    }
    show_finger(true);
    // Letting go too early starts the 2 seconds again, so they must be ridden in one drift,
    // counted after drift_hold has passed 1.
    if (hb->drift_hold <= 1) {
      education_helper = 0;
      say("kiwi_mt01_drift", mode::online_hold, mood::simple);
      return;
    }
    education_helper += dt;
    say("kiwi_mt01_drift_hold", mode::online_hold, mood::simple);
    if (education_helper > 2) {
      say("kiwi_mt01_drift_fin", mode::online_message, mood::smile);
      // From state 4 on, feed_route carries the lesson forward.
      education = 4;
      education_progress = 0;
      education_helper = 0;
      education_timeSC = 1;
      hide_finger();
      crown_plus();
    }
  }
}

}  // namespace game
