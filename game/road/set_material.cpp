/*
 * Picks the director's material slot that matches `_set` once at start-up and assigns it as a
 * shared material, so every object with the same setting draws with the same material rather than
 * a copy of its own.
 */
#include "game/road/set_material.h"

#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/core/S.h"
#include "game/road/levels.h"

namespace game {

void set_material::start() {
  const levels* lv = S::LVLS.try_get();
  auto* r = game_object().get_component<eng::mesh_renderer>();
  if (lv && r) {
    // Points at the director's own shared_ptr; it stays null for a value outside the cases.
    const std::shared_ptr<eng::material>* m = nullptr;
    switch (_set) {
      case _type::ground:
        m = &lv->ground_material;
        break;
      case _type::border:
        m = &lv->border_material;
        break;
      case _type::decal:
        m = &lv->ground_decal_material;
        break;
      case _type::water:
        m = &lv->water_decal_material;
        break;
      case _type::turn:
        m = &lv->turn_road_material;
        break;
      case _type::wall:
        m = &lv->walls_material;
        break;
      case _type::water_back:
        m = &lv->water_back_material;
        break;
    }
    // A run without that material keeps the template's own.
    if (m && *m) r->set_shared_material(*m);
  }
  // Reached even when the director or renderer was absent, so there is no second attempt. Only
  // this component goes, not its object.
  eng::destroy(this);
}

}  // namespace game
