#pragma once
// Outside links on a desktop. http and https addresses go to the default browser (application::open_url);
// file addresses are opened only when they name something that exists inside the game's own folders (the
// persistent folder or the installed content), and never in a headless run; anything else is refused with
// a log line. The game keeps its addresses in settings, so they can change without a new build.
#include <string>
#include <string_view>

#include "engine/services/services.h"

namespace eng {

class desktop_links : public link_service {
 public:
  bool open(std::string_view url) override;

  // The last address accepted (opened, or in a headless run only noted).
  const std::string& last_opened() const { return last_; }

  // file:// address of an absolute path, percent-encoded.
  static std::string file_url(std::string_view path);
  // The path of a file:// address (percent-decoded), or false for anything else or a malformed one.
  static bool file_path_of(std::string_view url, std::string& path);
  // Whether path is inside one of the game's own folders, after resolving "..", "." and links.
  static bool is_own_path(const std::string& path);

 private:
  std::string last_;
};

}  // namespace eng
