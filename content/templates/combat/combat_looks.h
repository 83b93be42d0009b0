#pragma once
// First looks of the pooled combat objects and pickups, made from primitive shapes: each returns one
// merged mesh (one draw) in the game's low-poly style, or sets a particle system up as a burst.
#include <memory>

#include "engine/core/types.h"

namespace eng {
class mesh;
class object;
class particle_system;
class prefab;
}  // namespace eng

namespace content {

std::shared_ptr<eng::mesh> bomb_mesh();
std::shared_ptr<eng::mesh> supply_box_mesh();
std::shared_ptr<eng::mesh> parachute_mesh();
std::shared_ptr<eng::mesh> attack_place_mesh(eng::color c);
// A heart facing -x (toward the follow camera), about 0.5 across at scale 1.
std::shared_ptr<eng::mesh> heart_mesh();
// The shield bubble round the hero's vehicle, radius 1.1, and the trail of the shield's respawn flight.
std::shared_ptr<eng::mesh> shield_mesh();
std::shared_ptr<eng::mesh> shield_trail_mesh();

// A weapon crate at a place under parent (a scene's or a template's own object): parked high until the
// hero nears, then down on its parachute with the given weapon.
eng::object* build_weapon_crate(eng::object* parent, eng::vec3 at, const eng::prefab* weapon);

// A mesh renderer with the mesh on o.
void add_look(eng::object& o, std::shared_ptr<eng::mesh> m);
// A burst-only system (no emission of its own, no looping): the pool emits from it.
eng::particle_system* add_burst_system(eng::object& o, eng::color c, float size, float speed, float lifetime,
                                       int max_particles);

}  // namespace content
