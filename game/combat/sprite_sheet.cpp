/*
 * Turns a figure's yaw and walk phase into a cell of its sheet and a mirrored or plain scale. show
 * chains the steps: eight_way picks the view, of folds it onto a row, frame_of gives the cell and
 * set_frame puts it on the material.
 */
#include "game/combat/sprite_sheet.h"

#include <cmath>

#include "engine/core/mathf.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "game/combat/coin.h"
#include "game/core/S.h"

namespace game {

int sprite_sheet::eight_way(float cam_yaw, float own_yaw) {
  // Wrapped into [0, 360): a difference of exactly 360 is view 0, not a ninth view past the sheet.
  const float d = eng::mathf::repeat(cam_yaw - own_yaw + 22.5f, 360.0f);
  return static_cast<int>(std::trunc(d / 45.0f)) % 8;
}

sprite_sheet::view sprite_sheet::of(int v) {
  if (v >= 5) return {8 - v, true};
  return {v, false};
}

void sprite_sheet::set_frame(eng::renderer* r, float frame, int columns, int rows) {
  if (!r) return;
  eng::vec2 scale, offset;
  coin::sheet_cell(frame, columns, rows, scale, offset);
  eng::material& m = r->material();
  m.set_main_texture_scale(scale);
  m.set_main_texture_offset(offset);
}

float sprite_sheet::show(eng::transform& sprite, float own_yaw, eng::vec3 start_scale, float walk_phase,
                         eng::renderer* r, int columns, int rows) {
  const eng::object* root = S::cam_root.try_get();
  const float cam_yaw = root ? root->transform.euler_angles().y : 0.0f;
  sprite.set_euler_angles(eng::vec3(-35, cam_yaw - 90, 0));
  const view v = of(eight_way(cam_yaw, own_yaw));
  eng::vec3 s = start_scale;
  // The flip starts from start_scale on every call, so mirroring never builds up from frame to
  // frame.
  if (v.mirrored) s.x = -s.x;
  sprite.set_local_scale(s);
  const float frame = frame_of(v.row, walk_phase);
  set_frame(r, frame, columns, rows);
  return frame;
}

}  // namespace game
