#pragma once
// What a cast reports. The refs test false once the collider or its object is destroyed, so a hit kept
// past the frame is safe to look at.
#include "engine/core/types.h"
#include "engine/scene/ref.h"

namespace eng {

class collider;
class object;

struct raycast_hit {
  vec3 point{0.0f};       // world position of the contact on the collider's surface
  vec3 normal{0.0f};      // unit surface normal there, facing the caster
  float distance = 0.0f;  // how far the ray (or the sphere's centre) travelled to the contact
  ref<eng::collider> collider;
  ref<eng::object> object;  // the collider's own object (not its rigidbody's)
};

}  // namespace eng
