#include "game/ui/zone_progressor.h"

#include "game/core/S.h"
#include "game/core/player.h"
#include "game/core/tovik.h"

namespace game {

void zone_progressor::set_zp() {
  const player* pl = S::PL.try_get();
  if (!pl) return;
  // Unsigned, as tovik::get_zone_N: a stored checkpoint may be any int and must not overflow here.
  const unsigned zone = static_cast<unsigned>(tovik::decod(pl->checkpoint_zone));
  const unsigned zone_part = static_cast<unsigned>(tovik::decod(pl->checkpoint_zone_part));
  const int part = static_cast<int>(3u * (zone - 1u) + zone_part);
  old_part = part;
  new_part = part;
  phase = 0;
}

}  // namespace game
