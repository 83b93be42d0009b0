/*
 * Queues road pieces for the loader and resets the level when no mission came before. The level
 * and the camera are looked up again on each call, and a missing one turns that step into nothing.
 */
#include "game/missions/mission.h"

#include "engine/core/random.h"
#include "engine/scene/object.h"
#include "game/core/S.h"
#include "game/core/instance_content.h"
#include "game/road/levels.h"
#include "game/vehicles/my_camera.h"

namespace game {

float mission::start_angle_degrees(_start_angle a) {
  if (a == _start_angle::random) return 90.0f * static_cast<float>(eng::random::range_inclusive(0, 3));
  return 90.0f * static_cast<float>(a);
}

void mission::start() {
  levels* lv = S::LVLS.try_get();
  if (!lv || lv->last_mission) return;
  lv->clear_levels();
  if (my_camera* cam = S::cam_root_s.try_get(); cam && start_camera_angle >= 0)
    cam->cam_2_angle(start_camera_angle);
}

void mission::update() {
  if (feed_road) feed();
}

const eng::prefab* mission::next_ground() {
  if (grounds.empty()) {
    const instance_content* ic = S::IC.try_get();
    return ic && !ic->grounds.empty() ? ic->grounds[0] : nullptr;
  }
  // The index is checked before use, not after the increment, so a list that has shrunk is also
  // caught; two pieces give 0, 1, 0.
  if (cur_ground < 0 || cur_ground >= static_cast<int>(grounds.size())) cur_ground = 0;
  return grounds[static_cast<std::size_t>(cur_ground++)];
}

bool mission::feed() {
  levels* lv = S::LVLS.try_get();
  const eng::object* root = S::cam_root.try_get();
  if (!lv || !root || !lv->Load_List.empty()) return false;
  // With the build end at 100 and an offset of 40, feeding starts once the camera passes 60.
  if (root->transform.position().x <= lv->ground_build_x - lv->ground_update_offset) return false;
  const eng::prefab* piece = next_ground();
  if (!piece) return false;
  lv->Load_List.push_back(piece);
  return true;
}

void mission::finish() {
  if (levels* lv = S::LVLS.try_get()) lv->next_mission(false);
}

}  // namespace game
