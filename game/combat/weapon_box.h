#pragma once
// A weapon crate laid with a scene: it waits high above its place until the hero is less than 15 before
// it, comes down on its parachute for 2 s, lands with one small bounce while the parachute folds, and
// then hands its weapon to the hero's rider when the hero comes within 1. It gives the weapon object only,
// never the gun flag; a weapon the rider held before is let go into the world where it is.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class object;
class prefab;
}  // namespace eng

namespace game {

class weapon_box : public eng::component {
 public:
  const eng::prefab* weapon = nullptr;  // what the crate hands over
  eng::ref<eng::object> root;           // the crate's body, lowered while falling, bounced at landing
  eng::ref<eng::object> parasuit;       // folded at landing
  eng::ref<eng::object> box;            // the model, rocked while falling
  float y = 15;                         // height of root over the crate's place while falling
  float z = 0;                          // landing phase, 0 to 1
  bool falling = false;

  // After every update: the hero's position of this frame.
  void late_update() override;

 private:
  // True when the crate was taken (and is being destroyed).
  bool hand_over();
};

}  // namespace game
