#pragma once
// Where the game's components run within each engine hook (awake, on_enable, start, update, late update),
// lowest first. Only the components that must come before or after everything else are named here; every
// other one runs at `plain`, in creation order.
namespace game {

enum class frame_order : int {
  registry = -200,     // `S` fills its slots before anyone's awake reads them
  save_load = -100,    // the stored settings load before the start steps that apply and re-store them
  localization = -90,  // a written language loads, and its texts rebuild, before anything reads them
  bot = -60,           // the bot's presses, applied at the next frame start as a player's would be
  tap = -50,           // the play area's tap, before the missions and menus read the tap flag
  plain = 0,
  after_camera = 500,  // aids placed in front of what they mark, once the camera rig has followed the hero
  last = 1000,         // the end of the frame: the player's tap flag is cleared once everyone has read it
};

constexpr int order_of(frame_order o) { return static_cast<int>(o); }

}  // namespace game
