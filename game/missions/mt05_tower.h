#pragma once
// A tower car's skeleton: it turns to the hero, picks bombs up and lobs them at the road ahead of the hero
// in volleys, alternating with a neighbouring tower car, and after each volley offers the hero a bomb-drop
// place to strike back. It acts only while its tower (the content's child 1) stands.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class object;
}

namespace game {

class bomb;

class mt05_tower : public eng::component {
 public:
  eng::ref<eng::object> tower;
  eng::ref<eng::object> skelet;  // its child 0 carries the sheet
  float sc = 1.3f;
  float frame = 1;
  float ang = 0;
  int uvAnimationTileX = 6, uvAnimationTileY = 5;
  eng::ref<bomb> opponent_bomb;
  float bomb_drop_phase = 1;  // falls 0.5 a second: pick-up at 0.75, throw at 0.15, next bomb at 0
  int max_bomb = 3;
  int cur_bomb = 3;

  void set_frame();
  void start() override;
  void update() override;

 private:
  void drop_held();
};

}  // namespace game
