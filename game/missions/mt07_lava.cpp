/*
 * Chases the hero with lava for a limited time. One number, to_hero_depth, drives the chase: it
 * grows while he rides plainly or lies wrecked, shrinks on a boost or after a bomb, burns him
 * above 1 and lets him pass at 0. Each frame update feeds the road and then calls chase, which
 * moves the depth, the sound and the lava object. Once lava_end is set the lava only retreats, and
 * a respawn then goes on to the next mission instead of restarting the chase.
 */
#include "game/missions/mt07_lava.h"

#include <algorithm>
#include <cstdio>

#include "engine/audio/audio_source.h"
#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "engine/ui/ui_text.h"
#include "game/combat/bomb.h"
#include "game/core/S.h"
#include "game/core/_audio.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/missions/mt07_lavaGO.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/ui/NUI_elements.h"
#include "game/ui/NUI_menu.h"
#include "game/vehicles/bike.h"
#include "game/vehicles/my_camera.h"
#include "game/vehicles/photocam.h"

namespace game {
namespace {

using eng::mathf;

NUI_elements* timer_indicator() {
  NUI_menu* nui = S::NUI.try_get();
  return nui && nui->elements.indicators.size() > 1 ? nui->elements.indicators[1].try_get() : nullptr;
}

eng::object* lava_object() {
  pool* p = S::POOL.try_get();
  return p ? p->lava_mission_lavaGO.try_get() : nullptr;
}

}  // namespace

// Zone 1 gives 15 seconds and zone 4 gives 30, where the cap holds for later zones.
float mt07_lava::timer_for_zone(int zone) { return std::min(10.0f + 5.0f * static_cast<float>(zone), 30.0f); }

// start draws 0 or 1, so a fitting heading gets bombs about half the time; the -1 it passes
// without a camera fails the heading test.
bool mt07_lava::bomb_variant(float finished_missions, int draw, float camera_ang) {
  return finished_missions > 2 && draw == 0 && (camera_ang == 0 || camera_ang == 180);
}

// The start angle is chosen before mission::start(), while the bomb choice comes after it and
// reads the camera's actual heading.
void mt07_lava::start() {
  if (eng::object* lg = lava_object(); lg && !ASLavaLoop)
    ASLavaLoop = lg->get_component_in_children<eng::audio_source>(true);
  if (eng::audio_source* loop = ASLavaLoop.try_get()) loop->set_volume(0);
  reset_delta();
  const player* pl = S::PL.try_get();
  lava_timer = lava_timer_cur = timer_for_zone(pl ? tovik::decod(pl->checkpoint_zone) : 1);
  start_camera_angle = start_cam_angle == mt01_route::_start_angle::random
                           ? 90.0f * static_cast<float>(eng::random::range_inclusive(0, 3))
                           : 90.0f * static_cast<float>(start_cam_angle);
  mission::start();
  if (eng::object* lg = lava_object()) {
    lg->set_active(true);
    lg->transform.set_position(pool::park_near);
  }
  bomb_mod = false;
  const levels* lv = S::LVLS.try_get();
  if (lv && lv->cur_finished_mission_count > 2) {
    const int draw = eng::random::range_inclusive(0, 1);
    const my_camera* cam = S::cam_root_s.try_get();
    bomb_mod = bomb_variant(lv->cur_finished_mission_count, draw, cam ? cam->camera_ang : -1);
  }
}

void mt07_lava::update() {
  if (eng::audio_source* loop = ASLavaLoop.try_get()) loop->set_pitch(eng::time::time_scale());
  const player* pl = S::PL.try_get();
  // Emptying the timer before chase runs makes the lava turn back in the same frame, if the chase
  // is under way.
  if (pl && pl->temp_hotkeys && eng::input::get_key_down(eng::key_code::backspace)) lava_timer_cur = 0;
  feed_lava();
  chase(eng::time::delta_time());
}

void mt07_lava::feed_lava() {
  levels* lv = S::LVLS.try_get();
  const eng::object* root = S::cam_root.try_get();
  if (!lv || !root || !lv->Load_List.empty()) return;
  if (root->transform.position().x <= lv->ground_build_x - lv->ground_update_offset) return;
  // Only the first feed sets the start line; a respawn moves it to the hero, and this test then
  // leaves it there.
  if (X_start < 1) X_start = lv->ground_build_x;
  const eng::prefab* piece =
      GR_land.empty()
          ? next_ground()
          : GR_land[static_cast<std::size_t>(eng::random::range(0, static_cast<int>(GR_land.size())))];
  if (piece) lv->Load_List.push_back(piece);
}

// Pickups begin once the build edge is more than 15 past the start line: with X_start at 100, an
// edge at 120 puts one at 112.5, on the way line.
void mt07_lava::AfterLoad() {
  levels* lv = S::LVLS.try_get();
  pool* p = S::POOL.try_get();
  if (!lv || !p) return;
  if (!(lv->ground_build_x - 15 > X_start && X_start > 1)) return;
  const eng::vec3 at = tovik::way_V3_by_X(lv->ground_build_x - 7.5f);
  if (bomb_mod)
    p->add_bomb_drop_place(at, 180);
  else
    p->add_short_boost(at, false);
}

void mt07_lava::ind_set_time() {
  NUI_elements* e = timer_indicator();
  eng::ui_text* t = e ? e->game_object().get_component_in_children<eng::ui_text>(true) : nullptr;
  if (!t) return;
  // Whole seconds are cut, not rounded, so 9.8 shows as 0:09.
  const int left = static_cast<int>(std::max(lava_timer_cur, 0.0f));
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d:%02d", left / 60, left % 60);
  // Written only when the second changes: the text rebuilds its glyphs on every change.
  if (t->text() != buf) t->set_text(buf);
}

// Returns false only when the lava has been passed on this call. Before the hero crosses X_start,
// or with him at a height of 500 or more, nothing moves and the timer stands still.
bool mt07_lava::chase(float dt) {
  player* pl = S::PL.try_get();
  bike* hb = pl ? pl->Hero_bike.try_get() : nullptr;
  if (!hb || X_start <= 1) return true;
  const eng::vec3 hp = hb->game_object().transform.position();
  if (hp.x <= X_start || hp.y >= 500) return true;
  _audio* au = S::AU.try_get();
  if (!AU_start_lava) {
    if (photocam* pc = S::PC.try_get()) pc->prepare_shot("lava_start");
    if (au) au->play(au->LAVA.start);
    AU_start_lava = true;
  }
  const NUI_menu* nui = S::NUI.try_get();
  if (!(nui && nui->pause))
    if (NUI_elements* e = timer_indicator()) {
      e->game_object().set_active(true);
      e->status = true;
    }
  const bool end_before = lava_end;
  const bool wrecked = hb->crashed();
  // The target change of depth per second: 0.35 while wrecked, with the timer stopped, 0.05 when
  // riding, and -0.4 at a cur_speed_UP of 1. lava_end overrides them all with -0.3, and delta
  // eases toward the target instead of jumping.
  float e = 0.35f;
  if (!wrecked) {
    ind_set_time();
    if (lava_timer_cur > 0) lava_timer_cur -= dt;
    if (lava_timer_cur <= 0) {
      lava_timer_cur = 0;
      lava_end = true;
    }
    e = hb->speed_UP > 0 ? -0.4f * hb->cur_speed_UP : 0.05f;
  }
  delta = mathf::lerp(delta, lava_end ? -0.3f : e, 5 * dt);
  to_hero_depth = mathf::clamp(to_hero_depth + delta * dt, 0.0f, 1.5f);
  // A bomb's push fades over about a second, from 0.55 per second to nothing, taking roughly 0.275
  // off the depth in all.
  if (hold_affect > 0) {
    hold_affect -= dt;
    to_hero_depth = mathf::clamp(to_hero_depth - 0.55f * hold_affect * dt, 0.0f, 1.5f);
  }
  // Silent up to a depth of 0.4, the loop is loudest at 1, where the volume is 0.12, and fades
  // again beyond it.
  if (eng::audio_source* loop = ASLavaLoop.try_get()) {
    const float d = to_hero_depth;
    loop->set_volume(
        pl->enable_sound ? 0.5f * mathf::clamp01((d - 0.4f) * 0.4f - mathf::clamp01((d - 1) * 0.75f)) : 0.0f);
  }
  // The 30 units of grace matter because a respawn sets the depth to 0, which would otherwise
  // count as passed at once. After them a depth under 0.45 starts the retreat even with time left.
  if (hp.x - 30 > X_start && to_hero_depth < 0.45f) {
    lava_end = true;
    if (to_hero_depth <= 0) {
      if (au && lava_end != end_before) au->play(au->LAVA.end);
      pass();
      return false;
    }
  }
  if (eng::object* lg = lava_object()) {
    const eng::object* root = S::cam_root.try_get();
    float x = hp.x + lava_progress.evaluate(to_hero_depth);
    // Keeps the lava from running more than 13 ahead of the camera root, whatever the curve gives.
    if (root) x = std::min(x, root->transform.position().x + 13);
    lg->transform.set_position(eng::vec3(x, 0, 0));
  }
  if (to_hero_depth > 1 && !wrecked) {
    // Dropping below 1 stops the burn from repeating every frame; the boost given on survival then
    // turns the rate negative and carries the depth down.
    to_hero_depth = 0.99f;
    if (pool* p = S::POOL.try_get()) p->add_hit_obstacle(hp + eng::vec3(0, 0.5f, 0));
    // The burn's heart path throws the hero forward, out of the lava.
    if (pl->hit_rule(*hb, player::hit_variant::lava()) != player::hit_result::wrecked)
      hb->speed_UP = hb->cur_speed_UP = 1;
  }
  // Comparing with the value from the top of the call plays the sound only on the frame the
  // retreat begins; the passing branch returns earlier and so does its own check.
  if (au && lava_end != end_before) au->play(au->LAVA.end);
  return true;
}

void mt07_lava::leave() {
  if (eng::object* lg = lava_object()) lg->set_active(false);
  if (NUI_elements* e = timer_indicator()) e->status = false;
  if (pool* p = S::POOL.try_get()) p->hide_all_bomb_drop_place();
}

void mt07_lava::pass() {
  leave();
  if (_audio* au = S::AU.try_get()) au->play(au->SPECIAL.take_airbox);
  tovik::add_cur_score("pass_lava");
  if (player* pl = S::PL.try_get()) {
    pl->flight_checkpoint_timer = 0.5f;
    pl->check_checkpoint_type = player::_CPtype::flight;
  }
  finish();
}

void mt07_lava::on_respawned(const eng::vec3& P) {
  if (lava_end) {
    // The lava has gone back: it is not left standing behind the next mission's road.
    leave();
    if (levels* lv = S::LVLS.try_get()) lv->next_mission(false);
    return;
  }
  if (_audio* au = S::AU.try_get()) au->play(au->LAVA.start);
  if (eng::audio_source* loop = ASLavaLoop.try_get()) loop->set_volume(0);
  to_hero_depth = 0;
  reset_delta();
  lava_timer_cur = lava_timer;
  X_start = P.x + 2;
  if (pool* po = S::POOL.try_get()) {
    if (eng::object* lg = po->lava_mission_lavaGO.try_get()) lg->transform.set_position(pool::park_near);
    po->clear_short_boost("near_hero");
    po->hide_all_bomb_drop_place();
  }
}

void mt07_lava::bomb_flying(bomb& b) {
  pool* po = S::POOL.try_get();
  eng::object* lava = po ? po->lava_mission_lavaGO.try_get() : nullptr;
  if (!lava) return;
  const eng::vec3 p = b.transform().position();
  // Only a bomb more than 2 behind the lava's x goes off here.
  if (p.x >= lava->transform.position().x - 2) return;
  // Set, not added: a second bomb renews the push instead of stacking it.
  hold_affect = 1;
  // Pieces are pushed by their sideways distance from the bomb: with a hit_range of 1, one level
  // with it gets -1.32, one 4 away -0.792, and one 10 or more away nothing.
  for (eng::transform* c : lava->transform.children())
    if (mt07_lavaGO* piece = c->game_object().get_component<mt07_lavaGO>())
      piece->hold_affect = eng::mathf::clamp(10 - eng::mathf::abs(p.z - c->position().z), 0.0f, 10.0f) *
                           -0.2f * 0.66f * b.hit_range;
  tovik::add_cur_score("bang_lava");
  b.bang();
}

}  // namespace game
