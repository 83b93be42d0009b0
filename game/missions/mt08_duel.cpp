/*
 * Runs a bomb duel as a small per-frame state machine. start settles lives, volley size and
 * ground; a loaded road piece then spawns the rival, and update refreshes the display, steers the
 * rival and tests for the win. Two phases falling from 1 to 0 pace the attack: bomb_wait_phase
 * holds back a volley, bomb_drop_phase a single bomb. Hits from bombs and the gun lower cur_life
 * and both end in beat_rival, after which win_check waits for the wreck and finishes the mission.
 */
#include "game/missions/mt08_duel.h"

// Index: level and set-up / the rival's spawn / the lives display / the rival's control (go, rubber band,
// pace, the volley) / the win / hits by bombs and the gun

#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "engine/scene/prefab.h"
#include "game/combat/bomb.h"
#include "game/combat/shot_place.h"
#include "game/core/S.h"
#include "game/core/_audio.h"
#include "game/core/_save_load.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/ui/NUI_elements.h"
#include "game/ui/NUI_menu.h"
#include "game/ui/zone_lable.h"
#include "game/vehicles/bike.h"
#include "game/vehicles/biker.h"
#include "game/vehicles/burning.h"
#include "game/vehicles/photocam.h"
#include "game/vehicles/ride_physics.h"

namespace game {
namespace {

using eng::mathf;
using eng::vec3;
using mode = NUI_menu::_plane_girl_mode;
using mood = NUI_kiwi::_Atype;

// delta_angle works in degrees, so the radians are converted going in and the result comes out in
// degrees; shot_hits turns it back before comparing it with its tolerance.
float yaw_delta_rad(float a, float b) { return mathf::delta_angle(a * mathf::rad2deg, b * mathf::rad2deg); }

}  // namespace

// ---- level and set-up ----

mt08_duel::level_row mt08_duel::level_values(int L) {
  // Integer division adds a bomb every second level: L = 5 gives 3 bombs at speed 1.25, so 0.8 s
  // each. The speed reaches its cap at L = 12, and the formula already yields 8 bombs at 14 and
  // 15, where the last row freezes it.
  level_row r{L / 2 + 1, mathf::min(1 + 0.05f * static_cast<float>(L), 1.6f), false, false};
  if (L >= 4) r.walls = true;
  if (L >= 10) r.megabomb_last = true;
  if (L >= 16) r.bombs = 8;
  return r;
}

void mt08_duel::start() {
  player* pl = S::PL.try_get();
  const bool main_game = pl && pl->help.main_game;
  if (main_game)
    if (zone_lable* zl = S::ZL.try_get()) zl->print_duel_lable();
  GR_land = GR_land_no_walls;
  // A random duel keeps the ground without walls and leaves last_megabomb and bomb_drop_speed at
  // their field values.
  if (random_lifes) {
    max_life = eng::random::range_inclusive(1, 2);
    max_bomb_count = eng::random::range_inclusive(1, 3);
  } else {
    const int L = main_game && pl ? pl->get_lvl_duel() : 0;
    const level_row r = level_values(L);
    last_megabomb = r.megabomb_last;
    max_bomb_count = r.bombs;
    bomb_drop_speed = r.drop_speed;
    if (r.walls) GR_land = GR_land_walls;
    // The smaller of the two counts: part 3 gives one life in zone 1 and two in zone 2.
    const int part = pl ? tovik::decod(pl->current_zone_part) : 1;
    const int zone = pl ? tovik::decod(pl->current_zone) : 1;
    // The display has three pips, and a stored counter may hold anything.
    max_life = mathf::clamp(mathf::min(part, zone), 1, 3);
  }
  cur_bomb_count = max_bomb_count;
  cur_life = max_life;
  start_camera_angle = start_angle_degrees(start_cam_angle);
  mission::start();
}

// The win check follows the control, so lives set to 0 there by the key are looked at within the
// same frame. It does not depend on the opponent ref, which may be gone by then.
void mt08_duel::update() {
  show_lifes();
  if (opponent) control_opponent();
  win_check();
  mission::update();
}

void mt08_duel::road_width(levels& lv) const {
  lv.last_wb_set = 2;
  lv.set_water_border = 6;
}

eng::object* mt08_duel::photo_subject(std::string_view mode) const {
  if (mode == "duel_hit_op") return opponent.try_get();
  if (mode == "duel_gunshot") return opponent_bikeT.try_get();
  return nullptr;
}

// The output is written only when true is returned; a missing or inactive rival leaves it as it
// was.
bool mt08_duel::aim_point(const vec3&, vec3& at) const {
  const eng::object* rider = opponent.try_get();
  if (!rider || !rider->active_in_hierarchy()) return false;
  at = rider->transform.position();
  return true;
}

// ---- the rival's spawn ----

void mt08_duel::add_opponent() {
  // One rival a duel: a beaten one swept off the road is not replaced.
  if (opponent || spawned_) return;
  levels* lv = S::LVLS.try_get();
  player* pl = S::PL.try_get();
  if (!lv || !pl || !opponent_skin) return;
  eng::object* rider = pl->add_rival(*opponent_skin, vec3(lv->ground_build_x - 10, 0, -1));
  biker* b = rider ? rider->get_component<biker>() : nullptr;
  bike* v = b ? b->vehicle() : nullptr;
  // Nothing is stored until both rider and vehicle are found, so the four rival refs and spawned_
  // are set together.
  if (!v) return;
  // Stays on while the rival has lives; beat_rival and the backspace key clear it right before
  // they call crash.
  v->god = true;
  opponent = rider;
  opp_biker_S = b;
  opp_bike_S = v;
  opponent_bikeT = &v->game_object();
  spawned_ = true;
}

// ---- the lives display ----

void mt08_duel::show_lifes() {
  NUI_menu* nui = S::NUI.try_get();
  const player* pl = S::PL.try_get();
  const eng::object* ov = opponent_bikeT.try_get();
  const eng::object* hv = pl ? pl->HeroBikeT.try_get() : nullptr;
  if (!nui || nui->pause || !ov || !hv) return;
  // The display starts once the hero is less than 10 behind: with the rival at x 100, from hero x
  // just over 90.
  if (hv->transform.position().x <= ov->transform.position().x - 10) return;
  const auto& dead = nui->elements.dead;
  if (dead.size() > 1 && dead[1] && dead[1]->game_object().active_in_hierarchy()) return;
  const auto& list = nui->elements.ene_lifes;
  NUI_elements* panel = !list.empty() ? list[0].try_get() : nullptr;
  // Entry 0 of the list is the panel around the lives, entries 1 to 3 are the pips; a shorter list
  // simply shows fewer.
  if (panel) {
    if (cur_life > 0) panel->game_object().set_active(true);
    panel->status = cur_life > 0;
  }
  for (std::size_t k = 1; k <= 3 && k < list.size(); ++k) {
    NUI_elements* pip = list[k].try_get();
    if (!pip) continue;
    if (static_cast<int>(k) <= cur_life) {
      pip->game_object().set_active(true);
      pip->status = true;
    } else {
      // The pip's old status tells a fresh loss from an old one: the panel is pressed while it is
      // still true, then it is cleared, so each lost life presses once. Clearing it first would
      // lose the press.
      if (pip->status && panel) panel->press_this();
      pip->status = false;
    }
  }
}

// ---- the rival's control ----

void mt08_duel::control_opponent() {
  const float dt = eng::time::delta_time();
  player* pl = S::PL.try_get();
  bike* v = opp_bike_S.try_get();
  if (!pl || !v) return;
  // A shortcut to the win without beat_rival's score, photo and fire; god has to go off before the
  // crash here too.
  if (pl->temp_hotkeys && eng::input::get_key_down(eng::key_code::backspace)) {
    cur_life = 0;
    v->god = false;
    v->crash(v->bike_velocity);
    pl->switch_biker_AI(opponent.try_get(), false);
  }
  // The clamp makes the countdown land on exactly 0, which the equality test before pace relies
  // on.
  combat_hit_culldown = mathf::clamp01(combat_hit_culldown - dt);

  const eng::object* root = S::cam_root.try_get();
  bike* hero = pl->Hero_bike.try_get();
  if (!root || !hero) return;
  const float root_x = root->transform.position().x;
  // The rival stands still until the camera root comes within the window: at x 50 it is released
  // once the root passes 39. The inner block runs on the frame of release, before the flag is set.
  if (root_x > v->game_object().transform.position().x - window) {
    if (!v->movement_enable) {
      hero->speed_UP = 0;
      if (!pl->help.main_game)
        if (NUI_menu* nui = S::NUI.try_get())
          nui->call_plane_girl_str("kiwi_mt08_start", mode::online_message, mood::passion);
    }
    v->movement_enable = true;
  }
  if (!v->movement_enable) return;
  // The window is applied first, so pace measures the distance from the corrected position. For a
  // second after a hit pace is skipped, and the speed_UP given by the hit stays in force.
  rubber_band(*v, root_x);
  if (combat_hit_culldown == 0) pace(*v, *hero);

  const biker* rb = opp_biker_S.try_get();
  const bool riding = rb && rb->biker_do == biker::_biker_do::ride_bike;
  // A fallen rival that has never taken a bomb does not run down the pause. At 0 the phase stays
  // there for the whole volley, until after_throw or hold_bomb puts it back to 1.
  if (opponent_bomb || riding) bomb_wait_phase = mathf::clamp01(bomb_wait_phase - dt * bomb_wait_speed);
  if (bomb_wait_phase > 0) return;
  // Must come before the countdown: a new bomb is taken only while the drop phase is exactly 1,
  // and one step of the countdown would already spoil that.
  hold_bomb(dt);
  bomb_drop_phase = mathf::clamp01(bomb_drop_phase - dt * bomb_drop_speed);
  if (bomb_drop_phase > 0) return;
  throw_bomb();
  after_throw();
}

void mt08_duel::rubber_band(bike& v, float root_x) {
  // A wreck lies where it fell; the window is for a riding rival.
  if (v.crashed()) return;
  eng::transform& t = v.game_object().transform;
  // Moves the rival to the road's point at x but keeps its own height, so a correction does not
  // drop or lift it.
  auto put = [&t](float x) {
    const float y = t.position().y;
    vec3 p = tovik::way_V3_by_X(x);
    p.y = y;
    t.set_position(p);
  };
  // With the root at 100 the rival is held between 89 and 111.
  if (t.position().x > root_x + window) put(root_x + window);
  if (t.position().x < root_x - window) put(root_x - window);
}

void mt08_duel::pace(bike& v, const bike& hero) {
  const float dt = eng::time::delta_time();
  const float d = v.game_object().transform.position().x - hero.game_object().transform.position().x;
  // Between 6 and 7 ahead neither branch runs and the last speed_UP is kept, which stops the rival
  // from switching back and forth around one distance.
  if (d > 7) {
    v.speed_UP = mathf::lerp(v.speed_UP, -0.5f, 10 * dt);
    // Ahead of the window the held bomb waits for the rival to fall back.
    if (bomb_drop_phase < 0.5f) bomb_drop_phase = 0.5f;
  } else if (d < 6) {
    v.speed_UP = mathf::lerp(v.speed_UP, 0.5f, 10 * dt);
  }
}

void mt08_duel::hold_bomb(float dt) {
  eng::object* rider = opponent.try_get();
  const eng::object* ov = opponent_bikeT.try_get();
  player* pl = S::PL.try_get();
  if (!rider || !ov || !pl) return;
  // The count is lowered after each throw, so 1 here means the volley's last bomb, the one that
  // may be a megabomb. If the pool gives none, the ref is null and that turn of the volley passes
  // without a throw.
  if (bomb_drop_phase == 1) {
    pool* po = S::POOL.try_get();
    eng::object* b =
        po ? po->add_bomb(ov->transform.position(), last_megabomb && cur_bomb_count == 1) : nullptr;
    opponent_bomb = b;
    if (b) b->transform.set_local_scale(vec3(0.01f));
    if (!pl->help.mt08_warning)
      if (NUI_menu* nui = S::NUI.try_get())
        nui->call_plane_girl_str("kiwi_mt08_ene_bomb", mode::online_midle, mood::shock);
    return;
  }
  eng::object* b = opponent_bomb.try_get();
  if (!b) return;
  const biker* rb = opp_biker_S.try_get();
  if (!rb || rb->biker_do != biker::_biker_do::ride_bike) {
    // Thrown off the vehicle: the bomb in the hand goes with the rider's fall.
    b->set_active(false);
    // With the wait phase at 1 as well, the full pause has to run down before any throw can
    // follow.
    bomb_drop_phase = bomb_wait_phase = 1;
    return;
  }
  const vec3 rp = rider->transform.position();
  // The height follows the bomb's scale, so it rests above the rider at any size: 0.655 up at
  // scale 0.01, 1.15 at scale 1. The lerp below lets it trail the rider's movement.
  const vec3 over(rp.x, rp.y + 0.5f * b->transform.local_scale().x + 0.65f, rp.z);
  b->transform.set_position(mathf::lerp(b->transform.position(), over, 10 * dt));
}

void mt08_duel::throw_bomb() {
  eng::object* bo = opponent_bomb.try_get();
  bomb* b = bo ? bo->get_component<bomb>() : nullptr;
  eng::object* rider = opponent.try_get();
  player* pl = S::PL.try_get();
  const levels* lv = S::LVLS.try_get();
  // after_throw runs even when this returns early, so a missing bomb still uses up its place in
  // the volley.
  if (!b || b->droped || !rider || !pl) return;
  b->BOMBtype = bomb::_Btype::deployed;
  const eng::object* hero = pl->Hero.try_get();
  const vec3 rp = rider->transform.position();
  // The aim is the rival's own x in the hero's lane, up to 2 to either side. The ray starts at
  // height 5 and reaches down to -5.
  const vec3 O(rp.x, 5, (hero ? hero->transform.position().z : 0.0f) + eng::random::range(-2.0f, 2.0f));
  eng::raycast_hit hit;
  const bool solid = ride_physics::raycast(O, vec3(0, -1, 0), hit, 10, ~0);
  const bool river = lv && lv->cur_zone_type == levels::zones_types::river;
  const vec3 at_rider = rp + vec3(0, 0.4f, 0);
  vec3 target;
  // On a river the bomb goes to the open spot at height 0 and falls back to the rival's place if
  // something solid is there. Elsewhere it is the reverse: solid ground is wanted, and a gap sends
  // the bomb to the rival's place.
  if (river)
    target = solid ? at_rider : vec3(O.x, 0, O.z);
  else
    target = solid ? vec3(O.x, hit.point.y + 0.3f, O.z) : at_rider;
  NUI_menu* nui = S::NUI.try_get();
  if (!pl->help.mt08_warning && nui) nui->slomo_timer = 1;
  if (_audio* au = S::AU.try_get()) au->play_rnd(au->FX.throwing);
  b->direct = target;
  b->droped = true;
  b->life = 2;
  b->droped_from = bo->transform.position();
  // bomb_banged and bomb_flying test this list, so the rival's own bomb costs it no life.
  if (eng::object* ov = opponent_bikeT.try_get()) b->excludes.push_back(ov);
}

void mt08_duel::after_throw() {
  player* pl = S::PL.try_get();
  pool* po = S::POOL.try_get();
  const bike* v = opp_bike_S.try_get();
  const int n = cur_bomb_count;
  cur_bomb_count = n - 1;
  // Kept as a float so odd volleys have a middle: of 3 bombs half is 1.5, and only the second
  // throw (n = 2) fits 1 <= 1.5 <= 2. An even volley fits twice, of 4 bombs at n = 3 and n = 2;
  // the check for an active place below keeps the second from adding another.
  const float half = static_cast<float>(max_bomb_count) * 0.5f;
  const biker* hb = pl ? pl->Hero_biker.try_get() : nullptr;
  const eng::object* hv = pl ? pl->HeroBikeT.try_get() : nullptr;
  if (po && hv && hb && v && static_cast<float>(n - 1) <= half && half <= static_cast<float>(n) &&
      hb->enable_gun && v->movement_enable) {
    const shot_place* s = po->S_place.try_get();
    if (s && (!s->game_object().active_self() || !s->active))
      po->add_S_place(tovik::way_V3_by_X(hv->transform.position().x + 8), opponent.try_get());
  }
  // The volley is used up: the count is refilled and the pause starts again. Within a volley the
  // wait phase stays 0, so the next bomb is taken on the following frame.
  if (cur_bomb_count < 1) {
    bomb_wait_phase = 1;
    cur_bomb_count = max_bomb_count;
    if (pl && pl->help.mt08_warning) {
      const eng::object* hero = pl->Hero.try_get();
      if (po && hero) po->add_bomb_drop_place(tovik::way_V3_by_X(hero->transform.position().x + 12), 0);
    } else if (pl) {
      // The first volley ever only warns: no bomb-drop place after it.
      pl->help.mt08_warning = true;
      if (_save_load* sl = S::SL.try_get()) sl->save_help();
    }
  }
  bomb_drop_phase = 1;
}

// ---- the win ----

void mt08_duel::win_check() {
  // The rival can be swept off the road once it lies behind the hero: a beaten rival that is gone still
  // wins the duel.
  if (!spawned_ || cur_life > 0 || ended_) return;
  // A rival with no lives left must also be wrecked before the delay runs; a vehicle that no
  // longer exists counts as wrecked.
  const bike* v = opp_bike_S.try_get();
  if (v && !v->crashed()) return;
  player* pl = S::PL.try_get();
  if (!pl) return;
  if (bike* hero = pl->Hero_bike.try_get()) {
    // Shorter than the one-second delay, so it is renewed on each frame of it instead of being set
    // once.
    hero->god_culldown = 0.6f;
    hero->culldown_color = eng::color::white();
  }
  NUI_menu* nui = S::NUI.try_get();
  if (!pl->help.main_game && next_miss_timer < 0.01f && nui)
    nui->call_plane_girl_str("kiwi_mt08_win", mode::online_midle, mood::passion);
  next_miss_timer += eng::time::delta_time();
  if (next_miss_timer <= 1) return;
  // Set before the rewards, so the skull and the finish are given once even if update goes on
  // running.
  ended_ = true;
  ++pl->cur_stat.skulls;
  if (pl->help.main_game) {
    pl->flight_checkpoint_timer = 0.01f;
    pl->check_checkpoint_type = player::_CPtype::middle;
  }
  if (nui) nui->close_elements(nui->elements.ene_lifes);
  finish();
}

// ---- hits by bombs and the gun ----

void mt08_duel::beat_rival(const vec3& from) {
  eng::object* rider = opponent.try_get();
  bike* v = opp_bike_S.try_get();
  if (NUI_menu* nui = S::NUI.try_get()) nui->slomo_timer = 1;
  if (photocam* pc = S::PC.try_get()) pc->prepare_shot("duel_hit_op");
  if (v) {
    v->god = false;
    const vec3 d = v->game_object().transform.position() - from;
    // Read before crash changes it: a rival already lying wrecked is not set on fire a second
    // time.
    const bool down = v->crashed();
    // The x and y shares are cut, so the throw goes mostly across the road: an offset of (2, 0, 1)
    // gives a push of about (0.39, 0, 1.96), on top of most of the vehicle's own speed.
    v->crash(2.0f * mathf::normalized(vec3(0.1f * d.x, 0.25f * d.y, d.z)) + 0.9f * v->bike_velocity);
    // The beaten rival's wreck burns where it tumbles, until it is left behind and cleared away.
    if (!down) burning::set_on_fire(v->game_object(), vec3(0, 0.4f, 0), 1.5f);
  }
  if (player* pl = S::PL.try_get()) pl->switch_biker_AI(rider, false);
  tovik::add_cur_score("kill_combat");
}

void mt08_duel::bomb_hit(bomb& b) {
  eng::object* rider = opponent.try_get();
  bike* v = opp_bike_S.try_get();
  if (!rider) return;
  --cur_life;
  // The second life goes only if one is left after the first: 3 becomes 1, while 1 becomes 0 and
  // not -1.
  if (b.megabomb && cur_life >= 1) --cur_life;
  if (_audio* au = S::AU.try_get()) au->play_rnd(au->SPECIAL.kill_skelet);
  if (pool* po = S::POOL.try_get()) po->add_minus_heart(rider->transform.position());
  if (biker* bk = opp_biker_S.try_get()) bk->burning = 1;
  // Holds pace off for a second, so the speed_UP of 1 set next can carry the rival away from the
  // hero.
  combat_hit_culldown = 1;
  if (v) v->speed_UP = 1;
  // A surviving rival scores the hit here; the last life scores in beat_rival instead, so the two
  // are not both given.
  if (cur_life > 0) {
    tovik::add_cur_score("hit_combat");
    return;
  }
  beat_rival(b.transform().position());
}

void mt08_duel::bomb_banged(bomb& b) {
  eng::object* rider = opponent.try_get();
  if (!rider || b.excluded(tovik::bbike(rider))) return;
  if (mathf::distance(rider->transform.position(), b.transform().position()) >= b.hit_range) return;
  bomb_hit(b);
  if (pool* po = S::POOL.try_get()) po->add_bang(b.transform().position(), true, b.megabomb);
  b.check_megabomb();
  b.set_banged();
}

void mt08_duel::bomb_flying(bomb& b) {
  eng::object* rider = opponent.try_get();
  if (!rider || b.excluded(tovik::bbike(rider))) return;
  const vec3 o = rider->transform.position(), p = b.transform().position();
  const float h = b.hit_range;
  // A flat box, not the radius used for explosions: with hit_range 3 the bomb must be less than 3
  // ahead of the rival and within 4.98 to the side. Height is not tested.
  if (!(mathf::abs(o.z - p.z) < 1.66f * h && o.x < p.x && p.x < o.x + h)) return;
  bomb_hit(b);
  b.check_obstacles();
  if (pool* po = S::POOL.try_get()) po->add_bang(p, true, b.megabomb);
  b.check_megabomb();
  b.set_banged();
}

bool mt08_duel::shot_hits(const vec3& from, const vec3& P, const vec3& rival) {
  // The directions in the road plane, not the cosines of their bearings: equal cosines also match an aim
  // mirrored across the road's axis, and across the road a cosine hides about 25 degrees of error.
  const float a1 = std::atan2(P.x - from.x, P.z - from.z);
  const float a2 = std::atan2(rival.x - from.x, rival.z - from.z);
  // 0.1 rad is about 5.7 degrees. With the rival 10 straight ahead, an aim 0.9 to the side at that
  // distance is off by 0.09 and hits, 1.1 is off by 0.11 and misses. Height plays no part.
  return std::fabs(yaw_delta_rad(a1, a2)) * mathf::deg2rad < shot_tolerance;
}

// P is both the aim and the result: a miss carries it 7 further along the shot and a little up, a
// hit moves it onto the rival. With no rival or no lives left it is unchanged.
void mt08_duel::gun_shot(const vec3& from, vec3& P) {
  eng::object* rider = opponent.try_get();
  if (!rider || cur_life < 1) return;
  if (!shot_hits(from, P, rider->transform.position())) {
    P += mathf::normalized(P - from) * 7.0f + vec3(0, 0.5f, 0);
    return;
  }
  P = rider->transform.position() + vec3(0, 0.5f, 0);
  --cur_life;
  pool* po = S::POOL.try_get();
  if (po) po->add_minus_heart(rider->transform.position());
  combat_hit_culldown = 1;
  if (bike* v = opp_bike_S.try_get()) {
    v->speed_UP = 0.5f;
    v->cur_speed_UP = 1;
  }
  if (po) po->add_hit_obstacle(P);
  if (cur_life > 0) {
    tovik::add_cur_score("hit_combat");
    return;
  }
  // With the last life gone the bomb-drop places are hidden, then the wreck is thrown away from
  // the shooter's position.
  if (po) po->hide_all_bomb_drop_place();
  beat_rival(from);
}

}  // namespace game
