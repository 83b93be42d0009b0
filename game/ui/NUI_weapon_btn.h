#pragma once
// The weapon button: a toolkit button whose hold is timed (scaled time, so it rests during pause) and
// whose click runs nothing.
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_graphic.h"

namespace game {

class NUI_weapon_btn : public eng::ui_button {
 public:
  int lvl = 0;               // scene
  float timer_delegate = 0;  // seconds held down

  void handle_click(const eng::pointer_event& e) override;
  void update() override;
};

}  // namespace game
