#pragma once
// A road edge's top band: when switched on it sits on top of its parent (a hair lower), grows a little past
// it, lays its shadow on the ground below, and takes the zone road's tint, a little brighter.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class object;
}

namespace game {

class border_starter : public eng::component {
 public:
  eng::ref<eng::object> shadow;

  void on_enable() override;
};

}  // namespace game
