/*
 * Holds a scene object's data, owns its components and answers typed lookups on the object, its
 * subtree and its ancestors. Lookups use dynamic_cast, so asking for a base class also finds
 * derived components, and the order in which components were added decides which match comes
 * first. Adding a component passes ownership to attach(), which may run its first hooks at once.
 */
#pragma once
// A scene object: name, tag, layer, an active flag, a transform and components.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace eng {

class object : public tracked {
 public:
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;  // 0..31
  eng::transform transform{this};

  ~object() override;

  bool active_self() const { return active_self_; }
  // Switched on and every ancestor too.
  bool active_in_hierarchy() const { return active_in_hierarchy_; }
  // Runs on_enable / on_disable (and first awakes) of the affected components synchronously.
  void set_active(bool on);
  bool compare_tag(std::string_view t) const { return tag == t; }
  // Built from a prefab's prototype: outside the scene, never updated.
  bool is_prototype() const { return prototype_; }
  // destroy() was called on it (or an ancestor) and the flush has not run yet.
  bool destroy_marked() const { return destroy_marked_; }

  template <class T, class... Args>
  T* add_component(Args&&... args) {
    // On an active object outside a build scope, attach() runs awake and on_enable before this
    // returns, so fields the caller sets on the result come too late for those hooks.
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    attach(std::move(c));
    return raw;
  }
  template <class T>
  T* get_component() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> get_components() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  template <class T>
  T* get_component_in_children(bool include_inactive = false) const {
    // An inactive object cuts off its whole branch, so starting from one gives nullptr. Otherwise
    // the search is depth first: this object, then each child's subtree in turn.
    if (!include_inactive && !active_in_hierarchy_) return nullptr;
    if (auto* t = get_component<T>()) return t;
    for (auto* ch : transform.children())
      if (auto* t = ch->game_object().get_component_in_children<T>(include_inactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> get_components_in_children(bool include_inactive = false) const {
    std::vector<T*> out;
    collect_in_children<T>(out, include_inactive);
    return out;
  }
  template <class T>
  T* get_component_in_parent() const {
    // This object is searched even when inactive. An inactive ancestor is skipped but the climb
    // goes on, since one higher up can still be active.
    for (const object* o = this; o;
         o = o->transform.parent() ? &o->transform.parent()->game_object() : nullptr)
      if (o->active_in_hierarchy_ || o == this)
        if (auto* t = o->get_component<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<component>>& components() const { return components_; }

  eng::transform* child(int i) const { return transform.child(i); }
  int child_count() const { return transform.child_count(); }
  int sibling_index() const { return transform.sibling_index(); }
  object* parent_object() const { return transform.parent() ? &transform.parent()->game_object() : nullptr; }

  std::uint64_t creation_serial() const { return serial_; }

 private:
  friend class scene;
  friend class transform;
  friend class component;
  friend struct scene_impl;
  object() = default;
  void attach(std::unique_ptr<component> c);
  template <class T>
  void collect_in_children(std::vector<T*>& out, bool include_inactive) const {
    if (!include_inactive && !active_in_hierarchy_) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto* ch : transform.children()) ch->game_object().collect_in_children<T>(out, include_inactive);
  }

  std::vector<std::unique_ptr<component>> components_;
  std::uint64_t serial_ = 0;
  // Index in the scene's object list; stays -1 for a prototype, which is not listed there.
  int scene_slot_ = -1;
  bool active_self_ = true;
  bool active_in_hierarchy_ = true;
  bool prototype_ = false;
  bool destroy_marked_ = false;
  // Set when a component destroys its own object from update or late_update; the object's other
  // components then get no further updates.
  bool self_destroyed_ = false;
  // Set as teardown begins, before the hooks run, so finds and nested destroys pass the object by.
  bool destroyed_ = false;
};

// Defined here because component.h only forward-declares object and these bodies need the full
// type.
template <class T>
T* component::get_component() const {
  return object_->get_component<T>();
}
template <class T>
T* component::get_component_in_children(bool include_inactive) const {
  return object_->get_component_in_children<T>(include_inactive);
}
template <class T>
T* component::get_component_in_parent() const {
  return object_->get_component_in_parent<T>();
}

}  // namespace eng
