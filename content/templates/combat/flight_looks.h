#pragma once
// The flight's pooled actors and effects: the hangar with its flags and windsock, the enemy bomber with its
// six engines, turret and shells, the air bombs, the falling women, the hero plane's bullets and the sky
// panels (children of the camera rig's root, which they slide in beside), and the air mine's template.
namespace eng {
class object;
class prefab;
}  // namespace eng

namespace game {
class pool;
}

namespace content {

void build_flight_actors(game::pool& p);
// The sky panels under the camera rig's root, switched off.
void build_sky_panels(game::pool& p, eng::object* camera_root);
// A floating mine (air_bomb) with the npc_life of `life` over its tagged child, for scenes to place.
const eng::prefab& air_mine_template();

}  // namespace content
