#include "game/missions/mt08_duel.h"

#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/scene/prefab.h"
#include "game/core/S.h"
#include "game/core/instance_content.h"
#include "game/core/player.h"
#include "game/road/levels.h"
#include "game/vehicles/biker.h"

namespace game {

void mt08_duel::update() {
  mission::update();
  if (combat_hit_culldown > 0) {
    combat_hit_culldown -= eng::time::delta_time();
    if (combat_hit_culldown < 0) combat_hit_culldown = 0;
  }
}

void mt08_duel::add_opponent() {
  if (opponent) return;
  levels* lv = S::LVLS.try_get();
  player* pl = S::PL.try_get();
  const instance_content* ic = S::IC.try_get();
  if (!lv || !pl || !ic || !opponent_skin) return;
  const bool river = lv->cur_zone_type == levels::zones_types::river;
  const eng::prefab* vehicle_tpl = river ? ic->transport.boat : ic->transport.bike;
  if (!vehicle_tpl) return;
  const eng::vec3 at(lv->ground_build_x - 10, river ? -0.5f : 0.0f, -1);
  eng::object* rider = eng::instantiate(*opponent_skin, at);
  eng::object* vehicle = eng::instantiate(*vehicle_tpl, at);
  if (!rider || !vehicle) return;
  if (biker* b = rider->get_component<biker>()) b->bike = vehicle;
  pl->bikers.push_back(player::_bikers{rider, true, 0});
  opponent = rider;
  opponent_bikeT = vehicle;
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

}  // namespace game
