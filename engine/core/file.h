#pragma once
// Whole-file reads and atomic writes (temporary file, then rename), so a crash never leaves half a file.
//
// Reads take regular files only, up to a size limit: a folder, a FIFO or a device where a file should be
// (or a file far larger than anything the game writes) is refused with a reason, never waited on or read
// without end. A missing file is told apart from one that could not be read, so a caller never mistakes
// "cannot read" for "nothing stored yet".
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class file {
 public:
  // Larger than any font, image or table the game reads.
  static constexpr std::size_t default_read_limit = std::size_t{64} << 20;

  struct read_result {
    enum class status { ok, missing, failed };
    status st = status::failed;
    std::string why;  // empty when ok; "does not exist", "is a directory", ... otherwise
    explicit operator bool() const { return st == status::ok; }
    bool missing() const { return st == status::missing; }
  };

  static bool write_atomic(const std::string& path, const void* data, std::size_t size);
  static bool write_atomic(const std::string& path, std::string_view text) {
    return write_atomic(path, text.data(), text.size());
  }
  static read_result read_all(const std::string& path, std::string& out,
                              std::size_t limit = default_read_limit);
  static read_result read_bytes(const std::string& path, std::vector<unsigned char>& out,
                                std::size_t limit = default_read_limit);
  static bool exists(const std::string& path);
  static bool is_regular(const std::string& path);
  static bool make_dirs(const std::string& path);
  static bool remove(const std::string& path);
  static bool rename(const std::string& from, const std::string& to);
  // Copies from to to (atomically, as write_atomic); false if from cannot be read or to not written.
  static bool copy(const std::string& from, const std::string& to);
  static std::string join(std::string_view dir, std::string_view name);
};

}  // namespace eng
