/*
 * Decides whether an outside address may be opened and hands it on: http and https to
 * application::open_url, file addresses to SDL. open() lowers the scheme first, so the prefix
 * tests after it need only lower case. A file address is then decoded by file_path_of(), and the
 * result must exist and pass is_own_path() before anything is launched.
 */
#include "engine/services/desktop_links.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/platform/application.h"

namespace eng {
namespace {

std::string lower_scheme(std::string_view url) {
  const std::size_t colon = url.find(':');
  std::string out(url);
  if (colon == std::string_view::npos) return out;
  for (std::size_t i = 0; i < colon; ++i)
    out[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(out[i])));
  return out;
}

bool starts_with(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Compares whole path components, so "/data/game2" is not inside "/data/game", though a plain text
// prefix would match. The root counts as inside itself. Both paths must be resolved beforehand,
// since ".." is compared here like any other name.
bool inside(const std::filesystem::path& p, const std::filesystem::path& root) {
  auto pi = p.begin();
  for (auto ri = root.begin(); ri != root.end(); ++ri, ++pi) {
    if (ri->empty()) break;  // a trailing separator on the root
    if (pi == p.end() || *pi != *ri) return false;
  }
  return true;
}

}  // namespace

std::string desktop_links::file_url(std::string_view path) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out = "file://";
  for (char ch : path) {
    // Unsigned, because a negative char is not a valid argument for isalnum and would give a wrong
    // index into hex. Each byte is encoded by itself: a space becomes %20, and a two-byte UTF-8
    // letter becomes two escapes.
    const auto c = static_cast<unsigned char>(ch);
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      out += ch;
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 0xF];
    }
  }
  return out;
}

bool desktop_links::file_path_of(std::string_view url, std::string& path) {
  const std::string u = lower_scheme(url);
  std::string_view rest(u);
  if (!starts_with(rest, "file://")) return false;
  rest.remove_prefix(7);
  // Removes nine of the ten characters matched, so the slash stays as the start of the path.
  if (starts_with(rest, "localhost/")) rest.remove_prefix(9);
  if (rest.empty() || rest.front() != '/') return false;  // another host, or not absolute
  path.clear();
  for (std::size_t i = 0; i < rest.size(); ++i) {
    const char c = rest[i];
    if (c == '%') {
      // Both digits must lie within the text, so an address ending in "%4" is malformed. "%41"
      // gives 4 * 16 + 1 = 65, the letter A.
      const int hi = i + 2 < rest.size() ? hex_digit(rest[i + 1]) : -1;
      const int lo = hi >= 0 ? hex_digit(rest[i + 2]) : -1;
      if (lo < 0) return false;
      const char d = static_cast<char>(hi * 16 + lo);
      // A zero byte would end the path early wherever it is used as a C string.
      if (d == '\0') return false;
      path += d;
      i += 2;
    } else if (c == '?' || c == '#') {
      // A query or fragment is not part of the path; a file name holding these characters has them
      // as %3F and %23.
      break;
    } else {
      path += c;
    }
  }
  return true;
}

bool desktop_links::is_own_path(const std::string& path) {
  std::error_code ec;
  const auto p = std::filesystem::weakly_canonical(path, ec);
  if (ec) return false;
  for (const std::string& root : {application::persistent_data_path(), application::data_path()}) {
    // inside() accepts every path for a root without components, so an empty root must not reach
    // it.
    if (root.empty()) continue;
    const auto r = std::filesystem::weakly_canonical(root, ec);
    if (!ec && inside(p, r)) return true;
  }
  return false;
}

bool desktop_links::open(std::string_view url) {
  // The cast keeps UTF-8 bytes from 0x80 up out of this test; as negative chars they would look
  // like control characters.
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) {
      log::warning("links: refused an address with spaces or control characters");
      return false;
    }
  const std::string u = lower_scheme(url);
  if (starts_with(u, "http://") || starts_with(u, "https://")) {
    if (!application::open_url(u)) return false;
    last_ = u;
    return true;
  }
  if (!starts_with(u, "file:")) {
    log::warning("links: refused '" + u.substr(0, u.find(':')) + "' address; only http, https and file open");
    return false;
  }
  std::string path;
  if (!file_path_of(u, path)) {
    log::warning("links: refused a malformed file address");
    return false;
  }
  std::error_code ec;
  if (!std::filesystem::exists(path, ec) || !is_own_path(path)) {
    log::warning("links: refused a file address outside the game's folders: " + path);
    return false;
  }
  last_ = u;
  // Checked after the refusals, so a headless run still turns down the same file addresses.
  if (application::is_headless()) {
    log::info("links: headless run, not opening " + path);
    return true;
  }
  if (SDL_OpenURL(u.c_str()) != 0) {
    log::warning(std::string("links: the platform could not open ") + path + ": " + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace eng
