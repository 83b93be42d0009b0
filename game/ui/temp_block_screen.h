#pragma once
// A full-screen cover that swallows touches for a moment: while an advert starts, while a store page
// opens, while the shop's bar fills. It lets go by itself after `max_hide_timer` unscaled seconds (with
// the guide's apology when `send_error_connect_msg` is set) or at once on the back key.
#include "engine/scene/component.h"

namespace game {

class temp_block_screen : public eng::component {
 public:
  bool send_error_connect_msg = false;  // scene
  float hide_timer = 0;
  float max_hide_timer = 2;

  void on_enable() override;
  void update() override;
};

}  // namespace game
