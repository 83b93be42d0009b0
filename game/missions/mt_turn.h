#pragma once
// The turn connector: queues one turn piece ahead of a mission that needs a new heading. Until the road's
// corners are built it hands over once the hero rides into its piece, so the road goes on straight; the
// corner will end it when the hero takes it.
#include "game/missions/mission.h"

namespace eng {
class prefab;
}

namespace game {

class mt_turn : public mission {
 public:
  // +90 or -90: how the corner turns the camera heading.
  float turn_angle = 90;
  // The turn ground on land and in the river (a piece of kind turn; its turn_type is the direction).
  const eng::prefab* GR_Ground = nullptr;
  const eng::prefab* GR_Water = nullptr;
  // The turn ground has been requested. On the player's first turn ever one plain piece goes first.
  bool addturn = false;
  float help_timer = 0.1f;

  void update() override;

  bool is_connector() const override { return true; }
  // A connector after the narrowest road opens it to 4.5 at once.
  void road_width(levels& lv) const override;
};

}  // namespace game
