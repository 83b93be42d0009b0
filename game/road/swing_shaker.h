#pragma once
// Rocks the swing on its object when the hero rides past it: in the frame the hero's x crosses the
// swing's, the swing's strength becomes 1 for a pass within 2 across the road, falling off to 0.25 at
// `reach`; a pass farther than `reach` leaves it alone, and a weaker pass never cuts a stronger rocking
// short.
#include "engine/scene/component.h"

namespace game {

class swing_shaker : public eng::component {
 public:
  float reach = 10;

  void update() override;
  // The strength a pass at `across` from the swing gives.
  static float strength(float across, float reach);

 private:
  bool seen = false;  // a hero was there last frame, so `behind` holds
  bool behind = false;
};

}  // namespace game
