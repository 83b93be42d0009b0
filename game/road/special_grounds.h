#pragma once
// The road pieces that carry more than ground and walls, laid through the pool: the road corner (a turn
// piece, which plays the corner itself), the flight's stages at a hangar, and the props the trick and train
// missions put on the road (the bridge and two sizes of jump ramp). Each prop carries a reflection: child 0
// of a ramp, child 1 of the bridge, `reflect` of the hangar.
#include "engine/core/types.h"

namespace eng {
class object;
}

namespace game {

class pool;

struct special_grounds {
  // The slot of x in a cycle of `length` pieces: (x - L) / L wrapped into [0, length), truncated.
  static int old_queue_special(int length, float x);
  // Lays a corner at the build end: side -1 turns left, +1 right, 0 (a cross) lays nothing.
  static void build_turn_ground(pool& p, float side);
  // Re-places the two edge decals of the piece after the corner once the world has been re-based.
  static void rebuild_turned_ground(pool& p);
  static void build_takeoff_ground(pool& p);
  static void build_angar_start(pool& p);
  static void build_landing_ground(pool& p);
  // Every other in-air piece carries a floating mine at the plane's height, in a lane drawn from -2 to 2.
  static void build_in_air_ground(pool& p);
  static void add_bridge(pool& p, eng::vec3 at, float angle);
  // Place the next ramp of its ring and return it.
  static eng::object* add_tramplin(pool& p, bool large, eng::vec3 at, float ang);
};

}  // namespace game
