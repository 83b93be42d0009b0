/*
 * Runs a stretch of road where walls broken on the fire boost fill a ring, and a full ring wins.
 * The first piece sets start_x; each wall then raises cur_wall, which update turns into the ring's
 * fill and tests for the win. The fill is kept in the ring material's texture offset and read back
 * from there every time. The mission ends only once start_x is set and passed, with the win wait
 * and the hero's fireball both over.
 */
#include "game/missions/mt06_bonus.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "game/core/S.h"
#include "game/core/_audio.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/ui/NUI_elements.h"
#include "game/ui/NUI_kiwi.h"
#include "game/ui/NUI_menu.h"
#include "game/vehicles/bike.h"
#include "game/vehicles/photocam.h"

namespace game {

// start_x doubles as the done flag: once it is 1 or more, later calls return at once, so the
// greeting and the boxes are not repeated.
void mt06_bonus::on_walls_window(levels& lv) {
  if (start_x >= 1) return;
  if (NUI_menu* nui = S::NUI.try_get())
    nui->call_plane_girl({"kiwi_lets_rock"}, NUI_menu::_plane_girl_mode::online_message,
                         NUI_kiwi::_Atype::passion);
  start_x = lv.ground_build_x - 5;
  lv.walls_from = -8;
  if (pool* p = S::POOL.try_get()) {
    const float x = lv.ground_build_x;
    const eng::vec3 at[3] = {{x - 11, 0, 0}, {x - 10, 0, 2.5f}, {x - 12, 0, -2.5f}};
    for (std::size_t i = 0; i < p->_airbox_bonus.size() && i < 3; ++i)
      p->get_airbox(p->_airbox_bonus[i].try_get(), at[i], false);
  }
}

// The count is raised before the test, so with need_wall at 15 walls 1 to 12 ask for a photo and
// later ones do not.
void mt06_bonus::on_fire_wall() {
  if (NUI_menu* nui = S::NUI.try_get(); nui && !nui->elements.indicators.empty())
    if (NUI_elements* e = nui->elements.indicators.front().try_get()) e->press_this();
  cur_wall += 1;
  if (cur_wall < need_wall - 2)
    if (photocam* pc = S::PC.try_get()) pc->prepare_shot("bonus");
}

namespace {

NUI_elements* ring_indicator() {
  NUI_menu* nui = S::NUI.try_get();
  return nui && !nui->elements.indicators.empty() ? nui->elements.indicators.front().try_get() : nullptr;
}

bike* hero_bike() {
  player* pl = S::PL.try_get();
  return pl ? pl->Hero_bike.try_get() : nullptr;
}

void crash_walls_near_hero() {
  pool* p = S::POOL.try_get();
  const bike* b = hero_bike();
  if (p && b) p->crash_walls_point(b->game_object().transform.position(), 50);
}

}  // namespace

// During the boost, or with the goal met, the fill is the share of walls broken: 6 of 15 gives
// 0.4. Otherwise it drains by 1 per second from the value the material holds, so 0.4 is gone after
// 0.4 seconds.
void mt06_bonus::ind_set_time() {
  if (cur_wall > need_wall) cur_wall = need_wall;
  const bike* b = hero_bike();
  pool* p = S::POOL.try_get();
  eng::renderer* r = p ? p->circle_progress_mat.try_get() : nullptr;
  eng::material* m = r ? &r->material() : nullptr;
  const float now = m ? m->get_texture_offset("_MainTex").x : fill;
  if ((b && b->speed_UP > 0) || cur_wall >= need_wall)
    fill = need_wall > 0 ? cur_wall / need_wall : 0.0f;
  else
    fill = now - eng::time::delta_time();
  if (m) m->set_texture_offset("_MainTex", eng::vec2(fill, 0));
}

void mt06_bonus::update() {
  NUI_menu* nui = S::NUI.try_get();
  pool* p = S::POOL.try_get();
  bike* b = hero_bike();
  const eng::object* fire = p ? p->fire_speedUP.try_get() : nullptr;
  if (!(nui && nui->pause) && fire && fire->active_self()) {
    if (NUI_elements* e = ring_indicator()) {
      if (!e->game_object().active_self()) e->phase = 1;
      e->status = true;
      e->game_object().set_active(true);
    }
    ind_set_time();
    if (cur_wall >= need_wall && b) {
      if (b->speed_UP > 0) {
        if (NUI_elements* e = ring_indicator()) e->press_this();
        tovik::add_cur_score("bonus_win");
        win_timer = 2;
        if (nui)
          nui->call_plane_girl({"kiwi_master"}, NUI_menu::_plane_girl_mode::online_message,
                               NUI_kiwi::_Atype::smile);
        crash_walls_near_hero();
        if (_audio* au = S::AU.try_get()) au->play(au->SPECIAL.take_airbox);
      }
      // Without this the win would be paid again on the next frame, since cur_wall stays at the
      // goal while the fire object may still be on.
      b->speed_UP = 0;
    }
  }
  if (win_timer > 0) win_timer -= eng::time::delta_time();

  const eng::object* own_fire = b ? b->cur_speed_up_fire.try_get() : nullptr;
  // No win is needed to get here: a fireball that goes out early ends the mission too, and a win
  // merely delays the end by win_timer.
  if (start_x > 1 && b && b->game_object().transform.position().x > start_x && win_timer <= 0 &&
      !(own_fire && own_fire->active_self())) {
    fill = 0;
    if (eng::renderer* r = p ? p->circle_progress_mat.try_get() : nullptr)
      r->material().set_texture_offset("_MainTex", eng::vec2(0, 0));
    if (NUI_elements* e = ring_indicator()) e->status = false;
    finish();
    crash_walls_near_hero();
    return;
  }

  levels* lv = S::LVLS.try_get();
  const eng::object* root = S::cam_root.try_get();
  if (!feed_road || !lv || !root || !lv->Load_List.empty()) return;
  if (root->transform.position().x <= lv->ground_build_x - lv->ground_update_offset) return;
  const eng::prefab* piece =
      GR_land.empty()
          ? next_ground()
          : GR_land[static_cast<std::size_t>(eng::random::range(0, static_cast<int>(GR_land.size())))];
  if (piece) lv->Load_List.push_back(piece);
}

void mt06_bonus::road_width(levels& lv) const {
  lv.last_wb_set = 2;
  // The draw leaves out its upper bound, so the border is either 4.5 or 6.
  lv.set_water_border = 4.5f + 1.5f * static_cast<float>(eng::random::range(0, 2));
}

}  // namespace game
