#pragma once
// One live particle as gameplay code reads and rewrites it (particle_system::get_particles and
// set_particles), and the vertex the billboards are built from.
#include "engine/core/types.h"

namespace eng {

struct particle {
  // In the system's simulation space: world coordinates, or the emitter's own space when it simulates
  // locally. Metres, and metres per second.
  vec3 position{0.0f};
  vec3 velocity{0.0f};
  // Seconds left; a particle written back with 0 or less is removed at the next advance.
  float remaining_lifetime = 0;
  float start_lifetime = 0;
  // The particle's own colour and size (full width, metres) as emitted; colour and size over lifetime
  // multiply them when drawn, so writing them back never compounds.
  eng::color color = color::white();
  float size = 1;
  // Degrees about the view axis; positive turns the quad clockwise on screen.
  float rotation = 0;
};

// Four per particle, corners in the order bottom-left, top-left, top-right, bottom-right as the camera
// sees them; two triangles (0, 1, 2) and (0, 2, 3) run clockwise, the engine's front.
struct billboard_vertex {
  vec3 position{0.0f};
  vec2 uv{0.0f};
  eng::color color = color::white();
};

}  // namespace eng
