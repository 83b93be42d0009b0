#pragma once
// The one vehicle controller: the hero's and every rival's motorbike, sled, tricycle, ATV, boat and plane.
// Vehicles move kinematically along +x: the controller writes the pose itself every frame and the rigid
// body only takes over once the vehicle is wrecked.
//
// Built at creation (the template holds the direct children "back_side", "front_side", "left_side",
// "right_side" and "bike_body"):
//   vehicle (bike, rigid body, its own collider; the wall trigger sits two levels down)
//     back_side (pitch = bike_angles)
//       root (roll = body_angles), at (0, body_offset, 0)
//         bike_body
//         hero_place (the seat; seated riders are its children)
//       the car wheels (avto_turn, avto, avto_prts)
//     front_side, left_side, right_side
//
// Index: kinds and records / fields / operations / frame steps / internals
#include <string_view>
#include <vector>

#include "engine/core/types.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class object;
class rigidbody;
}  // namespace eng

namespace game {

class bike : public eng::component {
 public:
  // ---- kinds and records ----
  enum class _Ttype { ground = 0, water = 1, air = 2 };
  enum class wheel_type { moto = 0, avto_turn = 1, avto = 2, avto_prts = 3 };

  struct _wheels {
    bool enable_trail = true;
    eng::ref<eng::object> GO;
    eng::ref<eng::object> trail;  // the tyre trail riding on the wheel now; none when detached
    wheel_type type = wheel_type::moto;
  };

  // One ring of the boat's wake.
  struct _boat_wave {
    eng::ref<eng::object> GO;
    eng::vec3 POS{0.0f};
    float ang = 0;  // degrees
  };

  // ---- fields, in their declared order ----
  int hold_trail = 3;  // frames the trails (and the boat wake) stay off
  _Ttype Ttype = _Ttype::ground;
  // This frame's downward rays; a ray hit nothing while its collider is empty (see has_hit).
  eng::raycast_hit hit_B;
  eng::raycast_hit hit_F;
  eng::ref<eng::rigidbody> RB;
  eng::ref<eng::object> back_side;
  eng::ref<eng::object> front_side;
  eng::ref<eng::object> left_side;
  eng::ref<eng::object> right_side;
  eng::ref<eng::object> hero_place;
  float max_jumping_speed = 7;
  eng::ref<eng::object> bike_body;
  eng::ref<eng::object> root_body;
  eng::vec3 bike_angles{0.0f};  // degrees, on back_side; z is the pitch
  eng::vec3 body_angles{0.0f};  // degrees, on root_body; x is the roll
  eng::vec3 bike_velocity{0.0f};
  float burning = 0;
  eng::ref<eng::object> cur_speed_up_fire;
  float instability = 0;
  float instability_timer = 0;
  float hit_ene_range = 1;
  float movement_angle = -45;      // target heading, degrees
  float cur_movement_angle = -45;  // current heading, -45..45
  float cur_bike_angle = -45;      // visible yaw
  eng::ref<eng::object> parachute;
  float cren = 0;  // pitch, nose up positive, -45..45
  float body_offset = 0.3f;
  std::vector<_wheels> wheels;
  float monocucle = 0;
  std::vector<eng::ref<eng::object>> plane_guns;
  float plane_shot_phase = 0;
  float plane_shot_speed = 1;
  bool plane_shot_enable = false;
  std::vector<eng::ref<eng::object>> wing_trails;
  float plane_land = 1;
  float max_speed = 5.5f;
  float cur_movement_speed = 0;
  float speed_UP = 0;
  float cur_speed_UP = 0;
  bool movement_enable = false;
  float jump = 0;
  float turn_speed = 150;  // degrees a second
  bool on_land = true;
  float drift = 0;
  float drift_hold = 0;
  bool auto_drift = false;
  std::vector<_boat_wave> boat_wave;
  float boatF = 0;
  eng::ref<eng::object> boat_rul;
  std::vector<eng::ref<eng::object>> Meshs;  // tinted while invulnerable, hidden with the vehicle
  bool MeshsOn = true;
  float god_culldown = 0;
  eng::color culldown_color{3, 3, 3, 3};
  bool god = false;

  // ---- operations ----
  // Wrecked (the body is no longer kinematic) or removed (hidden).
  bool crashed() const;
  void crash(eng::vec3 veloc);
  void show_meshs(bool enabled);
  // Always throws the hero's vehicle, whichever vehicle it is called on.
  void jump_up();
  void set_autodrift(bool enab);
  // On landing or a wreck: the parachute goes back to the pool.
  void let_go_parachute();
  float max_falling_speed() const;
  int movement_enable_sign() const;
  int cur_move_ang_move_ang_sign() const;
  float ray_length() const;
  void control_wheels();

  // ---- frame steps ----
  void control_ground_movement();
  void control_water_movement();
  void control_air_movement();
  void control_specials();
  void control_dirt();
  void control_culldown();
  void off_culldown();
  void control_trails();
  void set_trails(bool on);

  void awake() override;
  void start() override;
  void update() override;
  // The boat's rudder and wake, once every vehicle has moved this frame.
  void late_update() override;
  void on_destroy() override;

  // ---- internals ----
  // Every vehicle made and not yet destroyed, switched on or not, in creation order: the pads, the oil
  // and the benchmarks walk it instead of searching the scene by tag each frame.
  static const std::vector<bike*>& all();
  static bool has_hit(const eng::raycast_hit& h);
  // This vehicle carries the hero (the hero's rider names it as its vehicle).
  bool is_hero_bike() const;

 private:
  // The boat's and the plane's steps share the ground step's drift, heading, boost and speed rules.
  friend class water_movement;
  friend class air_movement;

  // The ground step's parts, in the order it runs them.
  void ground_edge_and_water();
  // A wreck lets its parachute go and settles level (no trails: the ground step adds them).
  void settle_wreck();
  // needs_lesson: the finger drifts only after the drift lesson (the ground); launch_heading: the heading
  // a launch sets, as a factor of the target (a quarter on the ground, the opposite diagonal elsewhere).
  bool drift_step(float dt, bool needs_lesson, float launch_heading);
  // Turns the heading by up to r degrees toward the target, or out of the drift.
  void heading_step(float r, bool drift_frame);
  // cap: the largest positive request of this kind of vehicle.
  void boost_step(float dt, float cap);
  float speed_step(float dt, bool start_sound);
  void yaw_step(float dt, bool drift_frame, float speed);
  // Rays, pitch and height of the ground step; returns the ride height h.
  float ground_contact(float dt, float speed);
  void lean_step(float dt, float speed);
  // Forward along the heading at the speed, on the ground at h or in the jump.
  void ground_advance(float dt, float speed, float h);
  void ground_walls(float dt);
  // A "wall" or "wall_hit" met by a ray ("crash_fall" surfaces wreck on their own).
  static bool is_wall(const eng::raycast_hit& hit);
  // A wall met head on: the hit rule, unless the vehicle has god.
  void front_wall_hit();
  void tint(eng::color c);
  // The end-of-step parts, in the order control_specials runs them.
  void parachute_hold();
  void plane_gear_and_guns();
  void ice_skid();
  float contact_kill();  // returns the distance in x to the nearest target ahead (10000 without one)
  void plane_fire_switch(float nearest_ahead);
};

}  // namespace game
