#pragma once
// The route mission: basic riding with coins laid on every piece.
#include "engine/core/types.h"
#include "game/missions/mission.h"

namespace game {

class mt01_route : public mission {
 public:
  bool education = false;  // the first-play lesson runs: no coins
  bool first_play = false;
  eng::vec3 first_coin_place{0.0f};
  bool first_coin_known = false;

  // The loader's per-piece hook: five coins on the way line at build end - 7 to - 3.
  void add_coins();

  void on_piece_loaded() override { add_coins(); }
  bool bonus_may_replace() const override { return true; }
  float road_speed(float) const override { return 7; }
};

}  // namespace game
