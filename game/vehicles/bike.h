#pragma once
// The vehicle controller, the same for the hero and every rival. Only what the game core reaches
// already is here; movement, wrecks and effects are completed with the vehicles.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class object;
}

namespace game {

class bike : public eng::component {
 public:
  // The rider's seat: the seated rider is its first child. Transforms are reached through their object.
  eng::ref<eng::object> hero_place;
};

}  // namespace game
