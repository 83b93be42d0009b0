#pragma once
// The six vehicles, the riders' physics ball and the blob shadow, made from primitive shapes in the game's
// low-poly style. Every vehicle faces +x, stands with its wheels on y = 0 and carries what the vehicle
// controller looks for: the direct children "back_side", "front_side", "left_side", "right_side" and
// "bike_body", its wheels, a kinematic rigid body, its own collider (a trigger while it drives, solid once
// wrecked) and the wall trigger two levels down ("colliders/bike_collider"). Vehicles and their triggers sit
// on layer 2, so the vehicles' own rays and the riders' shadows pass through them; they are tagged "bike".
#include "engine/scene/prefab.h"

namespace eng {
class object;
class prefab;
}  // namespace eng
namespace game {
class instance_content;
}

namespace content {

struct vehicle_set {
  const eng::prefab* bike;
  const eng::prefab* sled;
  const eng::prefab* tricycle;
  const eng::prefab* boat;
  const eng::prefab* ATV;
  const eng::prefab* plane;
  const eng::prefab* npc_phys_boll;  // the hidden ball a thrown rider rides, on layer 9
  const eng::prefab* blob_shadow;    // a soft dark disc lying on y = 0
};

const vehicle_set& vehicle_templates();
// The rider's gun, as carried (its throw-away flight switched off).
const eng::prefab& gun_template();

// The blob shadow's look on an object (the riders build theirs with it).
void build_blob_shadow(eng::object& root);

// Puts the vehicles and the physics ball into the template registry.
void fill_vehicle_templates(game::instance_content& ic);

}  // namespace content
