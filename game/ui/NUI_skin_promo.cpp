/*
 * Fills the panel from the rider on show and keeps its link for a later press.
 */
#include "game/ui/NUI_skin_promo.h"

#include "engine/render/texture2d.h"
#include "engine/scene/object.h"
#include "engine/services/services.h"
#include "engine/ui/ui_image.h"
#include "game/core/get_string.h"
#include "game/ui/NUI_elements.h"
#include "game/ui/analytic.h"

namespace game {

void NUI_skin_promo::set_skin(const player::_skin& skin) {
  link = skin.promo.android_link;
  NUI_elements* el = EL.try_get();
  // Only status is cleared here; the picture and the strings keep the last promoted rider's
  // values.
  if (link.empty() || !skin.status) {
    if (el) el->status = false;
    return;
  }
  if (el) el->status = true;
  game_object().set_active(true);
  if (eng::ui_image* im = IM.try_get(); im && skin.promo.sprite) im->set_texture(skin.promo.sprite);
  // The size test guards the write to the fourth key; GET then has to run for the new name.
  if (get_string* gs = GS.try_get(); gs && gs->ID.size() >= 4) {
    gs->ID[3] = "$" + skin.promo.name;
    gs->GET();
  }
}

void NUI_skin_promo::press_this() {
  // Reported before the address is checked, so a press counts even when nothing opens. rfind at
  // position 0 is a prefix test.
  analytic::press_skin_promo(link);
  // Only a web address is opened: the link is a setting, not something to run.
  if (link.rfind("https://", 0) == 0 || link.rfind("http://", 0) == 0) eng::services::links().open(link);
}

}  // namespace game
