#pragma once
// Where a particle starts and which way it flies, in the emitter's own space. Every shape faces the
// emitter's forward (+z): the cone opens along it, the hemisphere bulges toward it, the circle lies across
// it, and the point, box and edge shoot straight along it. Turn the emitter to aim the effect.
#include "engine/core/random.h"
#include "engine/core/types.h"

namespace eng {

enum class emitter_type { point, sphere, hemisphere, cone, box, circle, edge };

struct emitter_shape {
  emitter_type type = emitter_type::point;
  // Sphere, hemisphere, cone base and circle; the edge runs from -radius to +radius along x.
  float radius = 1;
  // The outer part of the radius particles start in: 1 fills the shape, 0 only its surface or rim.
  float radius_thickness = 1;
  // Cone: the half-angle of its opening, degrees in [0, 90].
  float angle = 25;
  // Box: full size along each axis.
  vec3 box_size{1};

  // One start: a position and a unit direction. Draws from rng only, never the game generator.
  void sample(random_stream& rng, vec3& position, vec3& direction) const;
};

}  // namespace eng
