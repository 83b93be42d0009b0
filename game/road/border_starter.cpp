/*
 * Fits the band to its parent once per enable, working from the parent's scale and the current
 * zone's road material. Later changes of zone or parent show only after it is enabled again.
 */
#include "game/road/border_starter.h"

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "game/core/S.h"
#include "game/road/levels.h"

namespace game {

using eng::vec3;

void border_starter::on_enable() {
  const levels* lv = S::LVLS.try_get();
  if (!lv) return;
  eng::transform& t = transform();
  if (eng::transform* parent = t.parent()) {
    const float h = parent->local_scale().y;
    t.set_position(parent->position() + vec3(0, h - 0.02f, 0));
  }
  const float sx = t.lossy_scale().x;
  // Adds a fixed width rather than a share: at a world scale of 3, k is 1.005. A zero scale leaves
  // k at 1.
  const float k = 1 + (sx != 0 ? 0.015f / sx : 0.0f);
  t.set_local_scale(vec3(k, k, 1));
  if (eng::object* sh = shadow.try_get()) {
    sh->transform.set_local_scale(vec3(8 * k, 8 * k, 1));
    const vec3 p = t.position();
    sh->transform.set_position(vec3(p.x, 0.05f, p.z));
  }
  // An index outside the themes leaves the colour as it was.
  if (lv->cur_zone_Ground_Mat >= 0 &&
      static_cast<std::size_t>(lv->cur_zone_Ground_Mat) < lv->zone_theme.size()) {
    const auto& road = lv->zone_theme[static_cast<std::size_t>(lv->cur_zone_Ground_Mat)].road;
    auto* r = game_object().get_component<eng::renderer>();
    if (road && r) r->material().set_color(1.15f * road->get_color("_TintColor"));
  }
}

}  // namespace game
