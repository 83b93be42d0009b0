#include "game/missions/mt09_general_skeleton.h"

#include "engine/core/mathf.h"
#include "engine/scene/object.h"
#include "game/core/S.h"
#include "game/core/not_built.h"
#include "game/core/tovik.h"
#include "game/missions/mt09_general.h"
#include "game/road/levels.h"
#include "game/road/pool.h"

namespace game {

void mt09_general_skeleton::general_killed() {
  if (general_beaten) return;
  general_beaten = true;
  if (levels* lv = S::LVLS.try_get()) {
    lv->flight_bonus_mission = true;
    lv->new_crown_action();
  }
}

void mt09_general_skeleton::road_width(levels& lv) const {
  lv.last_wb_set = 2;
  lv.set_water_border = 4.5f;
}

void mt09_general_skeleton::turns_before(float camera_ang, const turn_picks& t,
                                         std::vector<const eng::prefab*>& out) const {
  if (camera_ang == 0) {
    const eng::prefab* turn = t.random();
    out.push_back(turn);
    out.push_back(turn);
  } else if (camera_ang == 90) {
    out.push_back(t.role(0));
  } else if (camera_ang == 270) {
    out.push_back(t.role(1));
  }
}

void mt09_general_skeleton::respawn(respawn_stage stage, respawn_ctx& ctx) const {
  if (stage != respawn_stage::general) return;
  const pool* po = S::POOL.try_get();
  const mt09_general* g = po ? po->general.try_get() : nullptr;
  float ref_x = ctx.ref_x;
  if (g) {
    const float gx = g->game_object().transform.position().x;
    if (ref_x > gx - 10 && ref_x < gx + 7) ref_x = gx + 7;
  }
  ctx.ref_x = ref_x;
  ctx.P = tovik::way_V3_by_X(ref_x + 2);
  if (const eng::object* sword = g ? g->sword.try_get() : nullptr) {
    const eng::vec3 sp = sword->transform.position();
    if (sp.y < 50) ctx.P.z = sp.z + 2.5f * eng::mathf::clamp(-1000 * sp.z, -1.0f, 1.0f);
  }
  ctx.placed = true;
}

void mt09_general_skeleton::bomb_flying(bomb&) { not_built_yet("the general's bomb hits (his two steps)"); }

}  // namespace game
