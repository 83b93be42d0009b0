#pragma once
// The race mission. Only its kind is known to the game core yet (a run-start upgrade is skipped during
// a race); the race itself is completed with the missions.
#include "engine/scene/component.h"

namespace game {

class mt04_race : public eng::component {};

}  // namespace game
