#pragma once
// Tints its object with the zone's shadow colour and stays registered with the run director, which tints
// it again at every zone switch (and drops it once its object is gone).
#include "engine/core/types.h"
#include "engine/scene/component.h"

namespace game {

class levels;

class shadow_color : public eng::component {
 public:
  float alphacof = 1;  // factor on the zone shadow's alpha

  void start() override;
  void set_color();

  // The current zone look's shadow colour; transparent black without a run director or looks.
  static eng::color zone_shadow(const levels* lv);
};

}  // namespace game
