#pragma once
// The looks of the effects that act on vehicles and decorate them, placed in the pool as a level designer
// would: the boost pads and the strip (red chevrons to speed up, blue to slow down), the fireball with its
// flames, trail and sparks, the oil slicks (one of each zone's road obstacles), the dirt plume behind the
// hero, the ring of tyre trails, the hearts, the shield's respawn trail and the parachutes.
namespace game {
class pool;
}

namespace content {

struct vehicle_effect_sizes {
  int short_boosts = 6;
  int parachutes = 4;
  int hearts = 3;         // the most a hero carries
  int wheel_trails = 40;  // two a wheel (riding and fading) for the hero and a field of rivals
  int oil_slicks = 2;     // per zone
};

void build_vehicle_effects(game::pool& p, const vehicle_effect_sizes& n = {});

}  // namespace content
