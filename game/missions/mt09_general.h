#pragma once
// The giant general: one pooled actor of the general's mission. The pool parks it at (-50, 0, 0) and
// switches it off on a clear; the mission wakes it 50 behind the hero and calls restart_general.
//
// It walks after the hero by alternating steps: each lifts one foot and plants it a few units ahead of
// the hero, in the hero's lane, under a pulsing red marker. After a set number of steps close to the hero
// it attacks: without a sword it lays a bomb-drop place ahead; with one it raises the sword, leans into
// the hero's lane, brings it down in a shock wave and, once the hero has escaped, lifts it again and lays
// the bomb-drop place. Bombs on its feet take its lives (the mission's bomb hook). In the first run it
// only catches the hero up, laughs and lets the run move on (help_fin_miss).
//
// With its lives gone (mt09_general_defeat.cpp) it collapses in a wobble; a crown still to win falls in
// front of the hero, is counted and stored, waits for a tap while its photo card shows, rises and opens
// the crown screen, whose close ends the mission. With every crown owned, the hero rides on and the
// general ends the mission once it lies 25 behind.
//
// Index: fields / reset / frame step / walking / body and attacks / feet / tutorial exit / ground marks
#include <array>

#include "engine/anim/anim_curve.h"
#include "engine/core/types.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class object;
class mesh_renderer;
class particle_system;
}  // namespace eng

namespace game {

class bike;
class mt09_general_skeleton;

class mt09_general : public eng::component {
 public:
  struct _big_crown {
    eng::ref<eng::object> GO, reflect;
    eng::ref<eng::mesh_renderer> shadow;  // its tint fades in as the crown nears the road
    eng::ref<eng::object> prts, glint;
  };
  // The body laid on the ground behind the feet and tinted with the zone's shadow colour.
  struct _shadow {
    eng::ref<eng::object> GO;              // rig root
    eng::ref<eng::object> step_l, step_r;  // ground marks of foot 1 and foot 0
    eng::ref<eng::object> pelvis, spine, hends, head;
    eng::ref<eng::mesh_renderer> mesh;
    eng::ref<eng::object> crown;  // the small crown worn on the head
  };
  struct _step {
    eng::ref<eng::object> GO;      // the foot
    eng::ref<eng::object> Piatka;  // the heel, rolled through a step
    // 0 and 1 meshes tinted while the foot stands in river water, 2 their splash particles.
    eng::ref<eng::mesh_renderer> underwater0, underwater1;
    eng::ref<eng::particle_system> underwater2;
    eng::ref<eng::object> root;                      // the foot's hit point for bombs
    eng::vec3 pos{0.0f};                             // where the foot goes
    eng::vec3 old_pos{0.0f};                         // where its current step began
    eng::ref<eng::object> foot_hit, foot_hit_water;  // stomp effects (mt09_foot_hit)
  };

  static constexpr eng::color river_tint{0.152f, 0.584f, 0.698f, 1};
  static constexpr eng::color dry_tint{1, 1, 1, 1};
  static constexpr eng::vec3 sword_parked{0, 1000, 0};

  // ---- fields (scene-set references; defaults as constructed) ----
  eng::anim_curve crown_fall_curve_y;      // the falling crown's height over phases -0.25 to 1
  eng::anim_curve crown_fall_curve_scale;  // the rising crown's scale over phase - 1 from 0 to 1.1
  float crown_fall_phase = -1;
  float pelvis_height = 2;  // the hips hang this far to either side of the pelvis (z)
  float step_length = 15;
  float walk_speed = 0.5f;  // step phase per second
  float y_crown = 3;
  eng::ref<eng::object> pelvis;
  eng::ref<eng::object> leg_L;  // +z hip, leg of foot 1
  eng::ref<eng::object> leg_R;  // -z hip, leg of foot 0
  eng::ref<eng::object> sword;  // parked at sword_parked when no attack is under way
  eng::ref<eng::object> general_sword_hit, general_sword_hit_water;
  _big_crown big_crown;
  eng::ref<eng::object> danger;  // the red marker where the lifted foot lands
  eng::ref<eng::mesh_renderer> danger_mr;
  float danger_alpha = 1;
  float danger_alpha_go = 0;
  int steps2attak = 2;
  float attak = 0;  // the sword's raise, 0 to 1
  eng::vec3 water_offset{0.0f};
  _shadow shadow;
  float pain = 0;               // the hit shake, 1 on every bomb hit
  std::array<_step, 2> step{};  // 0 the -z foot, 1 the +z foot
  eng::ref<mt09_general_skeleton> _GS;
  int L_R = 0;  // the lifted foot
  float phase = 0;
  float Zoffset = 0;    // the rig's lean into the hero's lane during a sword attack
  bool active = false;  // walks after the hero

  // A new fight from where the mission has put the general.
  void restart_general();
  // The first run's exit: the general has caught the hero up.
  void help_fin_miss();
  // The sword's direct blow, and the rule the shock wave shares with its own push.
  static void sword_hit_rule(bike& v, float line_z);
  // The fallen crown can be taken: its photo card is up.
  bool crown_waits_for_tap() const;
  // Past the fall and still on the road, waiting for the tap that takes it.
  bool crown_waiting() const { return crown_fall_phase > 0.6f && crown_fall_phase <= 1; }

  void update() override;
  void late_update() override;

 private:
  bool river() const;
  void walk_wake_and_footfall(const eng::vec3& hero, float dt);
  void step_decision(const eng::vec3& hero);
  void body_and_attacks(const eng::vec3& hero, float dt);
  void feet(const eng::vec3& hero, float dt);
  void marker(float dt);
  void lay_bomb_place(float ahead);
  // mt09_general_defeat.cpp
  void defeat(float dt);
  void crown_fall(float dt);
  void crown_rise(float dt);
  void wobble(float dt);
  void place_crown_parts();
};

}  // namespace game
