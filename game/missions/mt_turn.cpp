#include "game/missions/mt_turn.h"

namespace game {

void mt_turn::update() {
  // One turn piece, then wait: the piece ends this mission when the hero takes its corner.
  if (!queued) queued = feed();
}

}  // namespace game
