#pragma once
// The road corner's look: a square of cobbles where the road comes in along the piece's local -x and
// leaves along its local +z (both kinds of corner fit it, a right one being laid turned by -90), a barrier
// of chevron boards along the two outer sides (local +x and -z), the turn arrow that grows on the new road
// once the corner is taken, and the dashed guide line that shows the way round with auto-rotation on.
#include <memory>

namespace eng {
class material;
class mesh;
class object;
}  // namespace eng

namespace game {
class pool;
}

namespace content {

// Half the side of the cobbled square: as wide as the road's surface at its widest.
constexpr float turn_half_size = 6.5f;

// The zone's tint of the cobbles (the corner's TurnRoad).
std::shared_ptr<eng::material> turn_road_material(int zone);
// Makes a pool's two turn pieces, switched off and parked.
void build_turn_pieces(game::pool& p);

}  // namespace content
