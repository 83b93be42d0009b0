#include "game/missions/mt00_tavern.h"

#include "engine/scene/object.h"
#include "engine/scene/prefab.h"
#include "game/core/S.h"
#include "game/core/instance_content.h"
#include "game/core/player.h"
#include "game/road/levels.h"
#include "game/vehicles/biker.h"

namespace game {

void mt00_tavern::start() {
  mission::start();
  levels* lv = S::LVLS.try_get();
  if (!lv) return;
  // The tavern is built in one go: the player sees it whole before the menu opens.
  for (int i = 0; i < start_pieces; ++i)
    if (const eng::prefab* p = next_ground()) lv->Load_List.push_back(p);
}

void mt00_tavern::add_opponent() {
  levels* lv = S::LVLS.try_get();
  player* pl = S::PL.try_get();
  const instance_content* ic = S::IC.try_get();
  if (!lv || !pl || !ic || opponent) return;
  const int i = lv->start_from_race_npc;
  if (i < 0 || i >= static_cast<int>(pl->skins_SHOP.size())) return;
  const eng::prefab* skin = pl->skins_SHOP[static_cast<std::size_t>(i)].GO;
  if (!skin || !ic->transport.bike) return;
  const eng::vec3 at(lv->ground_build_x - 10, 0, -1);
  eng::object* rider = eng::instantiate(*skin, at);
  eng::object* vehicle = eng::instantiate(*ic->transport.bike, at);
  if (!rider || !vehicle) return;
  if (biker* b = rider->get_component<biker>()) b->bike = vehicle;
  vehicle->transform.set_local_scale(eng::vec3(pl->bikers_scale));
  pl->bikers.push_back(player::_bikers{rider, true, 0});
  opponent = rider;
}

}  // namespace game
