#pragma once
// The zone obstacles of the pool, a set for each zone type: the forest's trees, the desert's sand baskets,
// the river's fish, hell's lava holes and the ice spikes, made switched off for the road dressing to wake in
// a wall slot.
namespace game {
class pool;
}

namespace content {

void build_zone_obstacles(game::pool& p, int per_zone = 2);
// The meteors' system (with the meteor component that lands them) and their target marker.
void build_meteors(game::pool& p);

}  // namespace content
