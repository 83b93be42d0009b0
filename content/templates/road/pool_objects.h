#pragma once
// Fills a pool with its objects, as a level designer would place them in the scene: crash walls, coins,
// supply boxes, parachutes, boost pads, ramps, rocks, explosions, hit flashes, splashes, bombs, attack
// places, the checkpoint flag, the turn pieces, the giant and the hangar, each with a first look made
// from primitive shapes and sized as the rings need. Every object is made switched off except the walls
// and decals, which a clear only parks.
namespace game {
class pool;
}
namespace eng {
class object;
}

namespace content {

struct pool_sizes {
  int walls = 24;  // eight slots a piece, three pieces on screen
  int coins = 15;
  int bangs = 6;
  int hit_flashes = 6;
  int splashes = 6;
  int fire_spheres = 6;
  int bombs = 6;
  int drop_places = 3;
  int short_boosts = 6;
  int ramps_x100 = 4;
  int ramps_x150 = 3;
  int rocks = 8;
  int border_decals = 8;
  int parachutes = 4;
  int hearts = 3;  // the most a hero carries
  int skeletons = 10;
  int fugitives = 2;
};

void build_pool_objects(game::pool& p, const pool_sizes& n = {});
// The gun's tracer (pool::GunTrail), made switched off under the pool.
void build_gun_trail(game::pool& p);
// The hero's shield bubble (player::Hero_shield), made switched off: the shield shows it round the vehicle.
eng::object* build_hero_shield(game::pool& p);

}  // namespace content
