#pragma once
// The throwable bomb. add_bomb of the pool switches the next one of its ring on, places it and re-arms it
// with reset_bomb; its holder (a bomb-drop place, a train tower, the duel rival) carries it and, to throw,
// fills its kind, direction, origin and clock and sets `droped`. In flight it moves by its kind, tests
// every frame what it has reached, and explodes through bang(): a damaging explosion, the crash walls
// near it collapsing, the running mission's own hit on the explosion and, for a megabomb, the camera's
// shake. The running mission's objects (the duel rival in passing, the train, the general, the lava) are
// tested through the mission's hooks after the bomb's own tests.
//
// Every test of a frame runs, even after an explosion in that frame: a bomb that reaches two targets, or a
// target and the hero, explodes once per reached test; from the next frame only the after-explosion clock
// runs. On the hero the explosion is for show: the hit rule acts, no damage is dealt around.
#include <vector>

#include "engine/core/types.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class object;
class renderer;
}  // namespace eng

namespace game {

class bomb : public eng::component {
 public:
  // directed: thrown straight along `direct`; deployed: lobbed in an arc onto the point `direct`;
  // to_point: a ricochet arc of height 2 over one second onto the point `direct`.
  enum class _Btype { directed = 0, deployed = 1, to_point = 2 };

  bool droped = false;          // in flight; until then it only follows its holder
  eng::vec3 direct{0.0f};       // directed: unit direction; otherwise the target point
  eng::vec3 droped_from{0.0f};  // the arc's start point
  // Objects this bomb never hits: the thrower's vehicle, the train's cars for a tower's bombs.
  std::vector<eng::ref<eng::object>> excludes;
  float life = 1;  // flight clock, seconds of game time; explodes below 0
  bool megabomb = false;
  eng::ref<eng::object> megabang;  // shown when a megabomb explodes
  float angle = 0;                 // the model's spin, degrees
  float angle_vel = 0;             // spin speed, [50, 150] either sign
  float offset = 1;                // how long (x 0.5 s) a directed bomb still sinks
  float hit_range = 1.5f;          // 3 for a megabomb; every range of the bomb is a multiple of it
  float banged = 0;                // 0 until it explodes; then the after-explosion clock
  eng::ref<eng::object> TR;        // the trail, cleared on re-arm
  eng::ref<eng::renderer> MR;      // the model (the first child), tinted through "_TintColor"
  bool check_obst = false;         // the crash walls were collapsed this frame
  _Btype BOMBtype = _Btype::directed;

  // The ranges, as multiples of hit_range.
  float set_off_range() const { return 0.75f * hit_range; }  // an enemy target or the hero
  float walls_range() const { return 2.33f * hit_range; }    // crash walls collapse

  void reset_bomb(bool megabomb_);
  // The explosion: the megabomb's look, the running mission's hit, the crash walls, a damaging explosion.
  void bang();
  void check_megabomb();
  void check_obstacles();
  // Marks the bomb exploded (its after-explosion clock starts).
  void set_banged() { banged = 0.01f; }
  bool excluded(const eng::object* o) const;

  void start() override;
  void update() override;

 private:
  void draw_spin();
  void fly(float old_life);
  void hit_hero();
};

}  // namespace game
