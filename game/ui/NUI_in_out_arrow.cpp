/*
 * Mirrors an arrow by writing its x scale each frame from the phase of the element on the
 * interface root's first child, with separate curves for showing and hiding; without that element
 * the scale stays as it was.
 */
#include "game/ui/NUI_in_out_arrow.h"

#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "game/core/S.h"
#include "game/core/tovik.h"
#include "game/ui/NUI_elements.h"
#include "game/ui/NUI_menu.h"

namespace game {

void NUI_in_out_arrow::update() {
  const NUI_menu* menu = S::NUI.try_get();
  const eng::object* root = menu ? menu->NUI_GO.try_get() : nullptr;
  if (!root || root->transform.child_count() == 0) return;
  const NUI_elements* e = root->transform.child(0)->game_object().get_component<NUI_elements>();
  if (!e) return;
  const float x = e->status ? 1 - 2 * tovik::Berp01(e->phase) : 2 * tovik::Berp03(e->phase) - 1;
  game_object().transform.set_local_scale(eng::vec3(x, 1, 1));
}

}  // namespace game
