/*
 * Lowers the press flag when a player sits on the same object.
 */
#include "game/core/press_release.h"

#include "engine/scene/object.h"
#include "game/core/player.h"

namespace game {

void press_release::late_update() {
  if (player* pl = game_object().get_component<player>()) pl->press = false;
}

}  // namespace game
