#pragma once
// What the game may ask of the application and the device.
#include <string>
#include <string_view>

namespace eng {

enum class runtime_platform {
  linux_player,
  windows_player,
  osx_player,
  windows_editor,
  osx_editor,
  android,
  ios
};

class application {
 public:
  static runtime_platform platform();
  static std::string version();
  // A language name such as "English" or "Russian" from the locale; "English" when unknown.
  static std::string system_language();
  static void set_system_language(std::string_view lang);  // tests, --lang
  // Opens an outside link through the platform (desktop: the default browser). Only http(s) and
  // mailto links are passed on; anything else is refused with a log line.
  static bool open_url(std::string_view url);
  static const std::string& last_opened_url();
  static void set_open_url_enabled(bool on);  // tests keep links from reaching a real browser
  static void quit();
  static bool quit_requested();
  static void clear_quit_request();
  // While set (a scene with its own exit dialog), the window's close button acts as the back key
  // instead of quitting at once.
  static void set_close_is_back(bool on);
  static bool close_is_back();
  static bool is_development_build();
  // The installed content, read-only.
  static std::string data_path();
  // Where the game writes: the settings store, photos, analytics, the local board.
  static std::string persistent_data_path();
  static void set_persistent_data_path(std::string_view dir);
  static bool is_headless();
  static void set_headless(bool on);
};

class screen {
 public:
  static int width();
  static int height();
  static bool full_screen();
  // Desktop: resizes the window; the game sees the new size from the next frame.
  static void set_resolution(int w, int h, bool full_screen);
  // Platform: the real size of the drawable area.
  static void set_size(int w, int h);
  // Platform: applies a pending set_resolution; returns true if one was pending.
  static bool take_resolution_request(int& w, int& h, bool& full);
};

class resources {
 public:
  // A text asset from the content folder ("lang/english" finds content/lang/english.txt), or a text
  // registered by code. Empty with a log warning when missing.
  static std::string load_text(std::string_view name);
  static bool has_text(std::string_view name);
  static void register_text(std::string_view name, std::string text);
  static void clear_registered();
};

class gc {
 public:
  // Memory is owned deterministically here; kept so callers can say where a collection would help.
  static void collect() {}
};

}  // namespace eng
