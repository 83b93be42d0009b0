#pragma once
// An empty developer component some test scenes carry.
#include "engine/scene/component.h"

namespace game {

class NewBehaviourScript : public eng::component {};

}  // namespace game
