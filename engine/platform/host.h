#pragma once
// The desktop host: parses the command line, opens the window (or runs headless), and drives the frame.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

struct run_options {
  bool headless = false;
  int frames = -1;  // -1: until quit
  std::uint64_t seed = 0;
  bool seed_set = false;
  bool autoplay = false;
  std::string data_dir;
  std::string screenshot;
  std::string start_scene;
  std::string language;
  // --missions A,B: the scene's own mission list, by mission name (checked by the program, not here).
  std::vector<std::string> missions;
  int width = 1280;
  int height = 720;
  float fixed_frame_time = 1.0f / 60.0f;  // headless runs step by this
  bool uncapped = false;                  // --uncapped: no frame-rate cap and no vsync, for timing
  bool frame_log = false;                 // --frame-log: a line of frame costs every frame_log_every frames
  bool dev = false;                       // --dev: the game's developer tools (panel, keys, log overlay)
};

inline constexpr int frame_log_every = 600;
// --size bounds: what the renderer can draw and read back (one RGBA frame of max_pixels is 128 MiB).
inline constexpr int max_side = 8192;
inline constexpr long long max_pixels = 7680LL * 4320LL;

class host {
 public:
  // Returns false with a reason in error for an unknown flag or a refused value (out of range, trailing
  // characters, empty); error is "help" for --help.
  static bool parse_args(int argc, char** argv, run_options& out, std::string& error);
  static const run_options& options();
  // Runs the frame loop until quit, the frame count, or SIGINT/SIGTERM (which end the run as a closed window
  // does: the store is closed); returns the process exit code, 2 when the options cannot be met (no folder
  // for the screenshot, no data folder). start runs once the platform is up (load the first scene there).
  static int run(const run_options& opts, const std::function<void()>& start);
  // The SDL window (nullptr when headless), for the renderer.
  static void* window();
  static void* gl_context();
  static const char* usage();
  // Whether a scene of that name is registered; if not, error names it and lists the registered scenes.
  static bool known_scene(const std::string& name, std::string& error);
};

}  // namespace eng
