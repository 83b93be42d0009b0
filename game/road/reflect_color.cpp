/*
 * At start, points the renderer at the material levels holds, shared rather than copied for each
 * object.
 */
#include "game/road/reflect_color.h"

#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/core/S.h"
#include "game/road/levels.h"

namespace game {

void reflect_color::start() {
  const levels* lv = S::LVLS.try_get();
  if (auto* r = game_object().get_component<eng::mesh_renderer>(); r && lv && lv->reflect_material)
    r->set_shared_material(lv->reflect_material);
  // Also reached when levels, its material or the renderer is missing: the old material then
  // stays, with no retry.
  eng::destroy(this);
}

}  // namespace game
