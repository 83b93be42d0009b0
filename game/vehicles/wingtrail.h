#pragma once
// A wing's trail: it rides on the wing for a second, then stays in the air where it was let go and is
// gone a second later.
#include "engine/scene/component.h"

namespace game {

class wingtrail : public eng::component {
 public:
  float timer = 2;  // seconds

  void update() override;
};

}  // namespace game
