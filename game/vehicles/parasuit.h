#pragma once
// A parachute for a respawning vehicle or a dropped supply box. The pool hands it out closed (reset_p);
// it opens in a third of a second with an overshoot, sways while it hangs, and once let go (without a
// parent, or under the pool's parachute holder) folds in a third of a second and switches itself off,
// free for the pool again. It always turns to the camera rig's heading.
#include <array>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class object;
class mesh_renderer;
}  // namespace eng

namespace game {

class parasuit : public eng::component {
 public:
  eng::ref<eng::mesh_renderer> cupol;         // the canopy; "_TintColor" alpha is its see-through level
  std::array<eng::ref<eng::object>, 3> root;  // the three parts; [1] and [2] also sway
  float timer_speed = 6;
  bool death = false;     // let go: folding
  float death_timer = 2;  // 2 folded, 0 open

  // Closed and ready; more see-through while the camera looks back along the road.
  void reset_p();

  void start() override;
  void update() override;
  void late_update() override;

 private:
  void shape(float d);
  void tint(float alpha);
};

}  // namespace game
