#pragma once
// An eye ornament of the train's cabin (a child of its armour body): it does nothing while attached; once
// the mission detaches it, it flies off to its side with its flame on and explodes after 0.5 to 1.5 s.
#include "engine/core/types.h"
#include "engine/scene/component.h"

namespace game {

class mt09_eyes : public eng::component {
 public:
  eng::vec3 velos{5, 0, 0};
  float life = 1;
  float side = 1;  // the side it flies to

  void start() override;
  void update() override;
};

}  // namespace game
