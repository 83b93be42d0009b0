#pragma once
// The player's scene data: the shop riders with their prices, the heroism ladder, the six crown
// upgrades, the rate threshold and the released values of the developer flags.
#include "engine/scene/object.h"
#include "game/core/player.h"

namespace content {

// The crown upgrades' objects are made under upgrades_parent; their names are their stored keys.
void fill_player(game::player& pl, eng::object& upgrades_parent);

}  // namespace content
