/*
 * Runs a one-on-one race from the start line to the result. The start fixes the finish x and finds
 * the rival, or leaves it to be built later; each update then counts down, queues road and handles
 * both riders, in that order. Queuing a piece lowers ground_count, and the hook for a loaded piece
 * reads it to choose what lies there. The movement flag of the rival's vehicle doubles as the sign
 * that the rival has not finished, so the rival is handled before the hero.
 */
#include "game/missions/mt04_race.h"

#include <cmath>
#include <string>

#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "game/combat/air_box_2.h"
#include "game/core/S.h"
#include "game/core/_audio.h"
#include "game/core/_save_load.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/missions/mt00_tavern.h"
#include "game/missions/mt04_tribuna.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/ui/NUI_elements.h"
#include "game/ui/NUI_menu.h"
#include "game/ui/ads_conrtoller.h"
#include "game/ui/analytic.h"
#include "game/ui/zone_lable.h"
#include "game/vehicles/bike.h"
#include "game/vehicles/my_camera.h"
#include "game/vehicles/photocam.h"

namespace game {
namespace {

using eng::mathf;
using eng::vec3;
using mode = NUI_menu::_plane_girl_mode;
using mood = NUI_kiwi::_Atype;

void save_start_flags() {
  if (_save_load* sl = S::SL.try_get()) sl->save_start_from();
}

void show(NUI_menu::element_list& list, std::size_t i) {
  if (i >= list.size()) return;
  if (NUI_elements* e = list[i].try_get()) {
    e->game_object().set_active(true);
    e->status = true;
  }
}

void place(const eng::ref<eng::object>& r, vec3 at) {
  if (eng::object* o = r.try_get()) {
    o->set_active(true);
    o->transform.set_position(at);
  }
}

}  // namespace

void mt04_race::start() {
  player* pl = S::PL.try_get();
  levels* lv = S::LVLS.try_get();
  // The scores are held encoded, so reads go through decod and writes through cod. A total of 1 or
  // more raises the level by one and drops to 0: 5 also gives a single level.
  if (pl && tovik::decod(pl->total_score) >= 1) {
    pl->score_lvl = tovik::cod(tovik::decod(pl->score_lvl) + 1);
    pl->total_score = tovik::cod(0);
    if (_save_load* sl = S::SL.try_get()) sl->save_score_lvl();
  }
  if (lv) lv->start_from_race = false;
  save_start_flags();
  // Copied before any piece is queued, because ground_count falls from then on while the
  // first-piece and half-way tests need the full number.
  max_ground_count = ground_count;
  start_camera_angle = start_cam_angle == mt01_route::_start_angle::random
                           ? 90.0f * static_cast<float>(eng::random::range_inclusive(0, 3))
                           : 90.0f * static_cast<float>(start_cam_angle);
  const bool after_tavern = lv && lv->last_mission;
  mission::start();
  if (after_tavern)
    if (const mt00_tavern* t = lv->last_mission.get()->get_component<mt00_tavern>()) opponent = t->opponent;
  if (!opponent) {
    // A run started straight into the race has no tavern to line it up: it makes its own start once the
    // road has made the hero, and holds the hero for the countdown as a race start from the tavern does.
    own_start_ = true;
    if (pl) pl->controlable = false;
  }
  take_rival();
  // With 3 grounds this is 4 * 15 - 1 = 59, which puts the finish threshold at 57 and the respawn
  // limit at 55.
  last_ground_X = static_cast<float>(ground_count + 1) * 15 - 1;
}

void mt04_race::take_rival() {
  opp_bike_S = tovik::bbikeS(opponent.try_get());
  if (bike* ob = opp_bike_S.try_get()) ob->movement_enable = false;
}

void mt04_race::own_start() {
  const player* pl = S::PL.try_get();
  const eng::object* hero = pl ? pl->HeroBikeT.try_get() : nullptr;
  // The hero may not exist yet; own_start_ then stays set and the next update tries again.
  if (!hero) return;
  own_start_ = false;
  // Where the tavern puts them, taken from the hero's place instead of the tavern's.
  const vec3 h = hero->transform.position();
  // A hero at (1, 0, -2) gives a zero shift, so everything lands on the tavern's own constants. A
  // hero at x 6 moves the rival, the line and the stand by 5; only the rival takes the shift in y
  // and z.
  const vec3 from_hero = h - vec3(1, 0, -2);
  opponent = mt00_tavern::build_rival(mt00_tavern::rival_at + from_hero);
  take_rival();
  if (pool* po = S::POOL.try_get()) {
    place(po->race_start_line, vec3(mt00_tavern::race_start_line_at.x + from_hero.x, 0, 0));
    place(po->tribune, vec3(mt00_tavern::tribune_at.x + from_hero.x, 0, 0));
  }
}

void mt04_race::update() {
  const player* pl = S::PL.try_get();
  bike* ob = opp_bike_S.try_get();
  if (pl && pl->temp_hotkeys && ob) {
    if (eng::input::get_key_down(eng::key_code::left_control))
      last_ground_X = ob->game_object().transform.position().x;
    if (eng::input::get_key_down(eng::key_code::backspace)) ob->crash(ob->bike_velocity);
  }
  // Comes before the countdown, so a rival built in this frame is already under its hold.
  if (own_start_) own_start();
  const float dt = eng::time::delta_time();
  if (start_timer > 0) countdown(dt);
  feed_race();
  control_opponent();
}

void mt04_race::countdown(float dt) {
  start_timer -= dt;
  const int whole = static_cast<int>(start_timer);
  // From 3 the first frame already truncates to 2, so at ordinary frame times the banner gets 2, 1
  // and 0, once each.
  if (whole != old_start_timer) {
    old_start_timer = whole;
    if (zone_lable* zl = S::ZL.try_get()) zl->race_timer(whole);
  }
  player* pl = S::PL.try_get();
  bike* hv = pl ? pl->Hero_bike.try_get() : nullptr;
  // Both held every frame, not once: a rider that has only just climbed onto its vehicle switches its
  // movement on by itself as it sits down.
  if (hv) {
    hv->god_culldown = 0;
    hv->movement_enable = false;
  }
  if (bike* ob = opp_bike_S.try_get()) ob->movement_enable = false;
  // Release comes at 0.5, about 2.5 seconds after a start at 3. What follows runs once, because
  // start_timer ends at 0 and update then stops calling here.
  if (start_timer > 0.5f) return;
  if (my_camera* cam = S::cam_root_s.try_get()) cam->look_at = my_camera::_look_at::Hero;
  if (hv) {
    hv->movement_enable = true;
    hv->movement_angle = -45;
    hv->cur_movement_angle = 0;
    hv->speed_UP = 1;
  }
  if (_audio* au = S::AU.try_get(); au && au->MUSIC.all_music.size() > 5)
    au->play_music(au->MUSIC.all_music[5], true);
  if (pool* po = S::POOL.try_get(); po && hv)
    po->add_long_bost(vec3(hv->game_object().transform.position().x + 40, 0.1f, 0), 1);
  if (pl) pl->controlable = true;
  if (bike* ob = opp_bike_S.try_get()) ob->movement_enable = true;
  if (NUI_menu* nui = S::NUI.try_get()) nui->open_game();
  start_timer = 0;
}

void mt04_race::feed_race() {
  levels* lv = S::LVLS.try_get();
  const eng::object* root = S::cam_root.try_get();
  if (!lv || !root || !lv->Load_List.empty()) return;
  if (root->transform.position().x <= lv->ground_build_x - lv->ground_update_offset) return;
  if (ground_count != max_ground_count)
    if (photocam* pc = S::PC.try_get()) pc->prepare_shot("race");
  // From 3 the count runs 2 and 1 for road pieces and 0 for the finish, then goes on below 0.
  // Testing for exactly 0 moves the line and the stand to the finish only once.
  --ground_count;
  if (ground_count == 0)
    if (pool* po = S::POOL.try_get()) {
      place(po->race_start_line, vec3(last_ground_X - 2, 0, 0));
      place(po->tribune, vec3(last_ground_X + 2, 0, 0));
    }
  // Without a finish prefab the later pieces are drawn like the earlier ones. The upper bound of
  // range is excluded, so the size of GR_land is a valid limit.
  const eng::prefab* piece =
      ground_count <= 0 && GR_land_fin ? GR_land_fin
      : GR_land.empty()
          ? next_ground()
          : GR_land[static_cast<std::size_t>(eng::random::range(0, static_cast<int>(GR_land.size())))];
  if (piece) lv->Load_List.push_back(piece);
}

void mt04_race::AfterLoad() {
  levels* lv = S::LVLS.try_get();
  pool* p = S::POOL.try_get();
  if (!lv || !p) return;
  const float B = lv->ground_build_x;
  // With 3 grounds, 3 / 2 is 1, so the box comes with the piece loaded at count 0; with 10 it
  // comes at count 4. speed_up_drop keeps it to one box.
  if (ground_count + 1 == max_ground_count / 2 && !speed_up_drop) {
    const vec3 at = tovik::way_V3_airbox_by_X(B - 3);
    p->crash_walls_point(at, 3);
    if (NUI_menu* nui = S::NUI.try_get()) nui->say_airbox_thrown();
    p->get_airbox(p->airbox.shield_SUP.try_get(), at, false);
    speed_up_drop = true;
  }
  if (ground_count != max_ground_count && opponent && ground_count <= 0) return;
  p->add_short_boost(tovik::way_V3_by_X(B - 7.5f), false);
  vec3 slow = tovik::way_V3_by_X(B + 7.5f);
  // Two draws out of three shift this pad by 2 across the road: z 3 becomes 1, -3 becomes -1, and
  // 0 goes to -2.
  if (eng::random::range_inclusive(0, 2) > 0) slow.z += slow.z < 0 ? 2.0f : -2.0f;
  p->add_short_boost(slow, true);
}

void mt04_race::control_opponent() {
  eng::object* opp = opponent.try_get();
  player* pl = S::PL.try_get();
  bike* hv = pl ? pl->Hero_bike.try_get() : nullptr;
  bike* ob = opp_bike_S.try_get();
  if (!opp || !hv || !ob) return;
  const float dt = eng::time::delta_time();
  eng::transform& ht = hv->game_object().transform;
  eng::transform& ot = ob->game_object().transform;

  // Contact push: the two vehicles part at one unit a second each, across the road plane only.
  {
    const vec3 h = ht.position(), o = ot.position();
    vec3 d(h.x - o.x, 0, h.z - o.z);
    const float len = std::sqrt(d.x * d.x + d.z * d.z);
    // Nearness is measured in three dimensions but the push uses only x and z, so len can be 0 for
    // riders one above the other; the test avoids dividing by it.
    if (mathf::distance(h, o) < 1.5f && len > 0) {
      d = d / len;
      ht.set_position(h + d * dt);
      ot.set_position(o - d * dt);
    }
  }

  const eng::object* root = S::cam_root.try_get();
  // A held or finished rival is left alone. With the camera at 30, a rival at 43 is set to 40 and
  // one at 17 to 20; z comes from the road there and the height is kept.
  if (ob->movement_enable && root) {
    const float cx = root->transform.position().x;
    vec3 o = ot.position();
    if (o.x > cx + 10) {
      const vec3 w = tovik::way_V3_by_X(cx + 10);
      o = vec3(w.x, o.y, w.z);
      ot.set_position(o);
    }
    if (o.x < cx - 10) {
      const vec3 w = tovik::way_V3_by_X(cx - 10);
      ot.set_position(vec3(w.x, o.y, w.z));
    }
  }

  // Clearing movement_enable here is what makes hero_finish read a loss, so if both cross in the
  // same frame the rival wins. A crashed rival does not count as finished.
  if (opp->transform.position().x > last_ground_X - 2 && !ob->crashed()) {
    ob->cur_movement_speed = mathf::lerp(ob->cur_movement_speed, 0.0f, dt);
    ob->movement_enable = false;
    ob->god = true;
    const vec3 o = ot.position();
    if (o.x > last_ground_X) ot.set_position(vec3(last_ground_X, o.y, o.z));
  }

  const eng::object* hero = pl->Hero.try_get();
  if (!hero || hero->transform.position().x <= last_ground_X - 2 || hv->crashed()) return;
  hero_finish(dt);
}

void mt04_race::show_end_controls() {
  NUI_menu* nui = S::NUI.try_get();
  if (!nui) return;
  if (restart4ad) {
    for (std::size_t i = 0; i < nui->elements.race_restart4ad.size(); ++i)
      show(nui->elements.race_restart4ad, i);
  } else {
    show(nui->elements.take_crown, 0);
    show(nui->elements.take_crown, 2);
  }
}

void mt04_race::hero_finish(float dt) {
  player* pl = S::PL.try_get();
  levels* lv = S::LVLS.try_get();
  bike* hv = pl->Hero_bike.try_get();
  NUI_menu* nui = S::NUI.try_get();
  _audio* au = S::AU.try_get();
  fin_timer -= dt;
  if (fin_timer < 0.5f) show_end_controls();
  if (fin_timer < 0 && pl->press && lv) {
    lv->goto_tavern();
    return;
  }
  // Control is taken away further down, so this block decides the outcome on the first frame past
  // the finish, and later frames only run the timers, the stop and the camera.
  if (pl->controlable) {
    if (nui) nui->elements_close_all();
    const bike* ob = opp_bike_S.try_get();
    const bool won = hero_finished == 0 && ob && ob->movement_enable;
    if (won) {
      pool* po = S::POOL.try_get();
      mt04_tribuna* stand = po ? po->mt_tribune.try_get() : nullptr;
      if (!stand || !stand->supporters_glad) {
        analytic::fin_race("win");
        if (au) au->play(au->RACE.crowd_glad);
        if (photocam* pc = S::PC.try_get()) pc->prepare_shot("race_win");
        pl->rate.rate_wait += 3;
      }
      if (stand) stand->supporters_glad = true;
      if (lv) {
        lv->start_from_race = false;
        lv->start_from_new_npc = true;
      }
      save_start_flags();
      if (zone_lable* zl = S::ZL.try_get()) zl->race_final(true);
    } else {
      analytic::fin_race("lose");
      if (au) au->play(au->RACE.crowd_sad);
      const ads_conrtoller* ads = S::ADS.try_get();
      restart4ad = ads && ads->RewardedIsReady();
      if (lv) lv->start_from_race = false;
      save_start_flags();
      if (nui) {
        if (restart4ad)
          nui->call_plane_girl({"restart_race4ads"}, mode::online_hold, mood::simple);
        else
          nui->call_plane_girl({"lose_race"}, mode::online_hold, mood::ooy);
      }
      // The restart controls then appear after about half a second instead of one and a half.
      if (restart4ad) fin_timer = 1;
      // A loss keeps the counter at least two short of its limit: with a limit of 10, 9 becomes 8
      // and 8 stays.
      if (pl->rate.rate_wait >= pl->rate.rate_wait_max - 1) pl->rate.rate_wait = pl->rate.rate_wait_max - 2;
    }
  }
  if (hero_finished < 0.5f) hero_finished = mathf::clamp01(hero_finished + dt);
  pl->controlable = false;
  if (hv) {
    hv->movement_enable = false;
    hv->god = true;
    hv->drift_hold = 0;
    const float z = hv->game_object().transform.position().z;
    if (z > 2) hv->movement_angle = 45;
    if (z < -2) hv->movement_angle = -45;
  }
  if (my_camera* cam = S::cam_root_s.try_get()) {
    cam->look_at = my_camera::_look_at::Pos;
    cam->look_at_pos = vec3(last_ground_X + 2, 0, 0);
  }
}

void mt04_race::respawn(respawn_stage stage, respawn_ctx& ctx) const {
  // With the finish at 59 a rider is put back at 55, short of the threshold at 57, and still has
  // to cross it. Otherwise ctx is left untouched.
  if (stage != respawn_stage::race || ctx.ref_x <= last_ground_X - 4) return;
  ctx.P = tovik::way_V3_by_X(last_ground_X - 4);
  ctx.placed = true;
}

eng::object* mt04_race::photo_subject(std::string_view mode) const {
  return mode == "race" ? opponent.try_get() : nullptr;
}

}  // namespace game
