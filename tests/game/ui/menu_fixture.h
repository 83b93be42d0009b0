#pragma once
// A returning player (first run and lessons done) on the released scene's main menu, with the privacy
// notice accepted so analytics events are sent and can be read back.
#include "../core/core_fixture.h"
#include "engine/settings/settings.h"
#include "game/ui/NUI_menu.h"
#include "game/ui/analytic.h"

namespace ui_test {

struct menu_scene : core_test::main_scene {
  menu_scene() {
    game::analytic::clear_held();
    eng::settings::set_string(game::analytic::privacy_key, "accepted");
    start();
    pl().help.main_game = pl().help.language = pl().help.main_start = true;
  }
  game::NUI_menu& nui() const { return *game::S::NUI; }
  // Until the main menu is up, where the player leaves from.
  bool to_menu() {
    return runner.step_until([&] { return game::NUI_menu::list_shown(nui().elements.main); }, 600);
  }
  void tap() {
    runner.input.finger_down();
    runner.step(1);
    runner.input.finger_up();
    runner.step(1);
  }
};

}  // namespace ui_test
