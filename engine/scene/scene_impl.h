#pragma once
// Scene internals shared by object, component, transform, prefab and the scene itself.
#include "engine/scene/scene.h"

namespace eng {

struct scene_impl {
  // The component was added to its object.
  static void added(component* c);
  // The component may have become live: awake / enable it (now, or when the open batch closes).
  static void activate(component* c);
  // on_enable / on_disable to match liveness (awoken components only).
  static void deliver(component* c);
  static void close_batch();
  // The object's active flag or parent changed: recompute active_in_hierarchy below it and deliver.
  static void hierarchy_changed(object* root);
  static void recompute(object* o, bool parent_active, std::vector<object*>& changed);
  static void parent_changed(object* o);
  // Hooks, then free: the object and the children it has after its own hooks.
  static void destroy_tree(object* o);
  static void destroy_component_now(component* c);
  // Frees a prototype tree (never awoken, no hooks).
  static void free_prototype(object* o);
};

}  // namespace eng
