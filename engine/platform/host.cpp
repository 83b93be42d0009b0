#include "engine/platform/host.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/settings/settings.h"

namespace eng {
namespace {

run_options g_opts;
SDL_Window* g_window = nullptr;
SDL_GLContext g_gl = nullptr;
Uint32 g_last_close = 0;
SDL_Sensor* g_accel = nullptr;  // the device's first accelerometer; none on a desktop

// The first accelerometer, when the device has one.
void open_accelerometer() {
  if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;
  for (int i = 0; i < SDL_NumSensors(); ++i)
    if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
      g_accel = SDL_SensorOpen(i);
      if (g_accel) return;
    }
}

// The last SIGINT or SIGTERM, for the frame loop to end the run on; 0 while none came.
volatile std::sig_atomic_t g_quit_signal = 0;
extern "C" void on_quit_signal(int sig) { g_quit_signal = sig; }

// Installed for one run, so a headless run (which reads no window events) ends on SIGINT and SIGTERM as a
// windowed one does, closing the store; the previous handlers come back at the end of the run.
class quit_signals {
 public:
  quit_signals() {
    g_quit_signal = 0;
    struct sigaction sa {};
    sa.sa_handler = on_quit_signal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, &old_int_);
    sigaction(SIGTERM, &sa, &old_term_);
  }
  ~quit_signals() {
    sigaction(SIGINT, &old_int_, nullptr);
    sigaction(SIGTERM, &old_term_, nullptr);
  }
  quit_signals(const quit_signals&) = delete;
  quit_signals& operator=(const quit_signals&) = delete;

 private:
  struct sigaction old_int_ {};
  struct sigaction old_term_ {};
};

// The host's own checks of what the options ask, before anything is started: a reason, or empty.
std::string unmet_option(const run_options& opts) {
  if (!opts.screenshot.empty()) {
    // The screenshot is written at the end of the run: a folder that is not there would cost the whole
    // run, and making folders the player did not ask for is not ours to do.
    const std::filesystem::path parent = std::filesystem::path(opts.screenshot).parent_path();
    std::error_code ec;
    if (!parent.empty() && !std::filesystem::is_directory(parent, ec))
      return "the folder of the screenshot " + opts.screenshot + " does not exist";
    if (std::filesystem::is_directory(opts.screenshot, ec))
      return "the screenshot " + opts.screenshot + " names a folder, not a file";
  }
  if (application::persistent_data_path().empty())
    return "no folder for the saves (neither XDG_DATA_HOME nor HOME is set, and no home folder is known); "
           "pass --data DIR";
  return {};
}

double process_cpu_seconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The --frame-log line: the frames' own work (the cap's sleep left out), the process's CPU time over them
// (worker and driver threads included), and what the systems did in the last one.
class frame_costs {
 public:
  void add(double work_seconds) {
    if (frames_ == 0) cpu_start_ = process_cpu_seconds();
    work_ += work_seconds;
    longest_ = std::max(longest_, work_seconds);
    if (++frames_ < frame_log_every) return;
    const double cpu = process_cpu_seconds() - cpu_start_;
    char line[160];
    std::snprintf(line, sizeof line, "frames: %.2f ms a frame (longest %.2f), CPU %.2f ms a frame",
                  1e3 * work_ / frames_, 1e3 * longest_, 1e3 * cpu / frames_);
    log::info(line + runtime::describe_last_frame() + ", " + std::to_string(scene::object_count()) +
              " objects");
    frames_ = 0;
    work_ = longest_ = 0;
  }

 private:
  int frames_ = 0;
  double work_ = 0, longest_ = 0, cpu_start_ = 0;
};

key_code map_key(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<key_code>(static_cast<int>(key_code::a) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9)
    return static_cast<key_code>(static_cast<int>(key_code::alpha0) + (k - SDLK_0));
  switch (k) {
    case SDLK_UP:
      return key_code::up_arrow;
    case SDLK_DOWN:
      return key_code::down_arrow;
    case SDLK_LEFT:
      return key_code::left_arrow;
    case SDLK_RIGHT:
      return key_code::right_arrow;
    case SDLK_SPACE:
      return key_code::space;
    case SDLK_TAB:
      return key_code::tab;
    case SDLK_BACKSPACE:
      return key_code::backspace;
    case SDLK_ESCAPE:
      return key_code::escape;
    case SDLK_RETURN:
      return key_code::enter;
    case SDLK_LALT:
      return key_code::left_alt;
    case SDLK_LCTRL:
      return key_code::left_control;
    case SDLK_LSHIFT:
      return key_code::left_shift;
    case SDLK_CAPSLOCK:
      return key_code::caps_lock;
    case SDLK_AC_BACK:
      return key_code::back;
    default:
      return key_code::none;
  }
}

// SDL's y grows downward; the game's screen space has its origin bottom-left.
vec2 to_screen(int x, int y) { return {static_cast<float>(x), static_cast<float>(screen::height() - y)}; }

void pump_events() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        // A second close within 3 s quits even where the back key does nothing (the language screen).
        if (application::close_is_back() && SDL_GetTicks() - g_last_close > 3000) {
          g_last_close = SDL_GetTicks();
          input::push({input_event::kind::key_down, key_code::back, 0, {}});
          input::push({input_event::kind::key_up, key_code::back, 0, {}});
        } else {
          application::quit();
        }
        break;
      case SDL_KEYDOWN:
        if (!e.key.repeat) input::push({input_event::kind::key_down, map_key(e.key.keysym.sym), 0, {}});
        break;
      case SDL_KEYUP:
        input::push({input_event::kind::key_up, map_key(e.key.keysym.sym), 0, {}});
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as finger events
        int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
        auto kind =
            e.type == SDL_MOUSEBUTTONDOWN ? input_event::kind::mouse_down : input_event::kind::mouse_up;
        input::push({kind, key_code::none, b, to_screen(e.button.x, e.button.y)});
        break;
      }
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
          input::push({input_event::kind::mouse_move, key_code::none, 0, to_screen(e.motion.x, e.motion.y)});
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        auto kind = e.type == SDL_FINGERDOWN ? input_event::kind::touch_down
                    : e.type == SDL_FINGERUP ? input_event::kind::touch_up
                                             : input_event::kind::touch_move;
        vec2 p{e.tfinger.x * static_cast<float>(screen::width()),
               (1.0f - e.tfinger.y) * static_cast<float>(screen::height())};
        input::push({kind, key_code::none, static_cast<int>(e.tfinger.fingerId), p});
        break;
      }
      case SDL_SENSORUPDATE:
        // SDL reads m/s² with gravity pointing away from the earth; the game reads the device's
        // acceleration in g with gravity toward it (lying face up: (0, 0, -1)).
        if (g_accel && e.sensor.which == SDL_SensorGetInstanceID(g_accel))
          input::set_acceleration(vec3(e.sensor.data[0], e.sensor.data[1], e.sensor.data[2]) *
                                  (-1.0f / SDL_STANDARD_GRAVITY));
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) scene::broadcast_focus(true);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) scene::broadcast_focus(false);
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          int w = 0, h = 0;
          SDL_GL_GetDrawableSize(g_window, &w, &h);
          screen::set_size(w, h);
        }
        break;
      default:
        break;
    }
  }
  int w, h;
  bool full;
  if (g_window && screen::take_resolution_request(w, h, full)) {
    SDL_SetWindowFullscreen(g_window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!full) SDL_SetWindowSize(g_window, w, h);
    SDL_GL_GetDrawableSize(g_window, &w, &h);
    screen::set_size(w, h);
  }
}

void clear_window() {
  // Without a renderer the window is only cleared; reach glClear through SDL so the core needs no GL.
  using clear_color_fn = void (*)(float, float, float, float);
  using clear_fn = void (*)(unsigned);
  static auto cc = reinterpret_cast<clear_color_fn>(SDL_GL_GetProcAddress("glClearColor"));
  static auto cl = reinterpret_cast<clear_fn>(SDL_GL_GetProcAddress("glClear"));
  if (cc && cl) {
    cc(0.35f, 0.62f, 0.86f, 1.0f);
    cl(0x00004000 | 0x00000100);
  }
  SDL_GL_SwapWindow(g_window);
}

}  // namespace

const char* host::usage() {
  return "usage: brakmoor [--headless] [--frames N] [--seed N] [--autoplay] [--data DIR]\n"
         "                [--screenshot FILE] [--size WxH] [--scene NAME] [--lang LANGUAGE]\n"
         "                [--uncapped] [--frame-log] [--missions A,B,...] [--dev]\n";
}

namespace {

// ---- command line ----

// Digits only, at most hi: no sign, no spaces, nothing after the number.
bool parse_number(const char* s, unsigned long long hi, unsigned long long& out) {
  if (!s || *s < '0' || *s > '9') return false;
  errno = 0;
  char* end = nullptr;
  const unsigned long long v = std::strtoull(s, &end, 10);
  if (errno == ERANGE || !end || *end != '\0' || v > hi) return false;
  out = v;
  return true;
}

bool parse_int_in(const char* s, long long lo, long long hi, long long& out) {
  unsigned long long v = 0;
  if (!parse_number(s, static_cast<unsigned long long>(hi), v) || static_cast<long long>(v) < lo)
    return false;
  out = static_cast<long long>(v);
  return true;
}

// "WxH" with both sides within what the renderer can draw and read back.
bool parse_size(const char* s, int& w, int& h) {
  if (!s) return false;
  const char* x = std::strchr(s, 'x');
  if (!x) return false;
  const std::string ws(s, x);
  long long a = 0, b = 0;
  if (!parse_int_in(ws.c_str(), 1, max_side, a) || !parse_int_in(x + 1, 1, max_side, b)) return false;
  if (a * b > max_pixels) return false;
  w = static_cast<int>(a);
  h = static_cast<int>(b);
  return true;
}

// One row per flag: its name, what its value is (nullptr for a switch), and how it is taken. A flag is added
// by adding a row; an apply that refuses its value leaves a reason in error.
struct flag {
  const char* name;
  const char* value;
  bool (*apply)(run_options& o, const char* v, std::string& error);
};

bool not_empty(const char* v, const char* flag_name, std::string& error) {
  if (*v) return true;
  error = std::string(flag_name) + " needs a value that is not empty";
  return false;
}

const flag flags[] = {
    {"--headless", nullptr, [](run_options& o, const char*, std::string&) { return o.headless = true; }},
    {"--autoplay", nullptr, [](run_options& o, const char*, std::string&) { return o.autoplay = true; }},
    {"--uncapped", nullptr, [](run_options& o, const char*, std::string&) { return o.uncapped = true; }},
    {"--frame-log", nullptr, [](run_options& o, const char*, std::string&) { return o.frame_log = true; }},
    {"--dev", nullptr, [](run_options& o, const char*, std::string&) { return o.dev = true; }},
    {"--frames", "a frame count",
     [](run_options& o, const char* v, std::string& error) {
       // A count past int would wrap to a negative one, which means "run for ever".
       long long n = 0;
       if (!parse_int_in(v, 0, INT_MAX, n)) return (error = "bad --frames value (0 to 2147483647)", false);
       o.frames = static_cast<int>(n);
       return true;
     }},
    {"--seed", "a number",
     [](run_options& o, const char* v, std::string& error) {
       unsigned long long n = 0;
       if (!parse_number(v, ~0ull, n)) return (error = "bad --seed value (0 to 18446744073709551615)", false);
       o.seed = n;
       o.seed_set = true;
       return true;
     }},
    {"--data", "a folder",
     [](run_options& o, const char* v, std::string& error) {
       if (!not_empty(v, "--data", error)) return false;
       o.data_dir = v;
       return true;
     }},
    {"--screenshot", "a file name",
     [](run_options& o, const char* v, std::string& error) {
       if (!not_empty(v, "--screenshot", error)) return false;
       o.screenshot = v;
       return true;
     }},
    {"--scene", "a scene name",
     [](run_options& o, const char* v, std::string& error) {
       if (!not_empty(v, "--scene", error)) return false;
       o.start_scene = v;
       return true;
     }},
    {"--lang", "a language name",
     [](run_options& o, const char* v, std::string& error) {
       if (!not_empty(v, "--lang", error)) return false;
       o.language = v;
       return true;
     }},
    {"--missions", "a comma list of missions",
     [](run_options& o, const char* v, std::string& error) {
       o.missions.clear();
       const std::string list = v;
       for (std::size_t at = 0; at <= list.size();) {
         std::size_t end = list.find(',', at);
         if (end == std::string::npos) end = list.size();
         if (end > at) o.missions.push_back(list.substr(at, end - at));
         at = end + 1;
       }
       if (o.missions.empty())
         return (error = "bad --missions value (mission names separated by commas)", false);
       return true;
     }},
    {"--size", "WxH",
     [](run_options& o, const char* v, std::string& error) {
       if (!parse_size(v, o.width, o.height))
         return (error = "bad --size value (WxH, each side 1 to " + std::to_string(max_side) + ", at most " +
                         std::to_string(max_pixels) + " pixels)",
                 false);
       return true;
     }},
};

}  // namespace

bool host::parse_args(int argc, char** argv, run_options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      error = "help";
      return false;
    }
    const flag* f = nullptr;
    for (const flag& candidate : flags)
      if (a == candidate.name) f = &candidate;
    if (!f) {
      error = "unknown flag " + a;
      return false;
    }
    const char* v = nullptr;
    if (f->value) {
      if (i + 1 >= argc) {
        error = a + " needs " + f->value;
        return false;
      }
      v = argv[++i];
    }
    if (!f->apply(o, v, error)) return false;
  }
  return true;
}

bool host::known_scene(const std::string& name, std::string& error) {
  if (scene_manager::has_scene(name)) return true;
  std::string names;
  for (const std::string& n : scene_manager::scene_names()) names += (names.empty() ? "" : ", ") + n;
  error = "unknown scene '" + name + "'; the scenes are: " + (names.empty() ? "none" : names);
  return false;
}

const run_options& host::options() { return g_opts; }
void* host::window() { return g_window; }
void* host::gl_context() { return g_gl; }

int host::run(const run_options& opts, const std::function<void()>& start) {
  g_opts = opts;
  application::set_headless(opts.headless);
  if (!opts.data_dir.empty()) application::set_persistent_data_path(opts.data_dir);
  // What the game reads as the device's language, wherever it asks for it.
  if (!opts.language.empty()) application::set_system_language(opts.language);
  if (const std::string why = unmet_option(opts); !why.empty()) {
    log::error("host: " + why + "; nothing was run");
    return 2;
  }
  // Before SDL starts, which then leaves the two signals to us (it takes only those left at their default).
  quit_signals signals;
  random::seed(opts.seed_set ? opts.seed : static_cast<std::uint64_t>(SDL_GetPerformanceCounter()));

  if (!opts.headless) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
      log::error(std::string("host: no display (") + SDL_GetError() + "); running headless");
      g_opts.headless = true;
      application::set_headless(true);
    }
  } else {
    SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER);
  }
  if (!g_opts.headless) {
    // A driver that shows nothing, picked because no display was found, must not pass for a window.
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string d = driver ? driver : "";
    if (d == "offscreen" || d == "dummy") {
      const char* asked = std::getenv("SDL_VIDEODRIVER");
      const std::string text = "host: no display; drawing with the '" + d +
                               "' video driver, nothing is shown (--headless runs without drawing)";
      if (asked && d == asked)
        log::info(text);
      else
        log::warning(text);
    }
  }
  if (!g_opts.headless) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    g_window =
        SDL_CreateWindow("Brakmoor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, opts.width, opts.height,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (g_window) g_gl = SDL_GL_CreateContext(g_window);
    if (!g_window || !g_gl) {
      log::error(std::string("host: cannot open a GL ES 3 window (") + SDL_GetError() +
                 "); running headless");
      if (g_window) SDL_DestroyWindow(g_window);
      g_window = nullptr;
      g_opts.headless = true;
      application::set_headless(true);
    } else {
      SDL_GL_SetSwapInterval(opts.uncapped ? 0 : 1);
      int w = 0, h = 0;
      SDL_GL_GetDrawableSize(g_window, &w, &h);
      screen::set_size(w, h);
    }
  }
  if (g_opts.headless) screen::set_size(opts.width, opts.height);
  if (!g_opts.headless) open_accelerometer();

  settings::open_file(application::persistent_data_path() + "/settings.db");
  start();

  Uint64 freq = SDL_GetPerformanceFrequency();
  Uint64 last = SDL_GetPerformanceCounter();
  int frame = 0;
  frame_costs costs;
  bool signal_seen = false;
  for (;;) {
    if (g_quit_signal && !signal_seen) {
      signal_seen = true;
      log::info(std::string("host: ") + (g_quit_signal == SIGINT ? "SIGINT" : "SIGTERM") +
                " received; ending the run");
      application::quit();
    }
    if (application::quit_requested() || (opts.frames >= 0 && frame >= opts.frames)) break;
    float dt = opts.fixed_frame_time;
    if (!g_opts.headless) {
      pump_events();
      Uint64 now = SDL_GetPerformanceCounter();
      dt = static_cast<float>(static_cast<double>(now - last) / static_cast<double>(freq));
      last = now;
    }
    const Uint64 work_start = SDL_GetPerformanceCounter();
    runtime::step(dt);
    if (!g_opts.headless && !runtime::has_drawing_system()) clear_window();
    if (opts.frame_log)
      costs.add(static_cast<double>(SDL_GetPerformanceCounter() - work_start) / static_cast<double>(freq));
    if (!g_opts.headless && !opts.uncapped) {
      int fps = time::target_frame_rate();
      if (fps > 0) {
        double budget = 1.0 / fps;
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - last) / static_cast<double>(freq);
        if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
      }
    }
    ++frame;
  }
  int code = 0;
  if (!opts.screenshot.empty() && !runtime::save_screenshot(opts.screenshot)) {
    log::error("host: no renderer could write the screenshot " + opts.screenshot);
    code = 1;
  }
  runtime::reset();
  settings::close();
  if (g_accel) SDL_SensorClose(g_accel);
  g_accel = nullptr;
  if (g_gl) SDL_GL_DeleteContext(g_gl);
  if (g_window) SDL_DestroyWindow(g_window);
  g_gl = nullptr;
  g_window = nullptr;
  SDL_Quit();
  return code;
}

}  // namespace eng
