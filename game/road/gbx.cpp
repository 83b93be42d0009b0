/*
 * Copies ground_build_x into the object's x each frame; without road state it stays put.
 */
#include "game/road/gbx.h"

#include "engine/scene/object.h"
#include "game/core/S.h"
#include "game/road/levels.h"

namespace game {

void gbx::update() {
  if (const levels* lv = S::LVLS.try_get()) transform().set_position(eng::vec3(lv->ground_build_x, 0, 0));
}

}  // namespace game
