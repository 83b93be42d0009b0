// The desktop game: command line, platform, first scene.
#include <cstdio>
#include <string>

#include "content/scenes/demo_scene.h"
#include "engine/core/time.h"
#include "engine/platform/host.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/services.h"

int main(int argc, char** argv) {
  eng::run_options opts;
  std::string error;
  if (!eng::host::parse_args(argc, argv, opts, error)) {
    if (error != "help") std::fprintf(stderr, "brakmoor: %s\n", error.c_str());
    std::fputs(eng::host::usage(), stderr);
    return error == "help" ? 0 : 2;
  }
  return eng::host::run(opts, [&] {
    eng::services::use_desktop();
    content::register_demo_scene();
    eng::time::set_target_frame_rate(60);
    eng::scene_manager::load_scene_now(opts.start_scene.empty() ? "demo" : opts.start_scene);
  });
}
