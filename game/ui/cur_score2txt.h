#pragma once
// The run's score on the heads-up display: it shows the player's current score and bounces its element
// whenever the score changes (a change made while the display was hidden shows, with one bounce, on the
// next frame the display is active).
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class ui_text;
}

namespace game {

class NUI_elements;

class cur_score2txt : public eng::component {
 public:
  eng::ref<eng::ui_text> T;
  eng::ref<NUI_elements> El;
  int old_score = 0;  // coded, as last shown

  void start() override;
  void update() override;
};

}  // namespace game
