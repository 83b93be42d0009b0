#pragma once
// The pooled explosion. add_bang of the pool sets megabang before switching it on (the switch-on step
// counts it toward the frame's one explosion sound), then decor and timer = 1: an explosion that is not for
// show kills every enemy target near it on its first frame only, then shows itself out and switches off.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class object;
}

namespace game {

class bang : public eng::component {
 public:
  float dmg_range = 2.5f;  // the kill radius is 1.5 times this
  bool decor = false;      // for show: no damage
  float timer = 1;         // 1 when armed; falls 0.75 a second of game time, off below 0
  bool megabang = false;   // counts three toward the frame's explosion sound
  // The mark on the surface under the explosion, hidden in the air zone.
  eng::ref<eng::object> waterB;

  float kill_range() const { return 1.5f * dmg_range; }

  void on_enable() override;
  void update() override;
};

}  // namespace game
