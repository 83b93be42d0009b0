#pragma once
// The share sheet on a desktop: the image is copied into the "shared" folder of the persistent folder under
// a name of its own (the source's file name, made safe, with "-2", "-3"... when taken), a log line tells
// where it went with the subject and the text, and the folder is opened through the link opener. Only the
// game's own photos are shared (is_photo).
#include <string>
#include <string_view>

#include "engine/services/services.h"

namespace eng {

class desktop_share : public share_service {
 public:
  static constexpr const char* folder_name = "shared";

  void share_image(const std::string& image_path, std::string_view subject, std::string_view text) override;

  // Where the last share went; empty when it failed.
  const std::string& last_copy() const { return last_copy_; }
  static std::string folder();
  // Whether path is one of the game's photos: a PNG file right in the persistent folder (links resolved).
  // Nothing else is shared, so no caller can hand an arbitrary readable file to the share folder.
  static bool is_photo(const std::string& path);
  // The file name part of path, reduced to letters, digits, '.', '-' and '_' (no leading dot, at most 80
  // bytes, "image" when nothing is left), so no given path can place the copy outside the folder.
  static std::string safe_file_name(std::string_view path);

 private:
  std::string last_copy_;
};

}  // namespace eng
