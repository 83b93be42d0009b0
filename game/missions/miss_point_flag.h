#pragma once
// The checkpoint flag: the pool's one flag that marks a stored checkpoint or the start of a zone part.
// `add_miss_point` of the pool places it and calls `Restart_flag`; from then on it runs by itself on the
// scaled clock: the pole springs up in a fifth of a second along `YH`, the banner flies out and waves once
// the rise passes three quarters, the flag turns to the camera's heading (mirrored for half the headings
// so the banner stays on the same side of the road), and it switches itself off 15 units behind the
// camera rig. It runs after the camera rig has followed the hero, so it faces this frame's heading.
//
// Object layout (scene): child 1 is the pole, whose mesh stands along its local z (its local rotation
// about x near 270 stands it upright); `point_transform` is the banner.
#include "engine/anim/anim_curve.h"
#include "engine/core/types.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class object;
}

namespace game {

class miss_point_flag : public eng::component {
 public:
  eng::ref<eng::object> point_transform;  // scene: the banner that grows and waves
  eng::vec3 euler{0, 200, 0};             // the banner's current local rotation
  float y_height = 0;                     // rise progress, 0..1
  eng::anim_curve YH;                     // scene: the pole's height profile over the rise

  // Back to the start of the rise: pole flat and empty, banner gone.
  void Restart_flag();

  int execution_order() const override;
  void start() override;
  void late_update() override;

 private:
  eng::object* pole() const;
};

}  // namespace game
