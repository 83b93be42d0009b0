#pragma once
// Scene pieces of the ride shared by the main scene and the test ground: the camera rig with its
// overlays, and the play area's tap control (with the --autoplay bot when the command line asks for it).
namespace game {
class S;
class NUI_menu;
}  // namespace game
namespace eng {
class object;
}

namespace content {

// The camera root with my_camera, the camera 200 units behind it along its local -x axis, the overlays
// in front of the lens and the extra-heart anchor; fills the registry's camera references.
void build_camera_rig(game::S& registry);

// The tap control on the given object, and the bot when the game runs with --autoplay.
void add_play_controls(eng::object& on, bool with_bot);
// Whether the command line asked for the bot.
bool autoplay_requested();

}  // namespace content
