#pragma once
// Draws, in one call, the mesh renderers below its object that draw with its material: a figure made of
// many moving parts (the rider: head, body, arms and legs on their bones) costs one draw a frame instead
// of one per part. Each drawn frame the parts' meshes are baked into one world-space mesh at their current
// transforms, so animation shows exactly as before; the parts are left out of the cameras while merged
// (renderer::merged). A part drawing with another material, with more than one submesh, or switched off
// is not merged and draws (or hides) as it would on its own; one that changes back is merged again the
// next frame. Switching the merger off hands every part back.
//
//   root.add_component<eng::merged_renderer>()->set_shared_material(parts_material);
#include <cstdint>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/ref.h"

namespace eng {

class mesh_renderer;

class merged_renderer : public renderer {
 public:
  merged_renderer();
  eng::mesh* geometry(const view_info& view) override;
  bool world_space() const override { return true; }
  bool advances() const override { return true; }
  void advance(float dt) override;
  // The parts merged in the last drawn frame.
  int merged_parts() const { return static_cast<int>(parts_.size()); }

 protected:
  void on_disable() override;

 private:
  void collect_parts();
  void release_parts();
  void bake();
  std::vector<ref<renderer>> parts_;
  std::vector<mesh_renderer*> found_;
  std::vector<eng::transform*> stack_;
  std::vector<vec3> pos_, nrm_;
  std::vector<vec2> uv_;
  std::vector<color> col_;
  std::vector<std::uint32_t> idx_;
  eng::mesh mesh_{"merged parts"};
  std::int64_t baked_frame_ = -1;
};

}  // namespace eng
