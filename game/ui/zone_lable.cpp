#include "game/ui/zone_lable.h"

#include <utility>

#include "engine/scene/object.h"
#include "game/core/S.h"
#include "game/core/get_string.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/ui/NUI_elements.h"
#include "game/ui/NUI_menu.h"

namespace game {

void zone_lable::parts(bool on) {
  for (auto* r : {&top, &bottom, &middle})
    if (eng::object* o = r->try_get()) o->set_active(on);
}

void zone_lable::hide_panel() {
  parts(false);
  phase = 1;
}

// Protecting the hero while a banner shows joins here with the vehicles.
void zone_lable::set_string(std::vector<std::string> keys) {
  // Over the run-end screen no banner starts.
  if (NUI_menu* nui = S::NUI.try_get()) {
    const auto& dead = nui->elements.dead;
    if (dead.size() > 1)
      if (NUI_elements* root = dead[1].try_get())
        if (root->game_object().active_self()) return;
  }
  for (const auto& g : GS)
    if (get_string* t = g.try_get()) t->set_ID(keys);
  phase = -0.1f;
  parts(false);
}

void zone_lable::print_zone_number() {
  const player* pl = S::PL.try_get();
  if (!pl) return;
  const std::string place = "$" + std::to_string(tovik::decod(pl->current_zone)) + "-" +
                            std::to_string(tovik::decod(pl->current_zone_part));
  set_string({_size, "zone_lable", "$</size>", "n>", place});
}

void zone_lable::print_check_point() { set_string({_size, "checkpoint_lable", "$</size>"}); }

}  // namespace game
