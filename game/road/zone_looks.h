#pragma once
// The zone looks and the road width, as the run director runs them: switching a zone's look in at once
// and fading its colours in, the walls' fire glow, the big-head blend, and after every update the road
// width's fade with the shoreline, the wet sand and the water backdrop. Each look is an entry of
// zone_theme of levels (by cur_zone_Ground_Mat); the run's materials are its private copies.
#include "game/road/levels.h"

namespace game {

class pool;

struct zone_looks {
  // A fade takes one frame while the loader runs fast, else 2 seconds.
  static void switch_zone_type(levels& lv, levels::zones_types newType);
  // The every-frame work before the loader's step, in its order: fire glow, zone fade, big-head blend.
  static void frame(levels& lv, float dt);
  static void update_waterborder(levels& lv, float dt, float game_time);

  // The strip's and walls' meshes of a look (those the look sets; null ones stay).
  static void apply_meshes(pool& p, const levels::_zone_theme& T);
};

}  // namespace game
