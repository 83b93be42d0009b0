#pragma once
// Pictures drawn by code for the wheel of fortune: the drum with its six sectors, the pointer and the
// burst at the stop.
#include <memory>

namespace eng {
class texture2d;
}  // namespace eng

namespace content {

// The drum, size x size: sector s is centred 60 x s degrees clockwise from the top (the pointer's place
// at a drum angle of 0): 0 a heart, 2 the gun, 4 a megabomb, the odd sectors a cross for nothing.
std::shared_ptr<eng::texture2d> wheel_drum_texture(int size);
// The pointer: a gold wedge pointing down.
std::shared_ptr<eng::texture2d> wheel_pointer_texture();
// The burst: soft rays around a bright middle.
std::shared_ptr<eng::texture2d> wheel_burst_texture();

}  // namespace content
