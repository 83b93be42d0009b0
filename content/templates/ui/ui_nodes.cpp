/*
 * Creates scene objects that carry a rect_transform, either placed at a point of the parent or
 * stretched over it, and returns them for the caller to fill.
 */
#include "content/templates/ui/ui_nodes.h"

#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"

namespace content {

eng::object* node(const char* name, eng::object* parent, eng::vec2 pos, eng::vec2 size, eng::vec2 anchor) {
  eng::object* o = eng::scene::create_object(name, parent);
  auto* r = o->add_component<eng::rect_transform>();
  // Both anchors share one point, so the size does not follow the parent's.
  r->set_anchors(anchor, anchor);
  r->set_pivot(eng::vec2(0.5f));
  r->set_size(size);
  r->set_anchored_position(pos);
  return o;
}

eng::object* stretch(const char* name, eng::object* parent) {
  eng::object* o = eng::scene::create_object(name, parent);
  o->add_component<eng::rect_transform>()->stretch_to_parent();
  return o;
}

}  // namespace content
