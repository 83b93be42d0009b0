/*
 * Derives the texture offset from the rig's x instead of adding to it, so it cannot drift: x 30
 * gives -0.3, wrapped to 0.7.
 */
#include "game/road/ice_scroll.h"

#include "engine/core/mathf.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "game/core/S.h"

namespace game {

void ice_scroll::update() {
  const eng::object* root = S::cam_root.try_get();
  auto* r = game_object().get_component<eng::renderer>();
  if (!root || !r) return;
  r->material().set_main_texture_offset(
      eng::vec2(eng::mathf::repeat(-0.01f * root->transform.position().x, 1), 0));
}

}  // namespace game
