#pragma once
// One of the hero's hearts as a 3D object: the pool wakes it with Restart (it shows big and joins the
// hero's hearts), it wobbles facing the camera, and Kill bursts it; 0.99 s later it is off and free again.
// A heart the hearts display enlarges above scale 2 animates on unscaled time, so it moves while the
// game is frozen.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class object;
}

namespace game {

class heart_life : public eng::component {
 public:
  float dead_timer = 1;  // exactly 1 while alive; Kill sets 0.99 and it counts down to off
  eng::ref<eng::object> life;
  eng::ref<eng::object> life_glow;
  eng::ref<eng::object> life_bang;
  eng::ref<eng::object> root;  // the scaled root; its first child wobbles

  // Shows the heart and appends it to the hero's hearts (also when it is there already).
  void Restart();
  // Bursts it; the caller takes it out of the hero's hearts.
  void Kill();

  void start() override;
  void update() override;

 private:
  void face_camera(float wobble);
  // The pool made its hearts switched off, so the first frame of one can come after its Restart: that
  // heart is in use and keeps its state.
  bool restarted_before_start_ = false;
};

}  // namespace game
