#include "game/missions/mt_turn.h"

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "game/core/S.h"
#include "game/core/instance_content.h"
#include "game/core/player.h"
#include "game/road/levels.h"

namespace game {

void mt_turn::update() {
  if (!addturn) {
    levels* lv = S::LVLS.try_get();
    const eng::object* root = S::cam_root.try_get();
    if (!lv || !root || !lv->Load_List.empty()) return;
    if (root->transform.position().x <= lv->ground_build_x - lv->ground_update_offset) return;
    addturn = true;
    player* pl = S::PL.try_get();
    if (pl && !pl->help.mt10_first) {
      // The first turn ever: one plain piece, then the turn ground at the next feeding moment.
      const instance_content* ic = S::IC.try_get();
      const eng::prefab* plain = ic && !ic->grounds.empty() ? ic->grounds.front() : next_ground();
      if (plain) lv->Load_List.push_back(plain);
      pl->help.mt10_first = true;
      addturn = false;
      return;
    }
    const bool river = lv->cur_zone_type == levels::zones_types::river;
    const eng::prefab* turn = river && GR_Water ? GR_Water : GR_Ground;
    if (!turn) turn = next_ground();
    if (turn) lv->Load_List.push_back(turn);
    return;
  }
  // The piece is built once the loader's list is empty again; the next feeding moment, with the camera
  // within reach of its end, is when the hero has ridden into it.
  levels* lv = S::LVLS.try_get();
  const eng::object* root = S::cam_root.try_get();
  if (!lv || !root || !lv->Load_List.empty()) return;
  if (root->transform.position().x <= lv->ground_build_x - lv->ground_update_offset) return;
  static bool said = false;
  if (!said) {
    said = true;
    eng::log::info("turn connector: the road's corner is not built yet; the road goes on straight");
  }
  finish();
}

void mt_turn::road_width(levels& lv) const {
  if (lv.water_border_new != 3) return;
  lv.set_water_border = 0;
  lv.water_border_new = 4.5f;
}

}  // namespace game
