#pragma once
// Merges parts into one mesh: each part is a mesh placed by its own transform and painted with a colour,
// so a vehicle, a rider or a road piece becomes one mesh (one draw) in a coherent low-poly style.
//
//   mesh_builder b;
//   b.set_flat_shading(true);
//   b.add(*primitives::box({2, 0.5f, 4}), mesh_builder::trs({0, 0.5f, 0}), color::hex(0xd04020));
//   b.add(*primitives::cylinder(0.4f, 0.3f, 10), mesh_builder::trs({1, 0.4f, 1.4f}, {0, 0, 90}),
//   color::black()); std::shared_ptr<mesh> car = b.build("car");
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/types.h"
#include "engine/render/mesh.h"

namespace eng {

class mesh_builder {
 public:
  // A part's placement: position, Euler angles in degrees (the engine's order) and scale.
  static mat4 trs(vec3 position, vec3 euler_degrees = vec3(0.0f), vec3 scale = vec3(1.0f));

  // Adds a copy of part placed by xf; its vertex colours are multiplied by tint. A mirroring xf (negative
  // determinant) has its triangles turned so they still face out. The part goes into `submesh`, which
  // draws with the renderer's material of that index.
  mesh_builder& add(const mesh& part, const mat4& xf = mat4(1.0f), color tint = color::white(),
                    int submesh = 0);
  // Every face gets its own vertices and face normal on build (the faceted look).
  void set_flat_shading(bool on) { flat_ = on; }
  bool flat_shading() const { return flat_; }

  int vertex_count() const { return static_cast<int>(v_.size()); }
  int submesh_count() const { return static_cast<int>(tris_.size()); }
  void clear();
  std::shared_ptr<mesh> build(std::string name = "merged") const;
  // Into an existing mesh (keeps its identity for renderers that hold it).
  void build_into(mesh& out) const;

 private:
  std::vector<vec3> v_, n_;
  std::vector<vec2> uv_;
  std::vector<color> c_;
  std::vector<std::vector<std::uint32_t>> tris_;  // per submesh
  bool flat_ = false;
};

}  // namespace eng
