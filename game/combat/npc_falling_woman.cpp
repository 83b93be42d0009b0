#include "game/combat/npc_falling_woman.h"

#include "game/core/S.h"
#include "game/core/player.h"

namespace game {

void npc_falling_woman::caught() {
  if (player* pl = S::PL.try_get()) pl->hero_get_woman = 1;
}

}  // namespace game
