#include "game/ui/NUI_shop.h"

#include "engine/core/log.h"
#include "game/core/S.h"
#include "game/core/_save_load.h"
#include "game/core/not_built.h"
#include "game/core/player.h"

namespace game {

void NUI_shop::select_this() {
  player* pl = S::PL.try_get();
  if (!pl) return;
  if (selected_skin < 0 || selected_skin >= static_cast<int>(pl->skins_SHOP.size())) {
    eng::log::warning("shop: no rider at index " + std::to_string(selected_skin));
    return;
  }
  const player::_skin& s = pl->skins_SHOP[static_cast<std::size_t>(selected_skin)];
  if (!s.status || !s.GO) return;
  pl->current_skin = s.GO;
  if (_save_load* sl = S::SL.try_get()) sl->save_shop();
}

void NUI_shop::reward_progressor() { not_built_yet("the shop's progress advert reward (reward_progressor)"); }

}  // namespace game
