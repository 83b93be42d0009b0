#include "game/missions/mt10_flight.h"

#include "engine/scene/object.h"
#include "game/core/S.h"
#include "game/missions/angar.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/vehicles/bike.h"

namespace game {

void mt10_flight::road_width(levels& lv) const {
  lv.last_wb_set = 2;
  lv.set_water_border = 4.5f;
}

void mt10_flight::turns_before(float camera_ang, const turn_picks& t,
                               std::vector<const eng::prefab*>& out) const {
  if (camera_ang == 180) {
    const eng::prefab* turn = t.random();
    out.push_back(turn);
    out.push_back(turn);
  } else if (camera_ang == 90) {
    out.push_back(t.role(1));
  } else if (camera_ang == 270) {
    out.push_back(t.role(0));
  }
}

void mt10_flight::respawn(respawn_stage stage, respawn_ctx& ctx) const {
  if (stage != respawn_stage::flight || change_zone_progress != 1) return;
  const pool* po = S::POOL.try_get();
  const angar* hangar = po ? po->flight_mission_angar.try_get() : nullptr;
  if (!hangar) return;
  ctx.P = hangar->game_object().transform.position();
  ctx.placed = true;
  ctx.from_hangar = true;
}

float mt10_flight::camera_lead(const bike* hero_vehicle, float lead) const {
  return hero_vehicle && hero_vehicle->Ttype == bike::_Ttype::air ? 5.0f : lead;
}

}  // namespace game
