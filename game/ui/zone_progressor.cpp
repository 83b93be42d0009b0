#include "game/ui/zone_progressor.h"

#include "game/core/S.h"
#include "game/core/player.h"
#include "game/core/tovik.h"

namespace game {

void zone_progressor::set_zp() {
  const player* pl = S::PL.try_get();
  if (!pl) return;
  const int part = 3 * (tovik::decod(pl->checkpoint_zone) - 1) + tovik::decod(pl->checkpoint_zone_part);
  old_part = part;
  new_part = part;
  phase = 0;
}

}  // namespace game
