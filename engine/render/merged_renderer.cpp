/*
 * Gathers the qualifying mesh renderers below the object and turns them into one mesh in world
 * space. advance() refreshes the part list and sets the parts' merged flags; geometry() then bakes
 * on the first request of a frame and hands later views the same mesh. Disabling clears the flags
 * so that the parts draw again. The working vectors are members so that their memory is reused
 * between frames.
 */
#include "engine/render/merged_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/scene/object.h"

namespace eng {

merged_renderer::merged_renderer() {
  mesh_.mark_dynamic();
  parts_.reserve(32);
  found_.reserve(32);
  stack_.reserve(64);
}

void merged_renderer::advance(float) {
  // Only a drawing run pays for the walk; the null renderer draws nothing either way.
  if (!render_system::drawing()) return;
  collect_parts();
}

void merged_renderer::collect_parts() {
  const eng::material* mine = material_for(0);
  found_.clear();
  stack_.clear();
  stack_.push_back(&transform());
  while (!stack_.empty()) {
    eng::transform* t = stack_.back();
    stack_.pop_back();
    // Children are pushed before the tests below, so an object that fails them does not cut off
    // its descendants.
    for (eng::transform* c : t->children()) stack_.push_back(c);
    if (t == &transform()) continue;
    auto* r = t->game_object().get_component<mesh_renderer>();
    if (!r || !r->is_active_and_enabled() || r->drawn_by_interface) continue;
    const eng::mesh* m = r->shared_mesh().get();
    if (!m || m->vertex_count() == 0 || m->submesh_count() > 1 || r->shared_materials().size() > 1) continue;
    // Materials are compared by address, so an equal copy does not count. valid() has to hold
    // because bake() copies indices unchecked, and a bad one could land in another part's
    // vertices.
    if (r->material_for(0) != mine || !m->valid()) continue;
    found_.push_back(r);
  }
  // Parts that no longer qualify draw on their own again.
  for (const ref<renderer>& p : parts_)
    if (renderer* r = p.try_get())
      if (std::find(found_.begin(), found_.end(), r) == found_.end()) r->merged = false;
  parts_.clear();
  for (mesh_renderer* r : found_) {
    r->merged = true;
    parts_.emplace_back(r);
  }
  // Drops a bake made from the old list, so the next geometry() call builds a new one.
  baked_frame_ = -1;
}

void merged_renderer::release_parts() {
  for (const ref<renderer>& p : parts_)
    if (renderer* r = p.try_get()) r->merged = false;
  parts_.clear();
}

void merged_renderer::on_disable() {
  release_parts();
  renderer::on_disable();
}

void merged_renderer::bake() {
  pos_.clear();
  nrm_.clear();
  uv_.clear();
  col_.clear();
  idx_.clear();
  for (const ref<renderer>& p : parts_) {
    // parts_ is filled from found_ alone, so the cast to mesh_renderer holds.
    auto* r = static_cast<mesh_renderer*>(p.try_get());
    if (!r) continue;
    const eng::mesh& m = *r->shared_mesh();
    const mat4& model = r->transform().local_to_world_matrix();
    const mat3 lin(model);
    const float det = glm::determinant(lin);
    // The inverse transpose keeps normals perpendicular to their surface under uneven scale. A
    // part scaled flat has no usable inverse, so its plain matrix serves instead.
    const mat3 n = std::fabs(det) > 1e-12f ? glm::transpose(glm::inverse(lin)) : lin;
    // Offset for this part's indices: after a first part of 24 vertices, index 5 of the second
    // becomes 29.
    const auto base = static_cast<std::uint32_t>(pos_.size());
    const std::size_t count = m.vertices().size();
    const bool has_n = m.normals().size() == count, has_uv = m.uvs().size() == count,
               has_c = m.colors().size() == count;
    for (std::size_t i = 0; i < count; ++i) {
      pos_.push_back(vec3(model * vec4(m.vertices()[i], 1.0f)));
      nrm_.push_back(has_n ? n * m.normals()[i] : vec3(0.0f));
      uv_.push_back(has_uv ? m.uvs()[i] : vec2(0.0f));
      col_.push_back(has_c ? m.colors()[i] : color::white());
    }
    // A mirrored part keeps its outside facing out: its corners are taken the other way round.
    const std::vector<std::uint32_t>& src = m.indices();
    for (std::size_t i = 0; i + 2 < src.size(); i += 3) {
      idx_.push_back(base + src[i]);
      // With a negative determinant, triangle 0, 1, 2 is written as 0, 2, 1.
      idx_.push_back(base + (det < 0 ? src[i + 2] : src[i + 1]));
      idx_.push_back(base + (det < 0 ? src[i + 1] : src[i + 2]));
    }
  }
  mesh_.set_vertices(pos_);
  mesh_.set_normals(nrm_);
  mesh_.set_uvs(uv_);
  mesh_.set_colors(col_);
  mesh_.set_indices(idx_);
}

mesh* merged_renderer::geometry(const view_info&) {
  const std::int64_t frame = render_system::stats().frame;
  if (baked_frame_ != frame) {
    baked_frame_ = frame;
    bake();
  }
  return mesh_.vertex_count() ? &mesh_ : nullptr;
}

}  // namespace eng
