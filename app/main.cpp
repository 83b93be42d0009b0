// The desktop game: command line, platform, first scene.
#include <cstdio>
#include <string>

#include "content/scenes/logo_scene.h"
#include "content/scenes/main_game_scene.h"
#include "content/scenes/privacy_scene.h"
#include "content/scenes/test_ground_scene.h"
#include "content/templates/missions/mission_templates.h"
#include "engine/audio/audio.h"
#include "engine/core/time.h"
#include "engine/platform/host.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/services.h"

namespace {

// Registering only stores the builders, so the scenes are known before the platform is up and a start
// scene can be checked before anything runs.
void register_scenes() {
  content::register_privacy_scene();
  content::register_logo_scene();
  content::register_main_game_scene();
  content::register_test_ground_scene();
}

// The usage line and exit code 2 for a command line that cannot be run.
int refuse(const std::string& why) {
  std::fprintf(stderr, "brakmoor: %s\n", why.c_str());
  std::fputs(eng::host::usage(), stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  eng::run_options opts;
  std::string error;
  if (!eng::host::parse_args(argc, argv, opts, error)) {
    if (error != "help") return refuse(error);
    std::fputs(eng::host::usage(), stderr);
    return 0;
  }
  register_scenes();
  if (!opts.start_scene.empty() && !eng::host::known_scene(opts.start_scene, error)) return refuse(error);
  if (const std::string bad = content::unknown_mission(opts.missions); !bad.empty())
    return refuse("--missions: no mission named \"" + bad + "\"");
  return eng::host::run(opts, [&] {
    eng::services::use_desktop();
    eng::time::set_target_frame_rate(60);
    // Opening the sound output can take a tenth of a second; done here, before the first picture, it does
    // not hold the splash's last frame while the main scene comes in.
    eng::audio::install();
    // The consent scene comes first; once accepted it passes straight on to the splash.
    eng::scene_manager::load_scene_now(opts.start_scene.empty() ? "privacy_screen" : opts.start_scene);
  });
}
