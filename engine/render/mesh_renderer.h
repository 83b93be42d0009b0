#pragma once
// Draws a mesh at its object's transform: submesh i with material i (see renderer). Meshes are shared
// by pointer; changing a mesh's data shows on every renderer that holds it.
#include <memory>

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace eng {

class mesh_renderer : public renderer {
 public:
  const std::shared_ptr<eng::mesh>& shared_mesh() const { return mesh_; }
  void set_mesh(std::shared_ptr<eng::mesh> m) { mesh_ = std::move(m); }

  eng::mesh* geometry(const view_info& view) override;

 private:
  std::shared_ptr<eng::mesh> mesh_;
};

}  // namespace eng
