#include "game/combat/plane_enemy.h"

#include "game/core/S.h"
#include "game/core/player.h"

namespace game {

void plane_enemy::on_enable() {
  if (player* pl = S::PL.try_get()) lvl = pl->get_lvl_plane();
}

}  // namespace game
