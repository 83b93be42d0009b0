#include "game/road/shadow_color.h"

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/core/S.h"
#include "game/road/levels.h"

namespace game {

eng::color shadow_color::zone_shadow(const levels* lv) {
  if (!lv || lv->zone_theme.empty()) return eng::color(0, 0, 0, 0);
  const auto i = static_cast<std::size_t>(lv->cur_zone_Ground_Mat);
  return lv->zone_theme[i < lv->zone_theme.size() ? i : 0].shadow_color;
}

void shadow_color::start() {
  if (levels* lv = S::LVLS.try_get()) lv->_shadow_color.push_back(eng::ref<eng::component>(this));
  set_color();
}

void shadow_color::set_color() {
  const levels* lv = S::LVLS.try_get();
  if (!lv || lv->zone_theme.empty()) return;
  eng::color c = zone_shadow(lv);
  c.a *= alphacof;
  // Every drawn mesh of the object (the engine has one kind of mesh renderer for still and posed meshes).
  if (auto* r = game_object().get_component<eng::mesh_renderer>()) r->material().set_color("_TintColor", c);
}

}  // namespace game
