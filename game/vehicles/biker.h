#pragma once
// The rider on a vehicle. Only what the game core reaches already is here; the rider's seating,
// states, crash body and gun are completed with the vehicles.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class object;
}

namespace game {

class biker : public eng::component {
 public:
  // The vehicle object this rider rides, or none.
  eng::ref<eng::object> bike;
};

}  // namespace game
