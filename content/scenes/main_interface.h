#pragma once
// The main scene's interface, laid out on the 1920x1080 reference canvas: every element list of the
// screen controller with its panels, buttons and labels, the heads-up display, the guide's place, the
// language choice and the in-run banner. Lists whose contents come with later screens get their root now.
//
// Controls the bot presses are named by what they do: "start", "continue", "close" and "refuse".
namespace game {
class S;
}

namespace content {

void build_main_interface(game::S& registry);
// The developer tools of a developer start (--dev): the developer panel behind the pause's developer
// button, the log overlay and the pause's cheat overlay. A plain start builds none of them.
void build_developer_tools(game::S& registry);

}  // namespace content
