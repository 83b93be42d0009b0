#pragma once
// The steering help laid on the road at the tavern: how to tap, and (once the first run is done) how to
// hold. Switched on by the main menu and the first-run intro, off by the pool's `hide_maincontrol`.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class animation;
class object;
}  // namespace eng

namespace game {

class help_main_control : public eng::component {
 public:
  struct _tap {
    eng::ref<eng::object> source;    // the visible tap mark
    eng::ref<eng::object> original;  // the animated one whose scale it copies
  };

  std::vector<eng::ref<eng::object>> TXT;  // 3D texts: turned to the camera and tinted by the zone
  eng::ref<eng::object> hold_line;         // the hold-to-drift hint
  eng::ref<eng::animation> ANIM;           // clip "Take 001"
  std::vector<_tap> tap;

  void on_enable() override;
  void update() override;
};

}  // namespace game
