#pragma once
// The sprite-sheet figures (the fugitive and its skeleton pursuers): a billboard that leans back toward
// the camera, shows one of eight views by how the figure is turned against the camera root, and one sheet
// cell of its animation. The sheet holds one row per view 0 to 4 (0 turned the way the camera root looks, 4
// toward it); views 5, 6 and 7 are rows 3, 2 and 1 mirrored. A cell is counted from 1, row 0 at the top.
#include "engine/core/types.h"

namespace eng {
class renderer;
class transform;
}  // namespace eng

namespace game {

class sprite_sheet {
 public:
  struct view {
    int row = 0;            // the sheet row, 0 to 4
    bool mirrored = false;  // the sprite's x scale negated
  };
  // The view of a figure turned to own_yaw seen from a camera root turned to cam_yaw (degrees):
  // trunc(((cam_yaw - own_yaw + 22.5) wrapped into [0, 360)) / 45), folded onto the sheet's five rows.
  static int eight_way(float cam_yaw, float own_yaw);
  static view of(int eight_way_view);
  // The cell of a running figure: 6 cells a row, view row first, then the animation column.
  static float frame_of(int row, float walk_phase) {
    return static_cast<float>(6 * row + 1 + static_cast<int>(walk_phase));
  }
  // Puts cell `frame` of a columns x rows sheet on the renderer's main texture.
  static void set_frame(eng::renderer* r, float frame, int columns, int rows);
  // The whole sprite step: the sprite leans back (-35) facing the camera root, mirrored by the view, and
  // shows the view's cell of walk_phase. Returns the frame shown.
  static float show(eng::transform& sprite, float own_yaw, eng::vec3 start_scale, float walk_phase,
                    eng::renderer* r, int columns, int rows);
};

}  // namespace game
