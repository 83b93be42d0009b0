#pragma once
// The six zone looks of the run director (forest, ice, desert, river, hell, air): the strip's, walls' and
// rims' meshes of each zone, its sky, dirt, shadow and wall tints, the hell's lava, and the curves of the
// road width's fade and of the shoreline.
namespace game {
class levels;
}

namespace content {

void fill_zone_themes(game::levels& lv);

}  // namespace content
