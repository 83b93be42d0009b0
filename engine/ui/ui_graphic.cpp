/*
 * Ties a graphic to the rectangle on its object and caches its quads until the content or the
 * rectangle's size changes.
 */
#include "engine/ui/ui_graphic.h"

#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"

namespace eng {

void ui_graphic::set_color(color c) {
  if (c == color_) return;
  color_ = c;
  set_dirty();
}

rect_transform& ui_graphic::rect() const {
  // Found on first use and added if absent, so callers can rely on a rectangle.
  if (!rect_) {
    rect_transform* r = game_object().get_component<rect_transform>();
    if (!r) r = game_object().add_component<rect_transform>();
    rect_ = r;
  }
  return *rect_;
}

void ui_graphic::awake() { rect().set_graphic(this); }

void ui_graphic::on_destroy() {
  // Another graphic may have registered since; its entry must stay.
  if (rect_ && rect_->graphic() == this) rect_->set_graphic(nullptr);
}

const std::vector<ui_vertex>& ui_graphic::geometry() const {
  const rect_transform& r = rect();
  if (dirty_ || built_stamp_ != r.size_stamp()) {
    verts_.clear();
    build(verts_);
    built_stamp_ = r.size_stamp();
    dirty_ = false;
  }
  return verts_;
}

bool ui_graphic::raycast(vec2 screen_point) const { return rect().contains_screen_point(screen_point); }

}  // namespace eng
