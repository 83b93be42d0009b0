#pragma once
// The follow camera rig on the camera root. The root follows the hero along +x a little ahead of it, its
// yaw is the heading and its roll tilts the view down onto the road; the camera object (the root's first
// child) sits 200 units back along the root's local -x axis and looks along its +x axis.
//
// Frame phases: update runs the overlays and the shake; late_update (after every update, once the
// vehicles have moved) eases the heading, follows, places the root, runs the hero's shield and publishes
// the global shader floats the road and water materials animate with.
//
// Index: records / fields / operations / frame steps
#include <vector>

#include "engine/anim/anim_curve.h"
#include "engine/core/types.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class object;
}

namespace game {

class my_camera : public eng::component {
 public:
  // ---- records ----
  // GameObj is never set and behaves like none.
  enum class _look_at { Hero = 0, Pos = 1, GameObj = 2, none = 3 };

  // One full-screen overlay: a quad in front of the camera whose material has a "_TintColor".
  struct _post {
    eng::ref<eng::object> GO;
    float alpha = 0;
    float MAXalpha = 1;
    float fade_speed = 0.5f;  // per unscaled second
  };

  struct _shake {
    float phase = 0;  // set to 1 (or anything up to 1) to shake; falls to 0
    float speed = 1;  // fall of phase per scaled second
    // Offsets of the camera object along the rig's local y and z, at 1 - phase.
    eng::anim_curve y;
    eng::anim_curve z;
  };

  // Distance of the camera object behind the rig.
  static constexpr float camera_distance = 200;

  // ---- fields, in their declared order ----
  eng::ref<eng::object> extralife_root;  // where the offered extra heart is shown
  eng::ref<eng::object> WaterPRTS;       // the air zone's flow particles: child 0, its child 0
  eng::vec3 CamPos{0.0f};                // the followed point
  eng::vec3 CamPos2{0.0f};               // blend target, weighted by pos_lerp
  float pos_lerp = 0;                    // lives one frame: reset after every placement
  _look_at look_at = _look_at::Hero;
  float pos_offset = 2.25f;  // lead ahead of the hero before the heading correction
  std::vector<_post> post;
  int current_post = 0;  // the overlay that fades in; all others fade out
  float camera_speed = 0;
  float camera_ang = 0;   // target heading, degrees, kept in [0, 360)
  float camera_ang1 = 0;  // first smoothing stage (not wrapped)
  float camera_ang2 = 0;  // the applied yaw (not wrapped)
  eng::vec3 look_at_pos{0.0f};
  float lerp_speed = 5;
  eng::vec3 look_at_pos_lerp{0.0f};
  float back_bomb_OFF = 0;
  float hero_inert = 0;  // the followed point's advance in the last following frame, 0..1 units a frame
  eng::vec3 wiev_vec{0, 0, -1};  // from the view toward the viewer
  _shake shake;
  bool hold_post = true;  // overlays keep their alpha for the first frame

  // ---- operations ----
  // Cuts to a heading at once (a smooth turn is a plain write of camera_ang).
  void cam_2_angle(float angle);
  void wiev_vec_UPD();
  // Cuts the overlays: P fully on, every other one off.
  void set_post(int P);

  // ---- frame steps ----
  void control_post();
  void control_shake();
  void control_heading();
  void control_follow();

  void start() override;
  void update() override;
  void late_update() override;

 private:
  void apply_yaw(float yaw);
  void publish_shader_floats(float x) const;
};

}  // namespace game
