#pragma once
// The tavern as a place: the inn the run leaves from, with its yard, and the props the pool moves there
// for a race start (the start line and the stand), the guide's passing plane shadow and the first run's
// grave. Low-poly shapes in warm wood and stone, lit windows, set beside the start grounds so that the
// camera, whatever heading the tavern draws, shows a tavern rather than bare road.
namespace eng {
class object;
}
namespace game {
class pool;
}

namespace content {

// Dresses the tavern mission's template: the inn on the +z side, a wagon, hay and fence on the -z side.
// They are children of the mission object, so they go with it when the next mission after the run's
// first replaces it.
void build_tavern_house(eng::object& mission_root);

// The pool's single props for the tavern and the race start.
void build_tavern_props(game::pool& p);

}  // namespace content
