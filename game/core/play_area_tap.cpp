/*
 * Filters finger input down to touches meant for the game and passes a fresh one to the player.
 * tapped and held apply the same filters, to the press and the hold respectively.
 */
#include "game/core/play_area_tap.h"

#include "engine/input/input.h"
#include "engine/services/services.h"
#include "engine/ui/ui_system.h"
#include "game/core/S.h"
#include "game/core/player.h"

namespace game {

bool play_area_tap::tapped() {
  if (!eng::input::finger_down()) return false;
  if (eng::services::blocks_input()) return false;
  return !eng::ui_system::get().is_pointer_over_ui();
}

bool play_area_tap::held() {
  if (!eng::input::finger_held()) return false;
  if (eng::services::blocks_input()) return false;
  return !eng::ui_system::get().is_pointer_over_ui();
}

void play_area_tap::update() {
  if (!tapped()) return;
  player* pl = S::PL.try_get();
  // Without a player the tap is dropped, not kept for later.
  if (!pl) return;
  pl->press_this();
  pl->player_action();
}

}  // namespace game
