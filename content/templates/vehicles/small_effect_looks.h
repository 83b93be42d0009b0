#pragma once
// The looks of the small effects: the splash's rings and their clip, the animated flame (a four-tile
// sheet) and the flame that follows a burning owner, the plane's propeller with its blurred disc, and the
// mirror copies of riders and vehicles.
namespace eng {
class object;
}
namespace game {
class bike;
class instance_content;
}  // namespace game

namespace content {

// Puts the rings, the clip "Take 001" and the splash component on a pooled splash object whose own
// particle system is the spray.
void dress_splash(eng::object& s);
// A flame billboard facing the camera, its sheet cycling four tiles; `size` across.
eng::object* add_flame(eng::object& parent, float size);
// The propeller at the plane's nose: blades as its own mesh, the blurred disc as its first child; both
// renderers join the vehicle's meshes so hiding the plane hides them.
void add_propeller(eng::object& body, game::bike& plane);
// The flame template of the effects (burning) and the templates bike_reflect and biker_reflect of the
// specials.
void fill_small_effect_templates(game::instance_content& ic);

}  // namespace content
