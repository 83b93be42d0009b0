#pragma once
// The shared object pool. Published by the registry now; its rings, parked objects and placing
// operations are completed with the run director and road.
#include "engine/scene/component.h"

namespace game {

class pool : public eng::component {};

}  // namespace game
