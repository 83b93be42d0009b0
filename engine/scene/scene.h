#pragma once
// The live scene: every object in creation order, the update lists, destruction and finds.
// One scene exists at a time; scene_manager swaps its content at the end of a frame.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/object.h"

namespace eng {

class scene {
 public:
  // A new object at the origin, a child of parent (local pose identity) or a root.
  static object* create_object(std::string_view name = "GameObject", object* parent = nullptr);
  // Marks an object (with its children) or a component; it goes at the end of the frame, or once
  // delay seconds of scaled time have passed.
  static void destroy(object* o, float delay = 0);
  static void destroy(component* c, float delay = 0);
  // Runs the hooks and frees at once (scene teardown, tests). Not for use inside phases.
  static void destroy_immediate(object* o);

  // Finds: creation order, active in hierarchy only.
  static object* find(std::string_view name);
  static object* find_with_tag(std::string_view tag);
  static std::vector<object*> find_all_with_tag(std::string_view tag);
  // The same into a caller's buffer (cleared first), for finds made every frame.
  static void find_all_with_tag(std::string_view tag, std::vector<object*>& out);
  template <class T>
  static T* find_object_of_type() {
    for (object* o : objects_view())
      if (o && o->active_in_hierarchy() && !o->destroyed_)
        if (auto* t = o->get_component<T>()) return t;
    return nullptr;
  }
  template <class T>
  static std::vector<T*> find_objects_of_type() {
    std::vector<T*> out;
    for (object* o : objects_view())
      if (o && o->active_in_hierarchy() && !o->destroyed_)
        for (auto& c : o->components())
          if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Roots, inactive ones included, in creation order.
  static std::vector<object*> root_objects();
  static int object_count();

  // While a build scope is open, awakes and on_enables wait; when the outermost closes, all the awakes
  // of the batch run, then all its on_enables, each by execution order then creation order.
  class build_scope {
   public:
    build_scope();
    ~build_scope();
    build_scope(const build_scope&) = delete;
    build_scope& operator=(const build_scope&) = delete;
  };

  // Frame phases, called by the frame loop only.
  static void run_pending_starts();
  static void run_updates();
  static void run_late_updates();
  static void flush_destroyed();
  static void broadcast_focus(bool focused);
  // Destroys every object (hooks run) and resets the lists; prototypes survive.
  static void clear();
  static bool in_phase() { return phase_depth_ > 0; }

  static const std::vector<object*>& objects_view();
  // Objects created while a prototype is being built stay outside the scene.
  static void begin_prototype();
  static void end_prototype();

 private:
  static inline int phase_depth_ = 0;
};

// Short forms used across the game.
inline void destroy(object* o, float delay = 0) { scene::destroy(o, delay); }
inline void destroy(component* c, float delay = 0) { scene::destroy(c, delay); }
inline object* create_object(std::string_view name = "GameObject", object* parent = nullptr) {
  return scene::create_object(name, parent);
}

}  // namespace eng
