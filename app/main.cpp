// The desktop game: command line, platform, first scene.
#include <cstdio>
#include <string>

#include "content/scenes/logo_scene.h"
#include "content/scenes/main_game_scene.h"
#include "content/scenes/test_ground_scene.h"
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
    content::register_logo_scene();
    content::register_main_game_scene();
    content::register_test_ground_scene();
    eng::time::set_target_frame_rate(60);
    // The consent scene will come first once it exists; until then the splash opens the game.
    eng::scene_manager::load_scene_now(opts.start_scene.empty() ? "logo" : opts.start_scene);
  });
}
