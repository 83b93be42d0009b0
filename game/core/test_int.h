#pragma once
// An empty developer component some test scenes carry.
#include "engine/scene/component.h"

namespace game {

class test_int : public eng::component {};

}  // namespace game
