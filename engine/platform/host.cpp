#include "engine/platform/host.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/runtime.h"
#include "engine/scene/scene.h"
#include "engine/settings/settings.h"

namespace eng {
namespace {

run_options g_opts;
SDL_Window* g_window = nullptr;
SDL_GLContext g_gl = nullptr;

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

bool parse_int(const char* s, long long& out) {
  if (!s || !*s) return false;
  char* end = nullptr;
  out = std::strtoll(s, &end, 10);
  return end && *end == '\0';
}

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
        application::quit();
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
         "                [--uncapped] [--frame-log]\n";
}

bool host::parse_args(int argc, char** argv, run_options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto need = [&](const char* what) -> const char* {
      if (i + 1 >= argc) {
        error = a + " needs " + what;
        return nullptr;
      }
      return argv[++i];
    };
    long long n = 0;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--uncapped") {
      o.uncapped = true;
    } else if (a == "--frame-log") {
      o.frame_log = true;
    } else if (a == "--frames") {
      const char* v = need("a frame count");
      // A count past int would wrap to a negative one, which means "run for ever".
      if (!v || !parse_int(v, n) || n < 0 || n > INT_MAX)
        return error.empty() ? (error = "bad --frames value", false) : false;
      o.frames = static_cast<int>(n);
    } else if (a == "--seed") {
      const char* v = need("a number");
      if (!v || !parse_int(v, n)) return error.empty() ? (error = "bad --seed value", false) : false;
      o.seed = static_cast<std::uint64_t>(n);
      o.seed_set = true;
    } else if (a == "--data") {
      const char* v = need("a folder");
      if (!v) return false;
      o.data_dir = v;
    } else if (a == "--screenshot") {
      const char* v = need("a file name");
      if (!v) return false;
      o.screenshot = v;
    } else if (a == "--scene") {
      const char* v = need("a scene name");
      if (!v) return false;
      o.start_scene = v;
    } else if (a == "--lang") {
      const char* v = need("a language name");
      if (!v) return false;
      o.language = v;
    } else if (a == "--size") {
      const char* v = need("WxH");
      if (!v) return false;
      int w = 0, h = 0;
      if (std::sscanf(v, "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0)
        return (error = "bad --size value", false);
      o.width = w;
      o.height = h;
    } else if (a == "--help" || a == "-h") {
      error = "help";
      return false;
    } else {
      error = "unknown flag " + a;
      return false;
    }
  }
  return true;
}

const run_options& host::options() { return g_opts; }
void* host::window() { return g_window; }
void* host::gl_context() { return g_gl; }

int host::run(const run_options& opts, const std::function<void()>& start) {
  g_opts = opts;
  application::set_headless(opts.headless);
  if (!opts.data_dir.empty()) application::set_persistent_data_path(opts.data_dir);
  if (!opts.language.empty()) application::set_system_language(opts.language);
  random::seed(opts.seed_set ? opts.seed : static_cast<std::uint64_t>(SDL_GetPerformanceCounter()));

  if (!opts.headless) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
      log::error(std::string("host: no video (") + SDL_GetError() + "); running headless");
      g_opts.headless = true;
      application::set_headless(true);
    }
  } else {
    SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER);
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

  settings::open_file(application::persistent_data_path() + "/settings.db");
  start();

  Uint64 freq = SDL_GetPerformanceFrequency();
  Uint64 last = SDL_GetPerformanceCounter();
  int frame = 0;
  frame_costs costs;
  while (!application::quit_requested() && (opts.frames < 0 || frame < opts.frames)) {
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
  if (g_gl) SDL_GL_DeleteContext(g_gl);
  if (g_window) SDL_DestroyWindow(g_window);
  g_gl = nullptr;
  g_window = nullptr;
  SDL_Quit();
  return code;
}

}  // namespace eng
