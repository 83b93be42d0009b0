#pragma once
// Triangle geometry made by code. The CPU copy is kept (physics reads it back for mesh colliders); the
// GPU copy is made or refreshed lazily when something draws the mesh.
//
// Winding: a triangle's front is the side from which its corners run clockwise (the world is
// left-handed), so cross(b - a, c - a) points out of the front.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/bounds.h"
#include "engine/core/types.h"

namespace eng {

class mesh {
 public:
  struct submesh {
    std::uint32_t start = 0;  // first index
    std::uint32_t count = 0;  // number of indices (3 per triangle)
  };

  explicit mesh(std::string name = "mesh");
  // Copies the CPU data; the copy makes its own GPU objects.
  mesh(const mesh& other);
  mesh& operator=(const mesh& other);
  ~mesh();

  std::string name;

  // Removes every vertex, index and submesh.
  void clear();
  // Normals, uvs and colours are optional; when present their count must match the vertices (a
  // mismatch is logged when drawn and the defaults are used: no normal, uv 0, white).
  void set_vertices(const std::vector<vec3>& v);
  void set_normals(const std::vector<vec3>& n);
  void set_uvs(const std::vector<vec2>& uv);
  void set_colors(const std::vector<color>& c);
  // Every triangle in one submesh.
  void set_indices(const std::vector<std::uint32_t>& idx);
  // The triangles of one submesh (each submesh draws with its renderer's material of the same index).
  void set_triangles(const std::vector<std::uint32_t>& idx, int submesh_index);
  void set_submesh_count(int n);

  const std::vector<vec3>& vertices() const { return vertices_; }
  const std::vector<vec3>& normals() const { return normals_; }
  const std::vector<vec2>& uvs() const { return uvs_; }
  const std::vector<color>& colors() const { return colors_; }
  // All submeshes, one after another.
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  int submesh_count() const { return static_cast<int>(submeshes_.size()); }
  submesh get_submesh(int i) const;
  int vertex_count() const { return static_cast<int>(vertices_.size()); }
  int triangle_count() const { return static_cast<int>(indices_.size() / 3); }

  // Smooth normals: each vertex averages the faces that use it (weighted by area).
  void recalculate_normals();
  void recalculate_bounds();
  const bounds& local_bounds() const { return bounds_; }
  // Every triangle gets its own three vertices and its face normal: the faceted low-poly look.
  void make_flat_shaded();

  // For geometry rebuilt often (trails, text): streamed instead of static buffers.
  void mark_dynamic() { dynamic_ = true; }
  bool is_dynamic() const { return dynamic_; }
  // Grows with every change of the data; no two meshes share a version.
  std::uint64_t version() const { return version_; }

  // Renderer side: makes the GPU copy current; false when there is nothing valid to draw or no GL.
  bool upload();
  unsigned vertex_array() const { return vao_; }
  // After upload(): the three corners of every triangle share one colour and one normal (flat-shaded
  // geometry), so a lit or plain colour is the same at each corner and needs no interpolation.
  bool uniform_faces() const { return uniform_faces_; }
  // Indices referring past the vertices, or attribute counts that do not match.
  bool valid() const;

 private:
  void changed();
  void release_gpu();

  std::vector<vec3> vertices_;
  std::vector<vec3> normals_;
  std::vector<vec2> uvs_;
  std::vector<color> colors_;
  std::vector<std::uint32_t> indices_;
  std::vector<submesh> submeshes_;
  bounds bounds_;
  std::uint64_t version_ = 1;
  bool dynamic_ = false;
  bool bounds_dirty_ = false;

  // GPU copy.
  unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
  std::uint32_t gen_ = 0;
  std::uint64_t uploaded_version_ = 0;
  std::size_t vbo_capacity_ = 0, ibo_capacity_ = 0;
  bool reported_invalid_ = false;
  bool gpu_ok_ = false;
  bool uniform_faces_ = false;
};

}  // namespace eng
