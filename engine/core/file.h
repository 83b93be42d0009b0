#pragma once
// Whole-file reads and atomic writes (temporary file, then rename), so a crash never leaves half a file.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class file {
 public:
  static bool write_atomic(const std::string& path, const void* data, std::size_t size);
  static bool write_atomic(const std::string& path, std::string_view text) {
    return write_atomic(path, text.data(), text.size());
  }
  static bool read_all(const std::string& path, std::string& out);
  static bool read_bytes(const std::string& path, std::vector<unsigned char>& out);
  static bool exists(const std::string& path);
  static bool make_dirs(const std::string& path);
  static bool remove(const std::string& path);
  static bool rename(const std::string& from, const std::string& to);
  static std::string join(std::string_view dir, std::string_view name);
};

}  // namespace eng
