#pragma once
// Triangle data a mesh collider is built from: positions in the object's local space and three indices
// per triangle. Front faces wind so that (b - a) x (c - a) points out of the surface.
#include <cstdint>
#include <vector>

#include "engine/core/types.h"

namespace eng {

struct mesh_data {
  std::vector<vec3> positions;
  std::vector<std::uint32_t> indices;
};

}  // namespace eng
