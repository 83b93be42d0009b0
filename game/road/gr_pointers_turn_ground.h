#pragma once
// A road corner. The road always runs along +x, so a corner is played as a turn of the world: when the
// hero meets the piece heading along the diagonal -angle / 2, the piece takes the hero's vehicle as a
// child, turns by its angle while the camera's heading cuts by the same angle (on screen nothing jumps),
// and then moves everything that matters back to the start of the coordinate system: the piece and the
// camera rig to x 5, the build end to 15, the old road cleared. The hero leaves on the other diagonal.
//
// With the player's auto-rotation on, the piece also steers the hero through the corner and hides the
// corner hint when it is past; with it off the corner must be met on the right diagonal, and the
// corner's wall ("crash_fall") wrecks a vehicle that does not. Around the corner the camera rig blends
// toward the piece, so that the cut happens with the rig on the piece's point.
//
// Lifecycle: laid by the pool (pool::build_turn_ground: placed, re-armed), waits, is taken once, and
// switches itself off once it lies 40 behind the rig's root. The pool's two pieces are used in turn.
//
// Index: fields / operations / frame steps
#include "engine/anim/anim_curve.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class object;
class renderer;
}  // namespace eng

namespace game {

class gr_pointers_turn_ground : public eng::component {
 public:
  // ---- fields, in their declared order ----
  bool turned = false;                     // the hero has taken this corner
  float angle = 90;                        // +90 turns left, -90 right (set when the piece is laid)
  float newX = 0;                          // the hero vehicle's x just after the corner
  float arrowF = 0;                        // growth of the turn arrow, 0..1
  eng::ref<eng::object> arrow;             // the turn arrow, shown with auto-rotation off
  eng::ref<eng::object> autoline;          // the guide line, shown with auto-rotation on
  eng::anim_curve berp;                    // camera blend weight by progress
  eng::anim_curve berp2;                   // shapes the approach distance before berp
  eng::ref<eng::renderer> MR_turn_ground;  // the corner's road surface
  float LERP = 0;                          // camera blend weight applied
  eng::ref<eng::object> wall;              // "crash" with auto-rotation on, else "crash_fall"

  // How far behind the rig's root a piece lives on.
  static constexpr float keep_behind = 40;

  // ---- operations ----
  // Re-arms a piece being laid.
  void reset_this();
  // The world re-base at the corner: the road behind is cleared and the piece, the rig and the build
  // end move back to the start of the coordinate system.
  void reset_global_pos();

  // ---- frame steps ----
  void update() override;
  // The corner hint, once every update has moved the hero.
  void late_update() override;

 private:
  void steer(float px, float hx);
  void take_corner();
  void blend_camera(float px, float hx);
};

}  // namespace game
