#pragma once
// The guide character's face: a keyframe clip "Take 001" holding one second per mood. A mood plays its
// second once, in whole frames of a 30 fps clip, while the guide's element is almost fully shown, and
// rests on its last frame. The face runs on the unscaled clock, so it moves during pause.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class animation;
}

namespace game {

class NUI_elements;

class NUI_kiwi : public eng::component {
 public:
  enum class _Atype { simple = 0, shock = 1, smile = 2, passion = 3, ooy = 4 };

  static constexpr const char* clip_name = "Take 001";

  eng::ref<eng::animation> Kiwi;    // scene: holds the face clip
  int Canim = 0;                    // the mood being shown
  _Atype Atype = _Atype::simple;    // the mood asked for
  eng::ref<NUI_elements> nui_root;  // scene: the guide's element

  // Position in the clip, seconds.
  float clip_time() const { return timer_; }

  void on_enable() override;
  void update() override;

 private:
  void apply_mood();
  float timer_ = 0;
  _Atype oldAtype_ = _Atype::simple;
};

}  // namespace game
