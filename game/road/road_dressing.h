#pragma once
// The pool's road dressing for each new piece: the ground strip that follows the build end, the two edge
// decals, the crash-wall layout over the piece's eight wall slots with up to two zone obstacles, the wall
// placement other callers use, and the two area operations that break walls and kill enemies near a
// point. Every operation works on the pool it is given; `pool` calls them.
//
// Index: wall slots / ground strip and decals / walls and obstacles / area operations
#include <array>
#include <memory>

#include "engine/core/types.h"

namespace eng {
class object;
class mesh;
}  // namespace eng

namespace game {

class pool;

class road_dressing {
 public:
  road_dressing() = delete;

  // ---- wall slots ----
  // Offsets from the build end: x behind it, z across (times the piece's mirror sign).
  struct slot {
    float x, z;
  };
  static constexpr std::array<slot, 8> wall_slots{
      {{-12, 3}, {-7, -5.5f}, {-4, 3}, {-1, 0}, {-12, -3}, {-9, 5.5f}, {-8, 1}, {-4, -2}}};
  // Local scale of a standing wall.
  static constexpr eng::vec3 wall_scale{5, 4, 5};

  // ---- ground strip and decals ----
  static void ground_UPD(pool& p);
  static void border_decal_UPD(pool& p);
  // Gives every roadside decor object the zone's decor mesh and switches it off and on, so its set-up
  // when switched on runs for the new zone.
  static void switch_border_decor_mesh(pool& p, const std::shared_ptr<eng::mesh>& m);

  // ---- walls and obstacles ----
  // mod 0 lays slots 0 to 3 (and draws the mirror sign and whether obstacles are possible), mod 1 the
  // slots from 4 on.
  static void walls_UPD(pool& p, int mod);
  // The next wall of the ring, standing at point; the wall object, or nullptr for an empty ring.
  static eng::object* add_wall(pool& p, eng::vec3 point);
  // The first idle obstacle of the zone woken at point; nullptr when all are in use.
  static eng::object* add_obstacle(pool& p, eng::vec3 point);

  // ---- area operations ----
  // Starts the collapse of every wall nearer than range to point.
  static void crash_walls_point(pool& p, eng::vec3 point, float range);
  // Throws the pool's garbage pieces out of a collapsing wall at point, in the wall's colour: each flies
  // up and outward, bounces, blinks out and is gone within a second. Their spread is fixed by a running
  // count, so a collapse takes no random draws of its own.
  static constexpr int garbage_pieces = 4;
  static void throw_garbage(pool& p, eng::vec3 point, eng::color c);
  // Kills every enemy whose "ene_target" lies nearer than range to point, throwing it away from point.
  static void crash_ene_point(eng::vec3 point, float range);
};

}  // namespace game
