#pragma once
// The desktop host: parses the command line, opens the window (or runs headless), and drives the frame.
#include <cstdint>
#include <functional>
#include <string>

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
  int width = 1280;
  int height = 720;
  float fixed_frame_time = 1.0f / 60.0f;  // headless runs step by this
  bool uncapped = false;                  // --uncapped: no frame-rate cap and no vsync, for timing
  bool frame_log = false;                 // --frame-log: a line of frame costs every frame_log_every frames
};

inline constexpr int frame_log_every = 600;

class host {
 public:
  // Returns false (with a message on stderr) for an unknown or malformed flag.
  static bool parse_args(int argc, char** argv, run_options& out, std::string& error);
  static const run_options& options();
  // Runs the frame loop until quit or the frame count; returns the process exit code.
  // start runs once the platform is up (register scenes and load the first one there).
  static int run(const run_options& opts, const std::function<void()>& start);
  // The SDL window (nullptr when headless), for the renderer.
  static void* window();
  static void* gl_context();
  static const char* usage();
};

}  // namespace eng
