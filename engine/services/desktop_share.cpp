#include "engine/services/desktop_share.h"

#include <cctype>
#include <vector>

#include "engine/core/file.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/services/desktop_links.h"

namespace eng {

std::string desktop_share::folder() { return file::join(application::persistent_data_path(), folder_name); }

std::string desktop_share::safe_file_name(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  std::string_view base = slash == std::string_view::npos ? path : path.substr(slash + 1);
  std::string out;
  for (char ch : base) {
    const auto c = static_cast<unsigned char>(ch);
    if (std::isalnum(c) || c == '-' || c == '_' || (c == '.' && !out.empty()))
      out += ch;
    else if (!out.empty())
      out += '_';
  }
  if (out.size() > 80) out.erase(0, out.size() - 80);  // keep the end: the extension matters more
  while (!out.empty() && out.front() == '.') out.erase(0, 1);
  if (out.empty() || out == "_") out = "image";
  return out;
}

void desktop_share::share_image(const std::string& image_path, std::string_view subject,
                                std::string_view text) {
  last_copy_.clear();
  std::vector<unsigned char> bytes;
  if (image_path.empty() || !file::read_bytes(image_path, bytes)) {
    log::warning("share: cannot read the image '" + image_path + "'; nothing shared");
    return;
  }
  const std::string dir = folder();
  if (!file::make_dirs(dir)) {
    log::warning("share: cannot make the folder " + dir + "; nothing shared");
    return;
  }
  const std::string name = safe_file_name(image_path);
  const std::size_t dot = name.rfind('.');
  const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
  const std::string ext = dot == std::string::npos || dot == 0 ? "" : name.substr(dot);
  std::string dest = file::join(dir, name);
  for (int n = 2; file::exists(dest) && n < 100000; ++n)
    dest = file::join(dir, stem + "-" + std::to_string(n) + ext);
  if (!file::write_atomic(dest, bytes.data(), bytes.size())) {
    log::warning("share: cannot write " + dest + "; nothing shared");
    return;
  }
  last_copy_ = dest;
  log::info("share: '" + std::string(subject) + "' / '" + std::string(text) + "' saved as " + dest);
  services::links().open(desktop_links::file_url(dir));
}

}  // namespace eng
