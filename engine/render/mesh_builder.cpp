#include "engine/render/mesh_builder.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/mathf.h"

namespace eng {

mat4 mesh_builder::trs(vec3 position, vec3 euler_degrees, vec3 scale) {
  mat4 m = glm::mat4_cast(mathf::euler(euler_degrees));
  m[0] *= scale.x;
  m[1] *= scale.y;
  m[2] *= scale.z;
  m[3] = vec4(position, 1.0f);
  return m;
}

mesh_builder& mesh_builder::add(const mesh& part, const mat4& xf, color tint, int submesh) {
  if (submesh < 0 || submesh > 31) {
    log::warning("mesh_builder: submesh " + std::to_string(submesh) + " out of range; using 0");
    submesh = 0;
  }
  if (!part.valid()) {
    log::error("mesh_builder: part " + part.name + " has indices past its vertices; skipped");
    return *this;
  }
  if (static_cast<std::size_t>(submesh) >= tris_.size()) tris_.resize(static_cast<std::size_t>(submesh) + 1);
  const std::size_t nv = part.vertices().size();
  const bool has_n = part.normals().size() == nv, has_uv = part.uvs().size() == nv,
             has_c = part.colors().size() == nv;
  const mat3 lin(xf);
  const mat3 nrm = glm::transpose(glm::inverse(lin));
  const bool invertible = std::fabs(glm::determinant(lin)) > 1e-12f;
  const bool mirrored = glm::determinant(lin) < 0;
  const std::uint32_t base = static_cast<std::uint32_t>(v_.size());
  for (std::size_t i = 0; i < nv; ++i) {
    v_.push_back(vec3(xf * vec4(part.vertices()[i], 1.0f)));
    vec3 n = has_n ? part.normals()[i] : vec3(0.0f);
    n_.push_back(invertible ? mathf::normalized(nrm * n) : vec3(0.0f));
    uv_.push_back(has_uv ? part.uvs()[i] : vec2(0.0f));
    c_.push_back((has_c ? part.colors()[i] : color::white()) * tint);
  }
  auto& out = tris_[static_cast<std::size_t>(submesh)];
  const auto& idx = part.indices();
  for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
    out.push_back(base + idx[t]);
    out.push_back(base + idx[mirrored ? t + 2 : t + 1]);
    out.push_back(base + idx[mirrored ? t + 1 : t + 2]);
  }
  return *this;
}

void mesh_builder::clear() {
  v_.clear();
  n_.clear();
  uv_.clear();
  c_.clear();
  tris_.clear();
}

void mesh_builder::build_into(mesh& out) const {
  out.clear();
  out.set_vertices(v_);
  out.set_normals(n_);
  out.set_uvs(uv_);
  out.set_colors(c_);
  out.set_submesh_count(static_cast<int>(tris_.size()));
  for (std::size_t s = 0; s < tris_.size(); ++s) out.set_triangles(tris_[s], static_cast<int>(s));
  if (flat_) out.make_flat_shaded();
}

std::shared_ptr<mesh> mesh_builder::build(std::string name) const {
  auto m = std::make_shared<mesh>(std::move(name));
  build_into(*m);
  return m;
}

}  // namespace eng
