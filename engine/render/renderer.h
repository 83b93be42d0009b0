#pragma once
// Base of everything a camera draws. A renderer draws its geometry (a mesh, one submesh per material)
// at its object's transform, with its object's layer, while it is enabled and active in hierarchy.
//
// Materials are shared by pointer: shared_material() is the one it draws with; material() gives this
// renderer its own copy the first time it is called (so a change shows on this renderer only), and
// set_shared_material() drops that copy. Submesh i draws with material i; when there are fewer
// materials than submeshes the last one draws the rest; with none a default material is used.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/bounds.h"
#include "engine/core/types.h"
#include "engine/scene/component.h"

namespace eng {

class material;
class mesh;

// What a renderer may need to know about the camera drawing it (trails and particles face it).
struct view_info {
  vec3 position{0.0f};
  vec3 forward{0.0f, 0.0f, 1.0f};
  vec3 right{1.0f, 0.0f, 0.0f};
  vec3 up{0.0f, 1.0f, 0.0f};
  bool orthographic = false;
};

class renderer : public component {
 public:
  renderer();
  ~renderer() override;

  const std::shared_ptr<eng::material>& shared_material() const;
  void set_shared_material(std::shared_ptr<eng::material> m);
  // This renderer's own copy of slot 0, made on first use from the shared one (or the default).
  eng::material& material();
  const std::vector<std::shared_ptr<eng::material>>& shared_materials() const { return materials_; }
  void set_shared_materials(std::vector<std::shared_ptr<eng::material>> ms);
  // Own copies of every slot, made on first use.
  const std::vector<std::shared_ptr<eng::material>>& materials();
  // The material a submesh draws with (the default when none is set).
  eng::material* material_for(int submesh) const;

  // Within the transparent queue: lower draws first (before the distance sort).
  int sorting_order = 0;
  // The interface draws it (it sits under a canvas): cameras leave it out.
  bool drawn_by_interface = false;
  // A merged_renderer above it draws its mesh (set by that renderer): cameras leave it out.
  bool merged = false;
  // Drawn by some camera during the last frame.
  bool is_visible() const { return visible_frame_ >= 0 && visible_frame_ + 1 >= last_draw_frame(); }

  // World-space box around the geometry (empty at the position when there is none).
  eng::bounds world_bounds();

  // Renderer side. The geometry to draw for a view (trails build theirs facing the camera); nullptr for
  // nothing. world_space: the geometry is already in world coordinates.
  virtual eng::mesh* geometry(const view_info& view) = 0;
  virtual bool world_space() const { return false; }
  // Called in the effects phase with the scaled frame time, for renderers that move by themselves.
  virtual bool advances() const { return false; }
  virtual void advance(float dt) { (void)dt; }
  virtual std::shared_ptr<eng::material> default_material() const;

  // Bookkeeping for the drawing system.
  int registry_slot() const { return slot_; }
  void set_registry_slot(int s) { slot_ = s; }
  void mark_visible(std::int64_t frame) { visible_frame_ = frame; }
  static std::int64_t last_draw_frame();

 protected:
  void awake() override;
  void on_enable() override;
  void on_disable() override;

 private:
  std::vector<std::shared_ptr<eng::material>> materials_;
  std::vector<bool> own_;
  int slot_ = -1;
  std::int64_t visible_frame_ = -1;
  // World bounds cache.
  std::uint64_t bounds_stamp_ = 0, bounds_mesh_version_ = 0;
  const eng::mesh* bounds_mesh_ = nullptr;
  eng::bounds bounds_;
};

}  // namespace eng
