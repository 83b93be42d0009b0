#include "game/ui/NUI_weapon_btn.h"

#include "engine/core/time.h"

namespace game {

// The hold is the button's whole meaning; a click is not passed on to any listener.
void NUI_weapon_btn::handle_click(const eng::pointer_event& /*e*/) {}

void NUI_weapon_btn::update() {
  timer_delegate = is_pressed() ? timer_delegate + eng::time::delta_time() : 0;
}

}  // namespace game
