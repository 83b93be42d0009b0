#pragma once
// Something an interface rectangle shows: an image or a text. A graphic keeps its geometry in its own
// rectangle's space and rebuilds it only when its content or its rectangle's size changes; the canvas
// places, tints and fades it every frame.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/types.h"
#include "engine/render/quad_batch.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {

class rect_transform;
class texture;

// One corner of a quad in the graphic's local space (units, relative to the pivot): the batcher's own
// vertex, so geometry goes to it without a copy.
using ui_vertex = quad_vertex;

class ui_graphic : public component {
 public:
  color get_color() const { return color_; }
  void set_color(color c);
  // Whether the pointer can hit it (and so be kept from what lies beneath).
  bool raycast_target() const { return raycast_target_; }
  void set_raycast_target(bool on) { raycast_target_ = on; }

  rect_transform& rect() const;
  // What the quads sample; nullptr draws untextured (white).
  virtual texture* main_texture() const { return nullptr; }
  // The colour every vertex is multiplied by at drawing (a text bakes its run colours instead).
  virtual color vertex_multiplier() const { return color_; }
  // Quads, four corners each (bottom-left, top-left, top-right, bottom-right), current for the rectangle.
  const std::vector<ui_vertex>& geometry() const;
  // Whether a screen point hits it (ignores groups; the pointer router applies those).
  virtual bool raycast(vec2 screen_point) const;

  // A button's tint state, multiplied on top of the colour.
  color tint() const { return tint_; }
  void set_tint(color c) { tint_ = c; }

  // Content changed: rebuild the geometry before it is next drawn.
  void set_dirty() { dirty_ = true; }

  void awake() override;
  void on_destroy() override;

 protected:
  // Fills out (already cleared) with quads for the given local rectangle size.
  virtual void build(std::vector<ui_vertex>& out) const = 0;
  color color_ = color::white();

 private:
  mutable std::vector<ui_vertex> verts_;
  mutable std::uint64_t built_stamp_ = 0;
  mutable bool dirty_ = true;
  mutable ref<rect_transform> rect_;
  color tint_ = color::white();
  bool raycast_target_ = true;
};

}  // namespace eng
