/*
 * Shares a photo by copying its bytes into a folder of the game's own and then opening that
 * folder. share_image() checks the source with is_photo(), reads it, makes the folder, picks a
 * name and writes the copy, and stops with a warning at the first step that fails. last_copy_ is
 * cleared at the start and set only once the copy is written, so it does not keep the result of an
 * earlier share.
 */
#include "engine/services/desktop_share.h"

#include <cctype>
#include <filesystem>
#include <vector>

#include "engine/core/file.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/services/desktop_links.h"

namespace eng {

std::string desktop_share::folder() { return file::join(application::persistent_data_path(), folder_name); }

std::string desktop_share::safe_file_name(std::string_view path) {
  // Both kinds of slash end a folder part, so a path written with backslashes is cut down as well.
  const std::size_t slash = path.find_last_of("/\\");
  std::string_view base = slash == std::string_view::npos ? path : path.substr(slash + 1);
  std::string out;
  for (char ch : base) {
    const auto c = static_cast<unsigned char>(ch);
    // Characters that are not allowed become '_' inside the name but are dropped at its start: "my
    // photo.png" gives "my_photo.png", and " ..hid.png" gives "hid.png".
    if (std::isalnum(c) || c == '-' || c == '_' || (c == '.' && !out.empty()))
      out += ch;
    else if (!out.empty())
      out += '_';
  }
  // A name of 100 bytes loses its first 20. The cut can leave a dot in front, which is why leading
  // dots are removed after it.
  if (out.size() > 80) out.erase(0, out.size() - 80);  // keep the end: the extension matters more
  while (!out.empty() && out.front() == '.') out.erase(0, 1);
  if (out.empty() || out == "_") out = "image";
  return out;
}

bool desktop_share::is_photo(const std::string& path) {
  namespace fs = std::filesystem;
  if (path.empty()) return false;
  std::error_code ec;
  // Links resolved first: a link in the folder that points elsewhere is not a photo of ours.
  const fs::path real = fs::weakly_canonical(path, ec);
  if (ec) return false;
  const fs::path folder = fs::weakly_canonical(application::persistent_data_path(), ec);
  // The parent must be the folder itself, so a copy in the "shared" subfolder does not count as a
  // photo.
  if (ec || real.parent_path() != folder) return false;
  // Taken from the resolved path, so a link named like a PNG that leads to another type is
  // refused. ".PNG" passes once lowered.
  std::string ext = real.extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".png";
}

void desktop_share::share_image(const std::string& image_path, std::string_view subject,
                                std::string_view text) {
  last_copy_.clear();
  if (!is_photo(image_path)) {
    log::warning("share: refused '" + image_path + "': only the game's own photos (PNG files in " +
                 application::persistent_data_path() + ") are shared");
    return;
  }
  std::vector<unsigned char> bytes;
  const file::read_result r = file::read_bytes(image_path, bytes);
  if (!r) {
    log::warning("share: cannot read the image '" + image_path + "' (" + r.why + "); nothing shared");
    return;
  }
  const std::string dir = folder();
  if (!file::make_dirs(dir)) {
    log::warning("share: cannot make the folder " + dir + "; nothing shared");
    return;
  }
  const std::string name = safe_file_name(image_path);
  const std::size_t dot = name.rfind('.');
  // Split so that the number goes before the extension: when "photo.png" is taken, the next try is
  // "photo-2.png".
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
  // The result is not used: the copy is already made, and a folder that fails to open does not
  // undo the share.
  services::links().open(desktop_links::file_url(dir));
}

}  // namespace eng
