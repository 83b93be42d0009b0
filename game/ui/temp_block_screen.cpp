/*
 * A countdown on unscaled time switches its own object off, so the cover also lifts while the game
 * is paused.
 */
#include "game/ui/temp_block_screen.h"

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "game/core/S.h"
#include "game/ui/NUI_menu.h"

namespace game {

// Switched on again while still counting, it keeps the time it had left.
void temp_block_screen::on_enable() {
  if (hide_timer <= 0) hide_timer = max_hide_timer;
}

void temp_block_screen::update() {
  if (eng::input::back_key_down()) {
    // Zeroing the timer gives the next switch-on its full time, and returning here skips the
    // guide's message.
    hide_timer = 0;
    game_object().set_active(false);
    return;
  }
  hide_timer -= eng::time::unscaled_delta_time();
  // A timer at exactly zero still covers for one more frame.
  if (hide_timer >= 0) return;
  if (send_error_connect_msg)
    if (NUI_menu* n = S::NUI.try_get())
      n->call_plane_girl_str("kiwi_ads_not_ready", NUI_menu::_plane_girl_mode::online_message,
                             NUI_kiwi::_Atype::ooy);
  game_object().set_active(false);
  hide_timer = 0;
}

}  // namespace game
