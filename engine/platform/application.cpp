/*
 * Keeps the process-wide state behind the static methods of application, screen and resources in
 * one app_state, which they all reach through as(). Most setters only record a value: host::run
 * polls the quit flag between frames, and its event pump collects a pending resolution, then
 * reports the real size through screen::set_size. Headless mode changes what open_url and
 * set_resolution do, so it has to be set before they are called. Texts come from memory first and
 * then from the content folder.
 */
#include "engine/platform/application.h"

#include <SDL.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <vector>

#include "engine/core/file.h"
#include "engine/core/log.h"

namespace eng {
namespace {

struct app_state {
  std::string language;
  bool language_set = false;
  std::string last_url;
  bool urls_enabled = true;
  bool quit = false;
  bool close_is_back = false;
  std::string persistent;
  bool headless = false;
  int width = 1280, height = 720;
  bool full = false;
  // While this is set, the three req_ fields hold a request nobody has taken yet; otherwise they
  // are stale.
  bool res_pending = false;
  int req_w = 0, req_h = 0;
  bool req_full = false;
  // std::less<> lets find and count take a string_view without building a std::string.
  std::map<std::string, std::string, std::less<>> texts;
};

// Built on the first call, so it is ready even for code that runs during static initialization.
// Nothing locks the fields afterwards.
app_state& as() {
  static app_state s;
  return s;
}

// Takes a whole locale string, since only its first two letters count: "ru_RU.UTF-8" is cut to
// "ru" and gives "Russian".
std::string language_from_code(std::string_view code) {
  static const std::pair<const char*, const char*> table[] = {
      {"en", "English"},  {"ru", "Russian"},    {"de", "German"},    {"fr", "French"}, {"es", "Spanish"},
      {"it", "Italian"},  {"pt", "Portuguese"}, {"uk", "Ukrainian"}, {"pl", "Polish"}, {"tr", "Turkish"},
      {"ja", "Japanese"}, {"zh", "Chinese"},    {"ko", "Korean"},    {"nl", "Dutch"},  {"sv", "Swedish"},
      {"cs", "Czech"},    {"be", "Belarusian"}, {"kk", "Kazakh"},    {"ar", "Arabic"}, {"id", "Indonesian"},
  };
  std::string lc(code.substr(0, 2));
  // std::tolower is undefined for negative values, which a plain char can hold, hence the cast to
  // unsigned char.
  for (auto& c : lc) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (auto& [k, v] : table)
    if (lc == k) return v;
  return "English";
}

}  // namespace

runtime_platform application::platform() { return runtime_platform::linux_player; }

std::string application::version() { return BRAK_VERSION; }

std::string application::system_language() {
  auto& s = as();
  if (s.language_set) return s.language;
  const char* env = std::getenv("LC_ALL");
  if (!env || !*env) env = std::getenv("LC_MESSAGES");
  if (!env || !*env) env = std::getenv("LANG");
  std::string code;
  // "C" and "POSIX" name no language, so code stays empty and SDL is asked instead.
  if (env && *env && std::string_view(env) != "C" && std::string_view(env) != "POSIX") code = env;
  if (code.empty()) {
    if (SDL_Locale* loc = SDL_GetPreferredLocales()) {
      // The language string belongs to the block freed below, so it is copied first.
      if (loc[0].language) code = loc[0].language;
      SDL_free(loc);
    }
  }
  return code.empty() ? "English" : language_from_code(code);
}

// Stored as given, without the code table, so pass "Russian" and not "ru". An empty lang removes
// the override and the locale decides again.
void application::set_system_language(std::string_view lang) {
  as().language = std::string(lang);
  as().language_set = !lang.empty();
}

// True means the link was accepted, not that a browser opened: disabled and headless runs return
// it too.
bool application::open_url(std::string_view url) {
  auto& s = as();
  std::string u(url);
  bool allowed = u.rfind("https://", 0) == 0 || u.rfind("http://", 0) == 0 || u.rfind("mailto:", 0) == 0;
  if (!allowed) {
    log::warning("open_url: refused a link that is not http(s) or mailto");
    return false;
  }
  // Recorded before the checks below, so a held-back link can still be read through
  // last_opened_url; a refused one leaves the earlier value.
  s.last_url = u;
  if (!s.urls_enabled) return true;
  if (s.headless) {
    // Nobody is at a headless run to see a browser open; file links are held back the same way.
    log::info("open_url: headless run, not opening " + u);
    return true;
  }
  if (SDL_OpenURL(u.c_str()) != 0) {
    log::warning(std::string("open_url: the platform could not open the link: ") + SDL_GetError());
    return false;
  }
  return true;
}

const std::string& application::last_opened_url() { return as().last_url; }
void application::set_open_url_enabled(bool on) { as().urls_enabled = on; }

// Only raises a flag, so the current frame finishes, and clear_quit_request can withdraw it before
// the loop looks.
void application::quit() { as().quit = true; }
bool application::quit_requested() { return as().quit; }
void application::set_close_is_back(bool on) { as().close_is_back = on; }
bool application::close_is_back() { return as().close_is_back; }
void application::clear_quit_request() { as().quit = false; }

bool application::is_development_build() {
#ifdef BRAK_DEVELOPMENT
  return true;
#else
  return false;
#endif
}

std::string application::data_path() {
  if (const char* env = std::getenv("BRAK_CONTENT_DIR")) return env;
  return BRAK_CONTENT_DIR;
}

namespace {

// Where saves go without --data: the XDG data folder, else the home folder's, else the home folder the
// system knows for this user. Never a fixed shared folder (such as one under /tmp), which another user
// could have made first and could read or replace. Empty when none is known.
std::string default_persistent_path() {
  // The XDG rules ignore a relative path.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/brakmoor";
  const char* home = std::getenv("HOME");
  std::string h = home && home[0] == '/' ? home : "";
  if (h.empty()) {
    // sysconf gives -1 when the system states no limit; the buffer is then 16384 bytes.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buf(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd pw{};
    passwd* found = nullptr;
    // getpwuid_r also returns 0 when the user has no entry, leaving found null, so both are
    // checked. pw_dir points into buf and must be copied before this block ends.
    if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/')
      h = found->pw_dir;
  }
  if (h.empty()) return {};
  return h + "/.local/share/brakmoor";
}

}  // namespace

// The default is looked up once and kept; a failed lookup keeps nothing, so the next call tries
// again.
std::string application::persistent_data_path() {
  auto& s = as();
  if (s.persistent.empty()) {
    s.persistent = default_persistent_path();
    if (s.persistent.empty()) {
      log::error(
          "application: no folder for the saves: neither XDG_DATA_HOME nor HOME is set and no home "
          "folder is known for this user; pass --data DIR");
      return {};
    }
  }
  file::make_dirs(s.persistent);
  return s.persistent;
}

void application::set_persistent_data_path(std::string_view dir) { as().persistent = std::string(dir); }

bool application::is_headless() { return as().headless; }
void application::set_headless(bool on) { as().headless = on; }

int screen::width() { return as().width; }
int screen::height() { return as().height; }
bool screen::full_screen() { return as().full; }

// With a window, the request waits for take_resolution_request, and a later call replaces it:
// 800x600 then 1024x768 within one frame yields only 1024x768.
void screen::set_resolution(int w, int h, bool full) {
  auto& s = as();
  if (w <= 0 || h <= 0) {
    log::warning("screen: ignored a resolution of " + std::to_string(w) + "x" + std::to_string(h));
    return;
  }
  s.res_pending = true;
  s.req_w = w;
  s.req_h = h;
  s.req_full = full;
  // No window exists to answer the request, so it takes effect here and is no longer pending.
  if (s.headless) {
    s.width = w;
    s.height = h;
    s.full = full;
    s.res_pending = false;
  }
}

void screen::set_size(int w, int h) {
  as().width = w;
  as().height = h;
}

// Hands each request out once and leaves the arguments untouched when there is none. Only the
// full-screen flag is committed here; the size follows through set_size, as the window may get a
// different one.
bool screen::take_resolution_request(int& w, int& h, bool& full) {
  auto& s = as();
  if (!s.res_pending) return false;
  s.res_pending = false;
  w = s.req_w;
  h = s.req_h;
  full = s.req_full;
  s.full = full;
  return true;
}

namespace {

// Names are content-relative: refuse anything that could leave the content folder.
bool safe_text_name(const std::string& n) {
  // The ".." test matches anywhere, so "a..b" is refused as well as "../a".
  if (n.empty() || n.front() == '/' || n.find("..") != std::string::npos) {
    log::warning("resources: refused text name '" + n + "'");
    return false;
  }
  return true;
}

}  // namespace

std::string resources::load_text(std::string_view name) {
  auto& s = as();
  // Registered texts are looked up before the name check, so their names need not be valid paths.
  if (auto it = s.texts.find(name); it != s.texts.end()) return it->second;
  std::string n(name);
  if (!safe_text_name(n)) return {};
  std::string base = file::join(application::data_path(), n);
  std::string out;
  file::read_result r = file::read_all(base, out);
  // Only a missing file leads to the ".txt" attempt; any other failure is reported for the exact
  // name.
  if (r.missing()) r = file::read_all(base + ".txt", out);
  if (r) return out;
  if (r.missing())
    log::warning("resources: no text named '" + n + "'");
  else
    log::warning("resources: cannot read the text '" + n + "' (" + r.why + ")");
  return {};
}

// Follows the lookup order of load_text without reading the file, and a text that is simply absent
// is not logged.
bool resources::has_text(std::string_view name) {
  auto& s = as();
  if (s.texts.count(name)) return true;
  std::string n(name);
  if (!safe_text_name(n)) return false;
  std::string base = file::join(application::data_path(), n);
  return file::is_regular(base) || file::is_regular(base + ".txt");
}

// Replaces an earlier text of the same name, and hides a content file so named until
// clear_registered.
void resources::register_text(std::string_view name, std::string text) {
  as().texts[std::string(name)] = std::move(text);
}

void resources::clear_registered() { as().texts.clear(); }

}  // namespace eng
