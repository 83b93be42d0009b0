/*
 * Keeps the material slots of a drawable and caches its world box. materials_ and own_ run in
 * parallel: own_[i] says whether slot i holds a private copy, so a change to the length of one has
 * to be matched in the other. The shared setters store the caller's pointers and clear the flags,
 * while material() and materials() replace unowned slots with copies that later calls reuse.
 * Enabling adds the renderer to the render system and disabling removes it.
 */
#include "engine/render/renderer.h"

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_system.h"
#include "engine/scene/object.h"

namespace eng {

renderer::renderer() = default;
renderer::~renderer() = default;

std::int64_t renderer::last_draw_frame() { return render_system::stats().frame; }

// One "lit" material serves all renderers that don't override this, so a change to it shows on
// each of them. The static also keeps it alive for the raw pointers material_for() hands out.
std::shared_ptr<material> renderer::default_material() const {
  static std::shared_ptr<eng::material> m = [] {
    auto d = std::make_shared<eng::material>("lit");
    d->name = "default";
    return d;
  }();
  return m;
}

const std::shared_ptr<material>& renderer::shared_material() const {
  static const std::shared_ptr<eng::material> none;
  return materials_.empty() ? none : materials_[0];
}

void renderer::set_shared_material(std::shared_ptr<eng::material> m) {
  if (materials_.empty()) {
    materials_.push_back(std::move(m));
    own_.push_back(false);
  } else {
    materials_[0] = std::move(m);
    own_[0] = false;
  }
}

void renderer::set_shared_materials(std::vector<std::shared_ptr<eng::material>> ms) {
  materials_ = std::move(ms);
  own_.assign(materials_.size(), false);
}

material& renderer::material() {
  if (materials_.empty()) {
    materials_.push_back(nullptr);
    own_.push_back(false);
  }
  if (!own_[0]) {
    // A null slot is copied from the default. The conditional yields a shared_ptr of its own, so
    // src holds the source even after the slot is replaced.
    const auto& src = materials_[0] ? materials_[0] : default_material();
    auto copy = std::make_shared<eng::material>(*src);
    copy->name = src->name + " (Instance)";
    materials_[0] = std::move(copy);
    own_[0] = true;
  }
  return *materials_[0];
}

const std::vector<std::shared_ptr<material>>& renderer::materials() {
  if (materials_.empty()) material();
  for (std::size_t i = 0; i < materials_.size(); ++i) {
    if (own_[i]) continue;
    const auto& src = materials_[i] ? materials_[i] : default_material();
    auto copy = std::make_shared<eng::material>(*src);
    copy->name = src->name + " (Instance)";
    materials_[i] = std::move(copy);
    own_[i] = true;
  }
  return materials_;
}

material* renderer::material_for(int submesh) const {
  if (materials_.empty()) return default_material().get();
  std::size_t i = submesh < 0 ? 0 : static_cast<std::size_t>(submesh);
  // With 2 materials, submesh 5 uses slot 1; a negative index uses slot 0.
  if (i >= materials_.size()) i = materials_.size() - 1;
  return materials_[i] ? materials_[i].get() : default_material().get();
}

bounds renderer::world_bounds() {
  const view_info none{};
  mesh* m = geometry(none);
  if (!m || m->vertex_count() == 0) return bounds(transform().position(), vec3(0.0f));
  const eng::transform& t = transform();
  if (world_space()) return m->local_bounds();
  // The box is reused only while the mesh, the transform's stamp and the mesh's version all match.
  if (bounds_mesh_ == m && bounds_stamp_ == t.change_stamp() && bounds_mesh_version_ == m->version())
    return bounds_;
  bounds_ = m->local_bounds().transformed(t.local_to_world_matrix());
  bounds_mesh_ = m;
  bounds_stamp_ = t.change_stamp();
  bounds_mesh_version_ = m->version();
  return bounds_;
}

void renderer::awake() {}

void renderer::on_enable() { render_system::instance().add(this); }

void renderer::on_disable() { render_system::instance().remove(this); }

}  // namespace eng
