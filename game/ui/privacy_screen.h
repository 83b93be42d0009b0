#pragma once
// The consent screen, the first scene of the application: on the first launch it fades the privacy
// notice in from white and waits for the accept control; the acceptance is stored under "privacy_police",
// and every later launch passes straight on to the splash scene "logo".
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class object;
class ui_image;
}  // namespace eng

namespace game {

class privacy_screen : public eng::component {
 public:
  std::string read_more_link;  // the full privacy policy (configuration)
  bool skip = false;           // the notice has been accepted
  eng::ref<eng::ui_image> fader;
  float phase = 0;  // fade clock: 0 covered, 1 uncovered
  eng::ref<eng::object> btnTR;
  // The bot's run (--autoplay) accepts once the notice has stood shown this long (unscaled seconds); a
  // negative value waits for a player.
  float auto_accept_after = -1;

  void start() override;
  void update() override;

  // The accept control.
  void press_skip();
  // The policy control.
  void open_read_more();

 private:
  float shown_for_ = 0;
};

}  // namespace game
