#pragma once
// The shop's promotion panel. What stands here is the rider it shows; its drawing and link are
// completed with the shop.
#include "engine/scene/component.h"
#include "game/core/player.h"

namespace game {

class NUI_skin_promo : public eng::component {
 public:
  player::_skin_promo shown;

  void set_skin(const player::_skin_promo& promo) { shown = promo; }
};

}  // namespace game
