/*
 * Hooks the mask to its object's rect_transform, adding one if missing, and unhooks it on destroy
 * unless another mask has taken its place.
 */
#include "engine/ui/rect_mask.h"

#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"

namespace eng {

void rect_mask::awake() {
  rect_transform* r = game_object().get_component<rect_transform>();
  if (!r) r = game_object().add_component<rect_transform>();
  r->set_mask(this);
}

void rect_mask::on_destroy() {
  if (auto* r = game_object().get_component<rect_transform>())
    if (r->mask() == this) r->set_mask(nullptr);
}

}  // namespace eng
