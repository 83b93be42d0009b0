#pragma once
// The respawn with the shield: switched on at the restart point, it plays its sound, flies the hero's
// shield from where it was to the restart point (toward the viewer), holds the hero's vehicle still and
// protected for 0.8 s, puts the vehicle down at the point from a third of a second on, and switches itself
// off after 1 s of game time.
#include "engine/anim/anim_curve.h"
#include "engine/core/types.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class object;
class mesh_renderer;
}  // namespace eng

namespace game {

class shield_restart_trail : public eng::component {
 public:
  eng::anim_curve lerp = eng::anim_curve::ease_in_out(0, 0, 1, 1);  // the shield's flight, over 0..1
  eng::ref<eng::object> TrailT;
  float timer = 0;  // counted at 1.5 a second
  eng::vec3 Vfrom{0.0f};
  eng::ref<eng::mesh_renderer> MR;  // the first child's; its "_MainTex" offset runs the trail

  void awake() override;
  void on_enable() override;
  void late_update() override;
};

}  // namespace game
