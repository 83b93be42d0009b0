#pragma once
// The zones' own obstacles: pooled objects the road dressing wakes in a wall slot (off and on, so the
// enable-time set-up runs), each acting every frame until it switches itself off and so returns to the pool.
// The forest's tree swings when hit, the desert's basket is kicked and lands as a sand tower; the river's
// fish, hell's lava hole and the ice spike act on the hero's approach instead of on a contact.
//
// Index: shared rules / sand basket / tree / fish / lava hole / ice spike
#include <array>
#include <vector>

#include "engine/anim/anim_curve.h"
#include "engine/core/types.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class rigidbody;
}

namespace game {

class bike;

// ---- shared rules ----
namespace obstacle_rules {
// The vehicles an obstacle checks every frame, held without the heap: a road carries a handful.
class vehicle_list {
 public:
  static constexpr int capacity = 32;
  bike* const* begin() const { return items_.data(); }
  bike* const* end() const { return items_.data() + count_; }
  int size() const { return count_; }
  // False when full.
  bool push(bike* b);

 private:
  std::array<bike*, capacity> items_{};
  int count_ = 0;
};
// Every vehicle on the road (the hero's and the rivals'), wrecked ones left out.
vehicle_list vehicles();
// An obstacle hurts a vehicle: the hero by the hit rule (its god flag not asked), a rival is wrecked unless
// it carries god.
void hit(bike& vehicle);
// The hit flash of the obstacle's own at a point.
void flash(eng::vec3 at);
// More than 15 behind the camera rig's root.
bool left_behind(eng::vec3 pos);
// The wall hiding a basket and a tree do on their second update: true in the frame to hide.
bool wall_timer_due(int& hide_wall_timer);
}  // namespace obstacle_rules

// ---- sand basket ----
class obst_basket : public eng::component {
 public:
  eng::anim_curve basket_y;
  eng::anim_curve tower_sc_X;
  eng::anim_curve tower_sc_Y;
  eng::ref<eng::object> basket;
  eng::ref<eng::object> sand_tower;
  eng::ref<eng::object> crash;
  float break_tower = 0;
  float hit = 0;  // 0 idle, to 1 flight, to 2 tower rise, above 2 standing
  float radius = 1;
  eng::vec3 B_velos{0.0f};
  float zangle = 0, xturn = 0, yturn = 0;
  int hide_wall_timer = 0;

  void on_enable() override;
  void update() override;

 private:
  bool tower_shown() const;
};

// ---- tree ----
class obst_tree : public eng::component {
 public:
  eng::anim_curve AC;  // swing angle (degrees) over the swing phase
  eng::ref<eng::object> root;
  eng::ref<eng::object> mesh;
  eng::ref<eng::object> shadow;
  float radius = 1.1f;
  eng::ref<eng::object> old_bike;
  float swing = 0;
  int hide_wall_timer = 0;

  void on_enable() override;
  void update() override;

 private:
  void start_swing(float angle);
};

// ---- fish ----
// Waits until the hero comes within 15, swims in toward the road (slower on a slower level), jumps across it
// for a second and is gone; the jump hurts what it meets once.
class obst_fish : public eng::component {
 public:
  eng::ref<eng::object> fish_swim;
  eng::ref<eng::object> fish_swim_tail;
  eng::anim_curve fish_swim_pos;  // distance behind the obstacle over the swim phase
  eng::ref<eng::object> fish_jump_root;
  eng::ref<eng::object> fish_jump;
  eng::ref<eng::object> fish_jump_jaw;
  eng::anim_curve fish_jump_pos, fish_jump_ang, fish_jump_jaw_ang;  // over the jump phase
  eng::ref<eng::object> shadow;
  bool hit = false;
  float phase = 0;  // 0 waiting, to 1 swim, to 2 jump
  float radius = 1;

  void on_enable() override;
  void update() override;

 private:
  void swim(float dt);
  void jump(float dt);
};

// ---- lava hole ----
// Opens just ahead of the hero; for its first second every vehicle that enters it is burnt and hurt once.
class obst_hell : public eng::component {
 public:
  eng::ref<eng::object> root;
  eng::ref<eng::object> lava;
  float emit_timer = 0;  // seconds since it opened, up to 1
  float radius = 1.1f;
  eng::ref<eng::object> old_b;

  void on_enable() override;
  void update() override;
};

// ---- ice spike ----
// Shoots up as the hero comes within 8, and shatters into pieces the physics throws at the first contact.
class obst_ice : public eng::component {
 public:
  struct _prts {
    eng::ref<eng::object> GO;
    eng::ref<eng::rigidbody> RB;
    eng::ref<eng::object> reflect;
    eng::vec3 pos{0.0f};  // local place as built
  };

  eng::ref<eng::object> root;
  std::vector<_prts> prts;
  eng::ref<eng::object> reflect;
  float crash = 0;  // 0 whole; from 0.01 the shatter time
  float radius = 1.2f;
  float grow = 0;  // 0 hidden, 0.4 to 1 rising, 1 full
  bool geted_pos = false;

  void on_enable() override;
  void update() override;
  // The pieces fall after the physics has moved them.
  void late_update() override;
  void ice_crash(eng::vec3 v);

 private:
  void get_pos();
};

}  // namespace game
