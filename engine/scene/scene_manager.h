#pragma once
// Scenes are builders registered by name. A load requested during a frame happens at its end, after the
// destroy flush: every object goes (hooks run), then the builder runs inside one build scope.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class scene_manager {
 public:
  using builder = std::function<void()>;
  static void register_scene(std::string_view name, builder b);
  static bool has_scene(std::string_view name);
  // Every registered name, sorted.
  static std::vector<std::string> scene_names();
  // Requests a load at the end of this frame; an unknown name logs an error and changes nothing.
  static void load_scene(std::string_view name);
  // Loads at once (start-up and tests; not from inside a frame phase).
  static bool load_scene_now(std::string_view name);
  static const std::string& active_scene_name();
  static bool load_pending();
  // Frame loop: performs a requested load.
  static void process_pending_load();
  static void unregister_all();
};

}  // namespace eng
