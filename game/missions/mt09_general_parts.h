#pragma once
// The giant general's parts, each a small component on an object of its hierarchy: the two-bone legs
// that reach from the hips to the feet, the hit boxes under the feet, the stomp of a landing foot and the
// sword's shock wave. The general switches the stomp and the wave on (off and on again restarts them);
// they switch themselves off.
#include "engine/core/types.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class object;
class particle_system;
}  // namespace eng

namespace game {

// Bends a leg of two bones of length a so that it reaches from its hip to its foot point.
class mt09_leg_ik : public eng::component {
 public:
  eng::ref<eng::object> leg;         // the hip; its first child is the thigh
  eng::ref<eng::object> knee;        // the knee bone, at the thigh's far end
  eng::ref<eng::object> stopa_root;  // the foot point
  float a = 0;                       // each bone's length: half the rest pose's hip-to-foot distance

  // The angle between the thigh and the hip-to-foot line, degrees, for a reach d.
  static float bend(float d, float a);

  void start() override;
  void late_update() override;
};

// Under a foot: the hero's vehicle it touches loses a heart and is pushed aside, or is wrecked.
class mt09_stopa_collider : public eng::component {
 public:
  // Whether a vehicle at B meets a foot whose collider stands at P (the tall box or the long box).
  static bool touches(const eng::vec3& P, const eng::vec3& B);
  void update() override;
};

// A landing foot's stomp: a splash and dirt in the zone's colour, and the crash walls within 4 crumble.
class mt09_foot_hit : public eng::component {
 public:
  float timer = 0;
  eng::ref<eng::object> splash;  // optional
  eng::ref<eng::particle_system> PS1;
  eng::ref<eng::particle_system> PS2;  // optional

  void on_enable() override;
  void update() override;
};

// The sword's shock wave down the lane of the strike: every wall in that lane (within 2.5 in z, however
// far along the road) crumbles and the hero in it is hurt; its waves spread for 6 seconds.
// Children by index: 0 and 1 the waves running out sideways; on land 2 to 4 particle effects; in the
// river 2 the rising water wave, 3 a tinted sheet, 4 a sheet whose texture scrolls.
class mt09_sword_hit : public eng::component {
 public:
  float realLife = 0;      // 5 a second; the effect ends above 30
  bool dirt_color = true;  // the land version; false runs the water wave
  float wave_t = 5;
  eng::ref<eng::object> main_wave;  // stays where the strike happened
  eng::vec3 main_wave_wpos{0.0f};

  void on_enable() override;
  void update() override;
  void late_update() override;
};

}  // namespace game
