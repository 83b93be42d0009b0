#pragma once
// Scene queries against every enabled collider, and the world's settings. Before each query the
// colliders and kinematic bodies whose transforms changed are moved to their current pose, so an object
// moved in an update is where a ray cast later in the same frame meets it.
//
// Casts return the closest hit. A collider that contains the start point is not reported (a mesh has
// no inside); a sphere cast reports at distance 0 a collider the sphere already overlaps at its start.
// Triggers are hit like solids: the layer mask decides. Directions need not be unit length; a zero or
// non-finite direction, origin or radius is reported once and hits nothing.
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/ray.h"
#include "engine/core/types.h"
#include "engine/physics/raycast_hit.h"

namespace eng {

class collider;

class physics {
 public:
  // Layer 2 holds what casts must pass through (triggers that must not stop rays).
  static constexpr int ignore_raycast_layer = 2;
  static constexpr std::uint32_t default_raycast_layers = ~(1u << ignore_raycast_layer);
  static constexpr std::uint32_t all_layers = 0xffffffffu;
  static constexpr float infinity = std::numeric_limits<float>::infinity();

  static bool raycast(vec3 origin, vec3 direction, raycast_hit& hit, float max_distance = infinity,
                      std::uint32_t layer_mask = default_raycast_layers);
  static bool raycast(vec3 origin, vec3 direction, float max_distance = infinity,
                      std::uint32_t layer_mask = default_raycast_layers);
  static bool raycast(const ray& r, raycast_hit& hit, float max_distance = infinity,
                      std::uint32_t layer_mask = default_raycast_layers) {
    return raycast(r.origin, r.direction, hit, max_distance, layer_mask);
  }
  // `distance` is how far the sphere's centre travelled; `point` is where it touches the collider.
  static bool sphere_cast(vec3 origin, float radius, vec3 direction, raycast_hit& hit,
                          float max_distance = infinity, std::uint32_t layer_mask = default_raycast_layers);
  // Fills `out` (cleared first; reuse it to stay allocation-free) with the colliders the sphere touches
  // or that contain its centre, and returns how many. The pointers are valid within the caller's call.
  static int overlap_sphere(vec3 center, float radius, std::vector<collider*>& out,
                            std::uint32_t layer_mask = default_raycast_layers);

  // (0, -9.81, 0) by default and after an engine reset.
  static vec3 gravity();
  static void set_gravity(vec3 g);
  // Moves what changed to its current pose now (casts and steps do it themselves).
  static void sync_transforms();
};

}  // namespace eng
