/*
 * Holds mesh data on the CPU and copies it to GPU buffers on request. The setters change the
 * vectors and end in changed(), which gives the mesh a new version; upload() compares that with
 * the version it last handled and rebuilds only when they differ. Submeshes are ranges laid end to
 * end in one index list, so resizing one moves those after it. Attribute arrays may disagree with
 * the vertex count while a mesh is being edited; upload() fills in defaults for those that do.
 */
#include "engine/render/mesh.h"

#include <GLES3/gl3.h>

#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/core/log.h"
#include "engine/render/gl_device.h"

namespace eng {
namespace {

// Interleaved vertex as the GPU sees it: 36 bytes.
struct gpu_vertex {
  float pos[3];
  float normal[3];
  float uv[2];
  unsigned char rgba[4];
};
// The attribute offsets and the byte copies in upload() rely on this packing: 12 + 12 + 8 + 4
// bytes with no padding.
static_assert(sizeof(gpu_vertex) == 36);

// Clamps before scaling, since 1.2 would otherwise give 306 and wrap to 50 in a byte. Rounds to
// nearest: 0.5 gives 127.5 and so 128.
unsigned char to_byte(float v) {
  v = v < 0 ? 0 : (v > 1 ? 1 : v);
  return static_cast<unsigned char>(std::lround(v * 255.0f));
}

// Reused between uploads so a mesh rebuilt every frame allocates nothing once it has its size.
std::vector<gpu_vertex>& scratch() {
  static std::vector<gpu_vertex> s;
  return s;
}

// Versions are unique across every mesh, not counted per mesh: a mesh made at a freed one's address by
// the same calls must not look unchanged to caches keyed by address and version (a renderer's bounds).
std::uint64_t next_version() {
  // The first version is 1, which leaves 0 free to mean "not uploaded" in uploaded_version_.
  static std::uint64_t n = 0;
  return ++n;
}

}  // namespace

mesh::mesh(std::string n) : name(std::move(n)), version_(next_version()) {}

// The GPU ids are not copied: with shared ids, both destructors would delete the same buffers. The
// copy makes its own on its first upload.
mesh::mesh(const mesh& o)
    : name(o.name),
      vertices_(o.vertices_),
      normals_(o.normals_),
      uvs_(o.uvs_),
      colors_(o.colors_),
      indices_(o.indices_),
      submeshes_(o.submeshes_),
      bounds_(o.bounds_),
      version_(next_version()),
      dynamic_(o.dynamic_) {}

// Keeps this mesh's own GPU objects; the new version makes the next upload() refill them.
mesh& mesh::operator=(const mesh& o) {
  if (this == &o) return *this;
  name = o.name;
  vertices_ = o.vertices_;
  normals_ = o.normals_;
  uvs_ = o.uvs_;
  colors_ = o.colors_;
  indices_ = o.indices_;
  submeshes_ = o.submeshes_;
  bounds_ = o.bounds_;
  dynamic_ = o.dynamic_;
  changed();
  return *this;
}

mesh::~mesh() { release_gpu(); }

// Passes gen_ along so that ids from a lost context are not deleted in the live one, where the
// same numbers may name other objects. Resetting the capacities and the uploaded version makes a
// later upload() start afresh.
void mesh::release_gpu() {
  gl_device::delete_vertex_array(vao_, gen_);
  gl_device::delete_buffer(vbo_, gen_);
  gl_device::delete_buffer(ibo_, gen_);
  vbo_capacity_ = ibo_capacity_ = 0;
  uploaded_version_ = 0;
  gpu_ok_ = false;
}

// Any edit to the data has to end here, or upload() keeps the old buffers. Clearing the flag lets
// a problem be logged once more for the new data.
void mesh::changed() {
  version_ = next_version();
  reported_invalid_ = false;
}

void mesh::clear() {
  vertices_.clear();
  normals_.clear();
  uvs_.clear();
  colors_.clear();
  indices_.clear();
  submeshes_.clear();
  bounds_ = {};
  changed();
}

void mesh::set_vertices(const std::vector<vec3>& v) {
  vertices_ = v;
  recalculate_bounds();
  changed();
}

void mesh::set_normals(const std::vector<vec3>& n) {
  normals_ = n;
  changed();
}

void mesh::set_uvs(const std::vector<vec2>& uv) {
  uvs_ = uv;
  changed();
}

void mesh::set_colors(const std::vector<color>& c) {
  colors_ = c;
  changed();
}

void mesh::set_indices(const std::vector<std::uint32_t>& idx) {
  // Keeps whole triangles only: 7 indices become 6.
  std::size_t n = idx.size() - idx.size() % 3;
  if (n != idx.size())
    log::warning("mesh " + name + ": index count is not a multiple of 3; the rest is dropped");
  indices_.assign(idx.begin(), idx.begin() + static_cast<std::ptrdiff_t>(n));
  // Replaces any earlier split into submeshes with a single one covering the whole list.
  submeshes_.resize(1);
  submeshes_[0] = {0, static_cast<std::uint32_t>(n)};
  changed();
}

void mesh::set_submesh_count(int n) {
  if (n < 0) n = 0;
  std::size_t old = submeshes_.size();
  if (static_cast<std::size_t>(n) < old) {
    // The last kept submesh ends where the index list must stop. With ranges {0, 6}, {6, 3} and
    // {9, 12}, shrinking to 2 gives end = 9 and cuts 21 indices to 9.
    std::uint32_t end = n > 0 ? submeshes_[static_cast<std::size_t>(n) - 1].start +
                                    submeshes_[static_cast<std::size_t>(n) - 1].count
                              : 0;
    indices_.resize(end);
  }
  std::uint32_t end = static_cast<std::uint32_t>(indices_.size());
  // Added submeshes are empty and start at the end of the list, which keeps the ranges contiguous
  // for set_triangles().
  submeshes_.resize(static_cast<std::size_t>(n), submesh{end, 0});
  changed();
}

void mesh::set_triangles(const std::vector<std::uint32_t>& idx, int s) {
  if (s < 0) {
    log::warning("mesh " + name + ": negative submesh index");
    return;
  }
  // Naming a submesh past the end creates it, along with empty ones for the gap.
  if (static_cast<std::size_t>(s) >= submeshes_.size()) set_submesh_count(s + 1);
  std::size_t n = idx.size() - idx.size() % 3;
  if (n != idx.size())
    log::warning("mesh " + name + ": index count is not a multiple of 3; the rest is dropped");
  submesh& sm = submeshes_[static_cast<std::size_t>(s)];
  auto at = indices_.begin() + sm.start;
  indices_.erase(at, at + sm.count);
  indices_.insert(indices_.begin() + sm.start, idx.begin(), idx.begin() + static_cast<std::ptrdiff_t>(n));
  // Signed, because the range may shrink: going from 6 indices to 3 gives -3, and a following
  // submesh that started at 6 now starts at 3.
  std::int64_t delta = static_cast<std::int64_t>(n) - static_cast<std::int64_t>(sm.count);
  sm.count = static_cast<std::uint32_t>(n);
  for (std::size_t i = static_cast<std::size_t>(s) + 1; i < submeshes_.size(); ++i)
    submeshes_[i].start = static_cast<std::uint32_t>(submeshes_[i].start + delta);
  changed();
}

mesh::submesh mesh::get_submesh(int i) const {
  if (i < 0 || static_cast<std::size_t>(i) >= submeshes_.size()) return {};
  return submeshes_[static_cast<std::size_t>(i)];
}

void mesh::recalculate_bounds() {
  if (vertices_.empty()) {
    bounds_ = {};
    return;
  }
  // Seeding with a real vertex keeps the origin out of the box unless the mesh reaches it.
  vec3 lo = vertices_[0], hi = vertices_[0];
  for (const vec3& v : vertices_) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  bounds_ = bounds::from_min_max(lo, hi);
}

// Sums the face normals at each vertex and then normalises, so corners that share a vertex are
// shaded smoothly. Faces with an index out of range are skipped.
void mesh::recalculate_normals() {
  normals_.assign(vertices_.size(), vec3(0.0f));
  const std::size_t nv = vertices_.size();
  for (std::size_t t = 0; t + 2 < indices_.size(); t += 3) {
    std::uint32_t a = indices_[t], b = indices_[t + 1], c = indices_[t + 2];
    if (a >= nv || b >= nv || c >= nv) continue;
    // Unnormalised: longer for bigger faces, so big faces weigh more.
    vec3 n = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    normals_[a] += n;
    normals_[b] += n;
    normals_[c] += n;
  }
  for (vec3& n : normals_) {
    float l = glm::length(n);
    // Vertices without a usable face have length 0; dividing by it would give NaN.
    n = l > 0 ? n / l : vec3(0.0f);
  }
  changed();
}

// Gives each triangle three vertices of its own carrying the face normal, as a shared vertex can
// hold only one normal. A cube with 8 vertices and 36 indices ends up with 36 vertices. The result
// is built in new vectors because the old ones are read until the last triangle.
void mesh::make_flat_shaded() {
  const std::size_t nv = vertices_.size();
  // A uv or colour array of the wrong size cannot be followed by index, so it comes out empty.
  const bool has_uv = uvs_.size() == nv, has_col = colors_.size() == nv;
  std::vector<vec3> v, n;
  std::vector<vec2> uv;
  std::vector<color> col;
  std::vector<std::uint32_t> idx;
  v.reserve(indices_.size());
  n.reserve(indices_.size());
  idx.reserve(indices_.size());
  for (std::size_t t = 0; t + 2 < indices_.size(); t += 3) {
    std::uint32_t tri[3] = {indices_[t], indices_[t + 1], indices_[t + 2]};
    if (tri[0] >= nv || tri[1] >= nv || tri[2] >= nv) continue;
    vec3 fn = glm::cross(vertices_[tri[1]] - vertices_[tri[0]], vertices_[tri[2]] - vertices_[tri[0]]);
    float l = glm::length(fn);
    fn = l > 0 ? fn / l : vec3(0.0f);
    for (std::uint32_t k : tri) {
      // Taken before the push, so it is the position the new vertex is about to get.
      idx.push_back(static_cast<std::uint32_t>(v.size()));
      v.push_back(vertices_[k]);
      n.push_back(fn);
      if (has_uv) uv.push_back(uvs_[k]);
      if (has_col) col.push_back(colors_[k]);
    }
  }
  vertices_ = std::move(v);
  normals_ = std::move(n);
  uvs_ = std::move(uv);
  colors_ = std::move(col);
  indices_ = std::move(idx);
  // The submesh ranges keep their sizes (dropped bad triangles aside): one new index per old one.
  std::uint32_t start = 0;
  for (auto& sm : submeshes_) {
    sm.start = start;
    if (start + sm.count > indices_.size()) sm.count = static_cast<std::uint32_t>(indices_.size()) - start;
    start += sm.count;
  }
  changed();
}

bool mesh::valid() const {
  const std::size_t nv = vertices_.size();
  for (std::uint32_t i : indices_)
    if (i >= nv) return false;
  return true;
}

// Must run with the context current and leaves the mesh's vertex array bound when it has written
// data. Returns whether the mesh can be drawn.
bool mesh::upload() {
  if (!gl_device::ready()) return false;
  if (gen_ != gl_device::generation()) {
    // The ids are only forgotten, not deleted; vao_ = 0 sends the code below down the path that
    // creates new objects.
    vao_ = vbo_ = ibo_ = 0;  // belonged to a context that is gone
    vbo_capacity_ = ibo_capacity_ = 0;
    uploaded_version_ = 0;
    gen_ = gl_device::generation();
  }
  if (uploaded_version_ == version_) return gpu_ok_;
  // Stamped before the checks, so a mesh that fails them is remembered as failed through gpu_ok_
  // and not examined again until it changes.
  uploaded_version_ = version_;
  gpu_ok_ = false;
  uniform_faces_ = false;
  if (vertices_.empty() || indices_.empty()) return false;
  const std::size_t nv = vertices_.size();
  // Checked before the loops below, which use the indices to read the vertex buffer directly.
  if (!valid()) {
    if (!reported_invalid_) log::error("mesh " + name + ": an index refers past the last vertex; not drawn");
    reported_invalid_ = true;
    return false;
  }
  const bool has_n = normals_.size() == nv, has_uv = uvs_.size() == nv, has_c = colors_.size() == nv;
  if (!reported_invalid_ &&
      ((!normals_.empty() && !has_n) || (!uvs_.empty() && !has_uv) || (!colors_.empty() && !has_c))) {
    log::warning("mesh " + name + ": normals, uvs or colours do not match the vertex count; defaults used");
    reported_invalid_ = true;
  }
  auto& buf = scratch();
  buf.resize(nv);
  for (std::size_t i = 0; i < nv; ++i) {
    gpu_vertex& g = buf[i];
    std::memcpy(g.pos, &vertices_[i], sizeof g.pos);
    vec3 n = has_n ? normals_[i] : vec3(0.0f);
    std::memcpy(g.normal, &n, sizeof g.normal);
    vec2 uv = has_uv ? uvs_[i] : vec2(0.0f);
    std::memcpy(g.uv, &uv, sizeof g.uv);
    color c = has_c ? colors_[i] : color::white();
    g.rgba[0] = to_byte(c.r);
    g.rgba[1] = to_byte(c.g);
    g.rgba[2] = to_byte(c.b);
    g.rgba[3] = to_byte(c.a);
  }
  // Stays true only if the three corners of each triangle agree in normal and colour. The bytes
  // written for the GPU are compared, so colours that round to the same byte count as equal.
  uniform_faces_ = true;
  for (std::size_t i = 0; i + 2 < indices_.size() && uniform_faces_; i += 3) {
    const gpu_vertex& a = buf[indices_[i]];
    for (std::size_t k = 1; k < 3; ++k) {
      const gpu_vertex& b = buf[indices_[i + k]];
      if (std::memcmp(a.normal, b.normal, sizeof a.normal) != 0 ||
          std::memcmp(a.rgba, b.rgba, sizeof a.rgba) != 0)
        uniform_faces_ = false;
    }
  }
  if (!vao_) {
    gl_device::create_vertex_array(vao_, vbo_, ibo_, sizeof(gpu_vertex),
                                   {{0, 3, GL_FLOAT, false, offsetof(gpu_vertex, pos)},
                                    {1, 3, GL_FLOAT, false, offsetof(gpu_vertex, normal)},
                                    {2, 2, GL_FLOAT, false, offsetof(gpu_vertex, uv)},
                                    {3, 4, GL_UNSIGNED_BYTE, true, offsetof(gpu_vertex, rgba)}});
    // Slots 4..10 carry the per-instance matrices; the pass points them into its instance buffer.
    for (unsigned a = 4; a <= 10; ++a) {
      glEnableVertexAttribArray(a);
      // A divisor of 1 advances these slots once per instance instead of once per vertex.
      glVertexAttribDivisor(a, 1);
    }
  } else {
    gl_device::bind_vertex_array(vao_);
    // The vertex array does not record the GL_ARRAY_BUFFER binding, so it is set again for the
    // writes below.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  }
  const GLenum usage = dynamic_ ? GL_STREAM_DRAW : GL_STATIC_DRAW;
  const std::size_t vbytes = nv * sizeof(gpu_vertex), ibytes = indices_.size() * sizeof(std::uint32_t);
  // A dynamic mesh that still fits overwrites its storage: with room for 100 vertices (3600
  // bytes), 80 vertices write 2880 and the capacity stays 3600. A static mesh, or one that outgrew
  // its buffer, gets new storage of the exact size.
  if (vbytes <= vbo_capacity_ && dynamic_) {
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), buf.data());
  } else {
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vbytes), buf.data(), usage);
    vbo_capacity_ = vbytes;
  }
  // The element buffer binding is part of the vertex array, bound above.
  if (ibytes <= ibo_capacity_ && dynamic_) {
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), indices_.data());
  } else {
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ibytes), indices_.data(), usage);
    ibo_capacity_ = ibytes;
  }
  gpu_ok_ = true;
  return true;
}

}  // namespace eng
