/*
 * Registers a scene called "demo" whose builder makes a root with a logging clock and five
 * spinning children. Registering only hands over the builder, and both components advance by the
 * engine's frame time.
 */
#include "content/scenes/demo_scene.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"

namespace content {
namespace {

class spinner : public eng::component {
 public:
  float degrees_per_second = 90.0f;
  void update() override {
    transform().rotate(eng::vec3(0, degrees_per_second * eng::time::delta_time(), 0));
  }
};

class demo_clock : public eng::component {
 public:
  void update() override {
    // Once every ten seconds of play, so a long headless run shows it is alive.
    float t = eng::time::now();
    // Compares the ten-second slot of this frame with that of the previous one and logs when they
    // differ: at 20.01 s with a 0.02 s frame, slot 2 follows slot 1. A frame longer than ten
    // seconds still logs once.
    if (static_cast<int>(t / 10.0f) != static_cast<int>((t - eng::time::delta_time()) / 10.0f))
      eng::log::info("demo: " + std::to_string(static_cast<int>(t)) + " s, frame " +
                     std::to_string(eng::time::frame_count()));
  }
};

}  // namespace

void register_demo_scene() {
  eng::scene_manager::register_scene("demo", [] {
    eng::object* root = eng::scene::create_object("demo_root");
    root->add_component<demo_clock>();
    for (int i = 0; i < 5; ++i) {
      eng::object* o = eng::scene::create_object("spinner_" + std::to_string(i), root);
      o->transform.set_local_position(eng::vec3(static_cast<float>(i) * 2.0f, 0, 0));
      o->add_component<spinner>()->degrees_per_second = 45.0f * static_cast<float>(i + 1);
    }
  });
}

}  // namespace content
