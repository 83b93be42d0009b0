#pragma once
// The road's own look in each zone, made from primitive shapes in the game's low-poly style: the ground
// strip that follows the build end (a dirt, snow, sand, plank or basalt road surface named "road" between
// wide ground shoulders with roadside scenery), the edge decals that draw the road's rim, and the crash
// walls. The strip and the walls carry mesh colliders at the surfaces the vehicles' downward rays and wall
// triggers meet; walls are named "wall" and tagged "crash".
//
// Everything in the strip repeats every 15 units along x (one road piece), so the strip's jump of one
// piece as the road grows is not seen.
//
// Index: zone palette / ground strip / edge decals / crash walls / filling a pool
#include <memory>

#include "engine/core/types.h"

namespace eng {
class prefab;
class mesh;
class material;
class object;
}  // namespace eng

namespace game {
class pool;
}

namespace content {

// ---- zone palette ----
// Zone types as the director numbers them: 0 forest, 1 ice, 2 desert, 3 river, 4 hell, 5 air.
struct road_palette {
  eng::color road, road_alt;      // surface and its patches
  eng::color ground, ground_alt;  // shoulders
  eng::color rim;                 // the band along the road's edge
  eng::color prop, prop_alt;      // roadside scenery (trees, rocks, crystals)
  eng::color wall, wall_alt;      // crash walls
};
const road_palette& road_palette_of(int zone);

// ---- ground strip ----
// Half-width of the road surface; the dry road is never wider than 6.
constexpr float road_surface_half_width = 6.5f;
// Local x range of the strip: it sits 22.5 behind the build end, so it ends there and reaches 120 back.
constexpr float strip_back = -97.5f;
constexpr float strip_front = 22.5f;
constexpr float piece_length = 15.0f;
constexpr int strip_pieces = 8;  // (strip_front - strip_back) / piece_length
// One piece of the road surface and of the shoulders with their scenery, from local x 0 to 15; the strip
// draws eight of each side by side, children of "road" and "ground_side" (which carry the colliders).
std::shared_ptr<eng::mesh> road_surface_mesh(int zone);
std::shared_ptr<eng::mesh> shoulder_mesh(int zone);
// What the road surface draws with: lit, and in the ice zone a clear material over the mirror copies.
std::shared_ptr<eng::material> road_surface_material(int zone);

// The ground strip's own renderer: a sheen over the road surface that the ice zone's look shows (clear in
// every other zone) and ice_scroll slides with the camera's travel.
std::shared_ptr<eng::material> surface_sheen_material(float alpha);

// ---- edge decals ----
// The rim of one piece for the +z edge (side +1) or the -z edge (side -1): it starts at the decal's
// origin and reaches outward; along x it covers the piece (-9 to 6 around the decal's x).
std::shared_ptr<eng::mesh> edge_decal_mesh(int zone, int side);

// ---- crash walls ----
// Local size of a wall before the pool's (5, 4, 5) scale: 1.4 x 0.7 x 1.4 in the world, low enough for
// the vehicles' downward rays (from 0.75 above the wheels) to land on.
constexpr eng::vec3 wall_local_size{0.28f, 0.175f, 0.28f};
std::shared_ptr<eng::mesh> wall_mesh(int zone);
// A wall as the pool holds it: name "wall", tag "crash", a mesh collider, child 0 debris, child 1 the
// reflection. Made switched on and parked.
eng::object* make_wall(eng::object* parent, int zone);
// A piece of debris a collapsing wall throws (garbage): a splinter on child 0 in its own x-y plane, which
// faces the camera; white, so the wall's colour the throw gives its material shows as it is.
const eng::prefab& garbage_template();
// An edge decal: the look on child 0 (the child the coast style lowers).
eng::object* make_edge_decal(eng::object* parent, int zone, int side);

// ---- filling a pool ----
// Makes the strip objects (ground, ground_root with "road" and its shoulders, waves) for a zone and
// hands them to the pool. Walls and decals: fill_road_walls_and_decals.
void build_ground_strip(game::pool& p, int zone);
// Walls (count) and edge decals (an even count, sides alternating as the ring uses them: slot 0 +z,
// slot 1 -z, ...). Appends to the pool's rings.
void fill_road_walls_and_decals(game::pool& p, int zone, int walls = 24, int decals = 8);

}  // namespace content
