#pragma once
// The long boost strip, a single one meant for the hero: its chevrons pop up as the hero comes within 9,
// and when the hero passes it the hero's vehicle gets a half boost (0.5) or a quarter slow-down (-0.25)
// and the level's speed becomes 7 or 5.5, which every vehicle takes as its top speed from then on. Used
// once, the chevrons shrink away and the strip switches itself off about a second later.
#include <vector>

#include "engine/core/types.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class object;
class material;
}  // namespace eng

namespace game {

class speed_up_long : public eng::component {
 public:
  eng::material* Mat = nullptr;  // the last chevron's material, kept when the colour is set
  bool speed_down = false;
  bool deactivated = false;
  eng::ref<eng::object> speed_up_prts;
  eng::ref<eng::object> speed_down_prts;
  eng::color UP{0.956f, 0.258f, 0.141f, 1};
  eng::color DOWN{0.117f, 0.533f, 0.882f, 1};
  std::vector<eng::ref<eng::object>> CHS;  // the chevron pieces
  float sc = 0;                            // the chevrons' grow phase; below 0 they are gone

  // Called by the pool after it has woken the strip, reset deactivated and sc, set speed_down and turned it.
  void set_color();
  void speed_up_bike(eng::object& vehicle);

  void start() override;
  void update() override;
};

}  // namespace game
