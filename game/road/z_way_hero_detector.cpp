/*
 * Feeds one x, the hero's or its own, to way_V3_by_X each frame and moves the object to the
 * returned point raised by one.
 */
#include "game/road/z_way_hero_detector.h"

#include "engine/scene/object.h"
#include "game/core/S.h"
#include "game/core/player.h"
#include "game/core/tovik.h"

namespace game {

void z_way_hero_detector::update() {
  const eng::object* src = &game_object();
  if (to_hero) {
    const player* pl = S::PL.try_get();
    src = pl ? pl->Hero.try_get() : nullptr;
    if (!src) return;
  }
  transform().set_position(tovik::way_V3_by_X(src->transform.position().x) + eng::vec3(0, 1, 0));
}

}  // namespace game
