#pragma once
// The turn connector: queues one turn piece ahead of a mission that needs a new heading and stays current,
// laying nothing more, until the hero takes the piece's corner, which ends it (gr_pointers_turn_ground).
// Right after the first run's giant general it also keeps the guide's plane passing over the giant.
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
