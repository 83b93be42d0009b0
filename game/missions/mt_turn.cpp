#include "game/missions/mt_turn.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "game/core/S.h"
#include "game/core/instance_content.h"
#include "game/core/player.h"
#include "game/missions/mt09_general.h"
#include "game/missions/mt09_general_skeleton.h"
#include "game/road/levels.h"
#include "game/road/pool.h"

namespace game {

void mt_turn::update() {
  levels* lv = S::LVLS.try_get();
  player* pl = S::PL.try_get();
  pool* po = S::POOL.try_get();
  // Right after the giant general of the first run the guide's plane keeps passing over it.
  if (lv && pl && po && !pl->help.main_game && levels::kind_of<mt09_general_skeleton>(lv->last_mission)) {
    help_timer -= eng::time::delta_time();
    if (help_timer <= 0) {
      help_timer = 0.1f;
      if (const mt09_general* g = po->general.try_get()) {
        const float heading =
            static_cast<float>(eng::random::range(-20, 20)) + (eng::random::range(0, 2) == 1 ? 180.0f : 0.0f);
        po->add_plane_shadow(g->game_object().transform.position() + eng::vec3(17.5f, 0, 0), heading);
      }
    }
  }

  const eng::object* root = S::cam_root.try_get();
  if (!lv || !root || !lv->Load_List.empty()) return;
  if (root->transform.position().x <= lv->ground_build_x - lv->ground_update_offset) return;
  if (!addturn) {
    addturn = true;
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
  // The corner ends this mission when the hero takes it. A scene without turn pieces has no corner to
  // take: there the connector hands over once the hero has ridden into its piece.
  if (po && !po->gr_turn.empty()) return;
  static bool said = false;
  if (!said) {
    said = true;
    eng::log::error("turn connector: the scene has no turn pieces; the road goes on straight");
  }
  finish();
}

void mt_turn::road_width(levels& lv) const {
  if (lv.water_border_new != 3) return;
  lv.set_water_border = 0;
  lv.water_border_new = 4.5f;
}

}  // namespace game
