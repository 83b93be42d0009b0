#pragma once
// The run-end screen (element 1 of the menu's "dead" list). Switched on, it settles the end of the run:
// the extra-heart offer re-armed, a run that ended in the landing of its zone part's flight moved on to the
// next part, the wheel of fortune earned or not, the crowns and the heroism level written. It then reveals
// its panels on the unscaled clock, so they come in while the game's time stands still: the fog fades out,
// the moment photo (0.05 s), the crowns (0.3 s), the zone map strip (0.4 s) and the heroism bar (0.6 s).
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class ui_text;
}  // namespace eng

namespace game {

class NUI_elements;
class get_string;

class NUI_dead_screen : public eng::component {
 public:
  eng::ref<NUI_elements> crown_lbl;
  eng::ref<eng::ui_text> crown_counter;
  eng::ref<NUI_elements> nopopup;
  eng::ref<NUI_elements> progress_lbl;
  eng::ref<NUI_elements> zone_progressor;
  eng::ref<NUI_elements> wheel_lbl;
  eng::ref<NUI_elements> b_life_lbl;
  eng::ref<NUI_elements> b_race_lbl;
  eng::ref<get_string> score_lvl;
  float phase = 0;    // reveal clock; 0.1 at switch-on, on the unscaled clock
  int new_skins = 0;  // heroism levels reached on this screen (the heroism bar writes it)
  bool wheel_of_F = false;

  void on_enable() override;
  void update() override;

  void update_score_lvl();
  // Replays the reveal from its start (bound to a control).
  void reset_phase() { phase = 0.1f; }

  // What a switch-on settles: the extra heart re-armed, the flight's checkpoint, the wheel, the labels.
  void settle_run_end();

 private:
  void switch_on();
  void reveal_step();
  // Where the heroism bar takes over once the panels are in.
  void after_reveal();

  // The menu switches the screen's object on before it marks the element shown; the switch-on's work
  // waits for that mark, so building the scene (which switches everything on once) settles nothing.
  bool switched_on_ = false;
  bool was_wanted_ = false;
  bool prompt_shown_ = false;
};

}  // namespace game
