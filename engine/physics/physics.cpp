/*
 * Forwards each static call to the single physics_world, which holds the state and does the work.
 * The first use of that world creates it and registers it as an engine system, even when the call
 * only reads gravity.
 */
#include "engine/physics/physics.h"

#include "engine/physics/physics_world.h"

namespace eng {

// On a miss `hit` keeps its old contents.
bool physics::raycast(vec3 origin, vec3 direction, raycast_hit& hit, float max_distance,
                      std::uint32_t layer_mask) {
  return physics_world::instance().raycast(origin, direction, hit, max_distance, layer_mask);
}

bool physics::raycast(vec3 origin, vec3 direction, float max_distance, std::uint32_t layer_mask) {
  // The world needs a hit to write to; this one is dropped and just the yes or no returned.
  raycast_hit hit;
  return physics_world::instance().raycast(origin, direction, hit, max_distance, layer_mask);
}

bool physics::sphere_cast(vec3 origin, float radius, vec3 direction, raycast_hit& hit, float max_distance,
                          std::uint32_t layer_mask) {
  return physics_world::instance().sphere_cast(origin, radius, direction, hit, max_distance, layer_mask);
}

int physics::overlap_sphere(vec3 center, float radius, std::vector<collider*>& out,
                            std::uint32_t layer_mask) {
  return physics_world::instance().overlap_sphere(center, radius, out, layer_mask);
}

vec3 physics::gravity() { return physics_world::instance().gravity(); }
void physics::set_gravity(vec3 g) { physics_world::instance().set_gravity(g); }
void physics::sync_transforms() { physics_world::instance().sync(); }

}  // namespace eng
