#pragma once
// A finger sprite that bobs by itself: it presses down for half its cycle and squashes for the other
// half. It runs on the scaled clock, so it rests during pause.
#include "engine/scene/component.h"

namespace game {

class finger : public eng::component {
 public:
  void update() override;
};

}  // namespace game
