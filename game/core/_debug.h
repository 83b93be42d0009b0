#pragma once
// The developer panel: one handler per button of the panel, which the scene builds only for a developer
// start (--dev). The handlers set the checkpoint, the run-start mode, the progression and the cheat
// flags through the registry. Apart from clear_saves none writes the settings store: the game's own saves
// store what they change, and the checkpoint and run-start flags act at the next tavern visit or run.
#include "engine/core/types.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class object;
class ui_text;
}  // namespace eng

namespace game {

class _debug : public eng::component {
 public:
  eng::ref<eng::ui_text> god_mode;  // the labels of the two cheat switches
  eng::ref<eng::ui_text> gun_mode;
  eng::ref<eng::object> fps_GO;  // the frame-rate display
  eng::vec2 default_resolution{0, 0};

  void start() override;

  void set_1_x();
  void set_2_x();
  void set_3_x();
  void set_4_x();
  void set_5_x();
  void set_x_1();
  void set_x_2();
  void set_x_3();
  void start_from_start();
  void start_from_middle();
  void start_from_end();
  void start_from_go();
  void clear_saves();
  void add_current_score_1000();
  void lock_all_upgrades();
  void unlock_all_upgrades();
  void lock_all_riders();
  void unlock_all_riders();
  void cur_0_crowns();
  void add_1_crown();
  void switch_god_mode();
  void switch_gun_mode();
  void set_god_mode_txt();
  void set_gun_mode_txt();
  void add_life();
  void shield_on();
  void fin_education();
  void fps_visible();
  void low_Resolution();
  void hi_Resolution();

 private:
  void set_zone(int z);
  void set_part(int p);
  void all_upgrades(bool status);
  void all_riders(bool status);
};

}  // namespace game
