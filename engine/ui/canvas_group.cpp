/*
 * Hooks a group to its object's rect_transform, adding one if missing, and decides whether the
 * pointer may act at a transform by walking up its ancestors.
 */
#include "engine/ui/canvas_group.h"

#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"

namespace eng {

void canvas_group::awake() {
  rect_transform* r = game_object().get_component<rect_transform>();
  if (!r) r = game_object().add_component<rect_transform>();
  r->set_group(this);
}

bool canvas_group::allows_interaction(const eng::transform& t) {
  for (const eng::transform* p = &t; p; p = p->parent()) {
    const canvas_group* g = p->game_object().get_component<canvas_group>();
    // A disabled group is skipped whole, its ignore flag included, so groups above still count.
    if (!g || !g->is_active_and_enabled()) continue;
    if (!g->interactable_) return false;
    if (g->ignore_parent_groups_) return true;
  }
  return true;
}

void canvas_group::on_destroy() {
  if (auto* r = game_object().get_component<rect_transform>())
    if (r->group() == this) r->set_group(nullptr);
}

}  // namespace eng
