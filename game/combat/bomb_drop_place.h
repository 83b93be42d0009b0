#pragma once
// The bomb-drop attack place: a mark on the road that grows out of it as the hero nears. The riding hero
// who crosses it picks up a bomb: the game drops into deep slow motion (time_scale 0.025), the hero is held
// invulnerable and drifting on a fixed diagonal, and the aim arrow (player::boom_arrow) sweeps +-45 degrees
// around the place's heading on unscaled time. Once the arrow's head is out, a tap throws the bomb along
// it; if the fuse burns down first (about 3.3 unscaled seconds) the bomb explodes in the hand. The
// release puts the time scale back to 1. The pool places it (add_bomb_drop_place, reset_bdp) and closes
// it (hide_all_bomb_drop_place: a place that holds no bomb shrinks away unused).
//
// The arrow object: child 0 carries the fuse (its material's "_MainTex" offset x falls from 0 to -0.2 as it
// burns), child 1 is the head, which slides out along the arrow's local x to 2.5 while the aim is armed.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class object;
}

namespace game {

class bomb;

class bomb_drop_place : public eng::component {
 public:
  static constexpr float fuse_burn = 0.055f;    // fuse offset lost per unscaled second once armed
  static constexpr float fuse_out = -0.18f;     // below this the bomb explodes in the hand
  static constexpr float head_out = 2.4f;       // the arrow's head past this local x: armed, taps count
  static constexpr float sweep_speed = 0.4f;    // sweeps per unscaled second (one every 2.5 s)
  static constexpr float pick_up_range = 1.0f;  // in the road plane

  // 0: waiting; above 0: the aim runs and this is its sweep phase in [0, 1); 0.001 on a place that must
  // only shrink away.
  float effect_time = 0;
  eng::ref<bomb> Bomb;  // the bomb in the hero's hand
  bool active = true;   // can still be used
  eng::ref<eng::object> ico;
  float set_time_scale = 0.025f;  // the game time scale while aiming

  void reset_bdp();
  // Whether the place is aiming now (picked up and not released).
  bool aiming() const { return effect_time > 0 && active; }

  void start() override;
  void update() override;
  // The aim, after every update of the frame: the held hero, the bomb in hand, the arrow, the fuse, and
  // the throw or the explosion.
  void late_update() override;

 private:
  void grow();
  void pick_up();
  void release(bool exploded);
};

}  // namespace game
