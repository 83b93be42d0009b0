#pragma once
// The road-piece templates the missions queue: each carries only a road-piece descriptor (ground_new);
// the loader reads it and builds the piece from pooled objects. Made once, shared by every mission.
#include "engine/scene/prefab.h"

namespace game {
class instance_content;
}

namespace content {

struct road_piece_set {
  const eng::prefab* plain;       // walls across the whole piece
  const eng::prefab* open;        // no walls (start pieces, breathers)
  const eng::prefab* late_walls;  // walls only on the far half
  const eng::prefab* no_ground;   // a gap in the ground strip (bridges, water crossings)
  const eng::prefab* turn_left;   // road corners
  const eng::prefab* turn_right;
  const eng::prefab* turn_cross;   // a corner that lays no turn piece
  const eng::prefab* trick;        // ramps laid by the trick mission
  const eng::prefab* air_takeoff;  // the flight's stages
  const eng::prefab* air_in_air;
  const eng::prefab* air_landing;
  const eng::prefab* air_angar_start;
};

const road_piece_set& road_pieces();

// The plain piece is the registry's default road (missions without their own pieces lay it).
void fill_road_pieces(game::instance_content& ic);

}  // namespace content
