#pragma once
// Base of every behaviour on a scene object. The scene calls the hooks in the order the engine
// documents (docs/engine.md, "Lifecycle").
#include <cstdint>

#include "engine/scene/ref.h"

namespace eng {

class object;
class transform;
class collider;

class component : public tracked {
 public:
  component() = default;
  ~component() override = default;

  virtual void awake() {}
  virtual void on_enable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void late_update() {}
  virtual void on_trigger_enter(collider& other) { (void)other; }
  virtual void on_disable() {}
  virtual void on_destroy() {}
  virtual void on_application_focus(bool focused) { (void)focused; }
  // The object or an ancestor got a new parent.
  virtual void on_transform_parent_changed() {}
  // Lower runs first within a phase; ties go by creation order. Read once, when the component is added.
  virtual int execution_order() const { return 0; }

  bool enabled() const { return enabled_; }
  // Runs on_enable / on_disable synchronously when the effective state changes.
  void set_enabled(bool on);
  // Enabled and its object active in hierarchy.
  bool is_active_and_enabled() const;

  object& game_object() const { return *object_; }
  eng::transform& transform() const;
  template <class T>
  T* get_component() const;
  template <class T>
  T* get_component_in_children(bool include_inactive = false) const;
  template <class T>
  T* get_component_in_parent() const;

  bool awoken() const { return awoken_; }
  bool started() const { return started_; }
  // destroy() was called on it and the flush has not run yet.
  bool destroy_marked() const { return destroy_marked_; }
  std::uint64_t creation_serial() const { return serial_; }

 private:
  friend class object;
  friend class scene;
  friend struct scene_impl;
  object* object_ = nullptr;
  std::uint64_t serial_ = 0;
  std::int64_t updated_frame_ = -1;
  int order_ = 0;
  int update_slot_ = -1;  // index in the update list, -1 while waiting to join it
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool delivered_ = false;  // on_enable ran and on_disable has not yet
  bool start_pending_ = false;
  bool destroy_marked_ = false;
  bool self_destroyed_ = false;
};

}  // namespace eng
