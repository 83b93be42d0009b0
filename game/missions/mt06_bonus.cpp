#include "game/missions/mt06_bonus.h"

#include "engine/core/random.h"
#include "game/core/S.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/ui/NUI_elements.h"
#include "game/ui/NUI_kiwi.h"
#include "game/ui/NUI_menu.h"
#include "game/vehicles/photocam.h"

namespace game {

void mt06_bonus::on_walls_window(levels& lv) {
  if (start_x >= 1) return;
  if (NUI_menu* nui = S::NUI.try_get())
    nui->call_plane_girl({"kiwi_lets_rock"}, NUI_menu::_plane_girl_mode::online_message,
                         NUI_kiwi::_Atype::passion);
  start_x = lv.ground_build_x - 5;
  lv.walls_from = -8;
  if (pool* p = S::POOL.try_get()) {
    const float x = lv.ground_build_x;
    const eng::vec3 at[3] = {{x - 11, 0, 0}, {x - 10, 0, 2.5f}, {x - 12, 0, -2.5f}};
    for (std::size_t i = 0; i < p->_airbox_bonus.size() && i < 3; ++i)
      p->get_airbox(p->_airbox_bonus[i].try_get(), at[i], false);
  }
}

void mt06_bonus::on_fire_wall() {
  if (NUI_menu* nui = S::NUI.try_get(); nui && !nui->elements.indicators.empty())
    if (NUI_elements* e = nui->elements.indicators.front().try_get()) e->press_this();
  cur_wall += 1;
  if (cur_wall < need_wall - 2)
    if (photocam* pc = S::PC.try_get()) pc->prepare_shot("bonus");
}

void mt06_bonus::road_width(levels& lv) const {
  lv.last_wb_set = 2;
  lv.set_water_border = 4.5f + 1.5f * static_cast<float>(eng::random::range(0, 2));
}

}  // namespace game
