/*
 * Picks one tile of a sheet from a running counter plus a start frame, and each update writes that
 * tile's scale and offset to the renderer's material.
 */
#include "game/vehicles/AnimatedTextureUV_frame.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"

namespace game {

AnimatedTextureUV_frame::tile AnimatedTextureUV_frame::current() const {
  const int nx = uvAnimationTileX > 0 ? uvAnimationTileX : 1;
  const int ny = uvAnimationTileY > 0 ? uvAnimationTileY : 1;
  const int n = nx * ny;
  // With cf = 2.7 and frame = 3 the index is 2 + 2 = 4, wrapped to the sheet.
  int i = (static_cast<int>(std::floor(cf)) + static_cast<int>(std::floor(frame - 1))) % n;
  if (i < 0) i += n;  // a frame below 1 counts back from the sheet's end
  return {i, i % nx, i / nx};
}

void AnimatedTextureUV_frame::update() {
  if (!manual_frame) {
    const float next = cf + eng::time::delta_time() * 10;
    cf = next > 4 ? 0.0f : next;
  }
  auto* r = game_object().get_component<eng::renderer>();
  if (!r) return;
  const tile t = current();
  const float nx = static_cast<float>(uvAnimationTileX > 0 ? uvAnimationTileX : 1);
  const float ny = static_cast<float>(uvAnimationTileY > 0 ? uvAnimationTileY : 1);
  eng::material& m = r->material();
  m.set_main_texture_scale(eng::vec2(1 / nx, 1 / ny));
  // Rows count from the top but the offset from the bottom, so row 0 of two rows gets 0.5.
  m.set_main_texture_offset(
      eng::vec2(static_cast<float>(t.column) / nx, 1 - static_cast<float>(t.row + 1) / ny));
}

}  // namespace game
