#pragma once
// What stands at the road's edge beyond the rim: one piece of dressing on each edge decal, so it is laid
// with the decals piece by piece and stays where it was laid until its decal is reused far behind.
//
// Along a stretch of four pieces each side gets, in turn: a marker post whose cap takes the zone road's
// tint (border_starter) with its blob shadow, a hanging sign that faces the camera and rocks when the hero
// rides past (swing, swing_shaker), and a spinning wind gauge (rotater). Tall pieces slide outward while
// the camera turns (wall_decor_offset), and every copy is scattered a little (transform_randomizer).
//
// Also the zones' own scenery that is not on the decals: the desert's drifting sand before the camera,
// what drifts down over the road ahead, and the wisp that floats over the racing line beside the hero.
//
// Index: meshes / dressing a decal / zone scenery
#include <memory>

namespace eng {
class mesh;
class object;
}  // namespace eng

namespace game {
class pool;
}

namespace content {

// ---- meshes ----
// A marker post one unit tall (y 0 to 1, about 1 across), which its object scales to the post's size: the
// zone look's border_decor_mesh.
std::shared_ptr<eng::mesh> border_post_mesh(int zone);

// ---- dressing a decal ----
// Hangs the dressing of ring slot `slot` on an edge decal (side +1 reaches toward +z, -1 toward -z); the
// posts join the pool's border_decor_mf, which every zone switch gives the zone's post.
void dress_edge_decal(game::pool& p, eng::object& decal, int slot, int side);

// ---- zone scenery ----
// Sand grains drifting across the view in the desert (desert_scroll moves them with the camera's travel;
// the zone switch shows them in the desert only): a clear layer on the camera `lens`, kept in the pool.
void build_desert_sand(game::pool& p, eng::object& lens);
// A small glow one unit over the racing line at the hero's x (z_way_hero_detector), circling its point:
// where it floats is where the road runs best.
void build_way_wisp(game::pool& p);
// Leaves, snow or ash let fall over the last built piece (gbx keeps the emitter at the build end), so the
// hero rides into them; the zone switch colours them (pool::drift).
void build_road_drift(game::pool& p);

}  // namespace content
