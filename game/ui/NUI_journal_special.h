#pragma once
// The finger that shows how to play: it taps (a short press a cycle) or holds (drifting), in the journal
// and during the lessons. The pool shows it with `show_finger` and hides it with `hide_finger`; it runs on
// the unscaled clock and only while its element is mostly shown.
#include "engine/anim/anim_curve.h"
#include "engine/core/types.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class object;
}  // namespace eng

namespace game {

class NUI_elements;

class NUI_journal_special : public eng::component {
 public:
  bool drift = false;  // demonstrate holding instead of tapping
  bool old_drift = false;
  eng::vec3 fingerpos{0};  // the finger's rest position
  eng::ref<eng::object> finger;
  eng::ref<eng::object> tap;                  // the touch mark, on while the finger is down
  eng::anim_curve finger_ride, finger_drift;  // finger height over one cycle (0..1)
  eng::ref<NUI_elements> _this;
  float timer = 0;  // cycle position, 0..1

  void on_enable() override;
  void start() override;
  void update() override;
};

}  // namespace game
