/*
 * Keeps a table of builders by name and one pending request in a single static state, created on
 * first use. load_scene only records a name it has checked, so the last request before
 * process_pending_load wins. That call passes the name to load_scene_now, which looks it up again,
 * empties the scene and runs the builder.
 */
#include "engine/scene/scene_manager.h"

#include <map>

#include "engine/core/log.h"
#include "engine/scene/scene.h"

namespace eng {
namespace {

struct manager_state {
  std::map<std::string, scene_manager::builder, std::less<>> scenes;
  std::string active;
  std::string pending;
  bool has_pending = false;
};

manager_state& ms() {
  static manager_state s;
  return s;
}

}  // namespace

void scene_manager::register_scene(std::string_view name, builder b) {
  // Registering a name again replaces its builder.
  ms().scenes[std::string(name)] = std::move(b);
}

bool scene_manager::has_scene(std::string_view name) { return ms().scenes.find(name) != ms().scenes.end(); }

std::vector<std::string> scene_manager::scene_names() {
  std::vector<std::string> names;
  for (const auto& entry : ms().scenes) names.push_back(entry.first);  // the map keeps them sorted
  return names;
}

void scene_manager::load_scene(std::string_view name) {
  if (!has_scene(name)) {
    log::error("scene_manager: no scene named '" + std::string(name) + "'");
    return;
  }
  ms().pending = std::string(name);
  ms().has_pending = true;
}

bool scene_manager::load_scene_now(std::string_view name) {
  auto it = ms().scenes.find(name);
  if (it == ms().scenes.end()) {
    log::error("scene_manager: no scene named '" + std::string(name) + "'");
    return false;
  }
  scene::clear();
  ms().active = it->first;
  // Runs a copy, so a builder that registers its own name again or clears the table does not
  // destroy the function being run. The active name is already set, so the builder reads its own.
  builder b = it->second;
  {
    scene::build_scope batch;
    b();
  }
  return true;
}

const std::string& scene_manager::active_scene_name() { return ms().active; }
bool scene_manager::load_pending() { return ms().has_pending; }

void scene_manager::process_pending_load() {
  auto& s = ms();
  if (!s.has_pending) return;
  // Lowered before the load: a load_scene call made by a hook or the builder raises it again and
  // stays pending for the next call.
  s.has_pending = false;
  std::string name = s.pending;
  load_scene_now(name);
}

void scene_manager::unregister_all() {
  ms().scenes.clear();
  ms().active.clear();
  ms().has_pending = false;
}

}  // namespace eng
