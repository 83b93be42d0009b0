#pragma once
// The zones' own obstacles: pooled objects the road dressing wakes in a wall slot (off and on, so the
// enable-time set-up runs), each acting every frame until it switches itself off and so returns to the pool.
// The forest's tree swings when hit, the desert's basket is kicked and lands as a sand tower.
//
// Index: shared rules / sand basket / tree
#include <vector>

#include "engine/anim/anim_curve.h"
#include "engine/core/types.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace game {

class bike;

// ---- shared rules ----
namespace obstacle_rules {
// Every vehicle on the road (the hero's and the rivals'), wrecked ones left out.
std::vector<bike*> vehicles();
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

}  // namespace game
