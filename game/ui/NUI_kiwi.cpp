/*
 * Drives the face clip by hand: apply_mood moves the clip position to the asked mood's second, and
 * update advances it to that second's end and writes it into the animation state.
 */
#include "game/ui/NUI_kiwi.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation.h"
#include "engine/anim/animation_state.h"
#include "engine/core/time.h"
#include "game/ui/NUI_elements.h"

namespace game {

void NUI_kiwi::on_enable() { apply_mood(); }

// A mood starts 0.04 s into its second, past the blend from the mood before.
void NUI_kiwi::apply_mood() {
  Canim = static_cast<int>(Atype);
  timer_ = static_cast<float>(Canim) + 0.04f;
  if (eng::animation* a = Kiwi.try_get()) a->stop();
  oldAtype_ = Atype;
}

void NUI_kiwi::update() {
  const float end = static_cast<float>(Canim) + 1;
  const NUI_elements* root = nui_root.try_get();
  if (timer_ < end && root && root->phase > 0.9f)
    timer_ = std::min(timer_ + eng::time::unscaled_delta_time(), end);
  if (eng::animation* a = Kiwi.try_get()) {
    if (eng::animation_state* st = a->state(clip_name)) {
      // The position steps in whole frames: mood 2 starts at 2.04 s, which shows frame 61. Speed 0
      // leaves timer_ alone in charge of the clip.
      st->set_time(std::floor(timer_ * 30) / 30);
      st->set_speed(0);
      a->play(clip_name);
    }
  }
  if (Atype != oldAtype_) apply_mood();
}

}  // namespace game
