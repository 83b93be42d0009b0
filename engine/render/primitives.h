#pragma once
// Meshes made by code: the primitive shapes content models vehicles, riders, road pieces and props
// from. Every shape is centred on its origin (the plane lies on y = 0), uses the engine's winding
// (clockwise seen from outside), and carries normals, uvs and white vertex colours. Curved shapes get
// smooth normals; mesh_builder's flat shading or mesh::make_flat_shaded() gives the faceted look.
// Segment counts below 3 (rings below 1) are raised with a warning; negative sizes are taken as positive.
#include <memory>

#include "engine/core/types.h"
#include "engine/render/mesh.h"

namespace eng {

class primitives {
 public:
  static std::shared_ptr<mesh> box(vec3 size = vec3(1.0f));
  // Along y, with caps.
  static std::shared_ptr<mesh> cylinder(float radius = 0.5f, float height = 2.0f, int segments = 16);
  // Base at y = -height/2, tip at +height/2.
  static std::shared_ptr<mesh> cone(float radius = 0.5f, float height = 1.0f, int segments = 16);
  static std::shared_ptr<mesh> sphere(float radius = 0.5f, int segments = 16, int rings = 8);
  // Along y; height includes both caps (at least 2 * radius).
  static std::shared_ptr<mesh> capsule(float radius = 0.5f, float height = 2.0f, int segments = 16,
                                       int rings = 4);
  // On y = 0 facing +y; size along x and z; uv (0,0) at the -x,-z corner.
  static std::shared_ptr<mesh> plane(vec2 size = vec2(10.0f), int segments_x = 1, int segments_z = 1);
  // On z = 0 facing -z (towards a camera looking along +z); size along x and y.
  static std::shared_ptr<mesh> quad(vec2 size = vec2(1.0f));
  // A ramp: full bottom, vertical back face at +z, the slope rising from -z (low) to +z (high).
  static std::shared_ptr<mesh> wedge(vec3 size = vec3(1.0f));
  // A ring around the y axis: radius to the tube's centre line, then the tube's own radius.
  static std::shared_ptr<mesh> torus(float radius = 0.5f, float tube_radius = 0.15f, int segments = 16,
                                     int tube_segments = 8);
};

}  // namespace eng
