/*
 * Feeds the road through Load_List: start() queues the start ground, then update() queues one
 * piece at a time, when the list is empty and the hero nears the built end. cur_gr keeps the place
 * in Grounds between feeds.
 */
#include "game/missions/_mt_test_ground.h"

#include "engine/core/random.h"
#include "engine/scene/object.h"
#include "game/core/S.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/road/levels.h"
#include "game/vehicles/my_camera.h"

namespace game {

void _mt_test_ground::start() {
  levels* lv = S::LVLS.try_get();
  // After an earlier mission the laid road and the player stay as they are.
  if (!lv || lv->last_mission) return;
  lv->clear_levels();
  if (my_camera* cam = S::cam_root_s.try_get()) cam->cam_2_angle(start_angle_degrees(start_cam_angle));
  if (player* pl = S::PL.try_get(); pl && run_zone > 0) {
    pl->help.main_game = true;
    pl->current_zone = tovik::cod(run_zone);
    // The switch that started this mission read the zone before it was set.
    lv->meteor_level();
  }
  const bool river = lv->cur_zone_type == levels::zones_types::river;
  if (const eng::prefab* first = river ? GR_water_start : GR_land_start) lv->Load_List.push_back(first);
}

void _mt_test_ground::update() {
  const player* pl = S::PL.try_get();
  levels* lv = S::LVLS.try_get();
  const eng::object* hero = pl ? pl->Hero.try_get() : nullptr;
  if (!hero || !lv || !lv->Load_List.empty()) return;
  // With the build end at 100 and an offset of 40, feeding begins once the hero's x passes 60.
  if (hero->transform.position().x <= lv->ground_build_x - lv->ground_update_offset) return;
  if (Grounds.empty()) {
    lv->next_mission(false);
    return;
  }
  // An index outside the list restarts at 0 instead of reading past its end.
  if (cur_gr < 0 || cur_gr >= static_cast<int>(Grounds.size())) cur_gr = 0;
  lv->Load_List.push_back(Grounds[static_cast<std::size_t>(cur_gr)]);
  cur_gr = cur_gr + 1 >= static_cast<int>(Grounds.size()) ? 0 : cur_gr + 1;
}

}  // namespace game
