/*
 * Reads whole files into memory and replaces files on disk in one step. Both readers share one
 * template that opens, checks and reads through a single descriptor. Copying is a read followed by
 * the atomic write, so it is bound by the default read limit. The small filesystem wrappers use
 * the error_code overloads, so a file system error comes back as false rather than as an
 * exception.
 */
#include "engine/core/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include <cstdio>
#include <filesystem>

#include "engine/core/log.h"

namespace eng {

bool file::write_atomic(const std::string& path, const void* data, std::size_t size) {
  std::filesystem::path p(path);
  std::error_code ec;
  // An error here is not checked: if the folder is still missing, the fopen below fails and
  // reports it.
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  // The temporary file sits beside the target because a rename replaces atomically only within one
  // file system. The process id keeps two processes from sharing one temporary file.
  std::string tmp = path + ".tmp" + std::to_string(::getpid());
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) {
    log::error("file: cannot write " + tmp);
    return false;
  }
  // Size 0 skips fwrite, so data may be null for an empty file. In the steps below `&& ok` comes
  // last, so the flush, sync and close run even after a failure and the stream is always closed.
  bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
  ok = std::fflush(f) == 0 && ok;
  // The data must reach the disk before the rename, or a crash could leave the final name on a
  // file without its contents.
  ok = ::fsync(fileno(f)) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  if (!ok) {
    std::remove(tmp.c_str());
    log::error("file: write failed for " + path);
    return false;
  }
  std::filesystem::rename(tmp, p, ec);
  if (ec) {
    std::remove(tmp.c_str());
    log::error("file: cannot replace " + path + ": " + ec.message());
    return false;
  }
  return true;
}

namespace {

// Reads path into out (any byte container). Opened without blocking so a FIFO with no writer cannot hang
// the game, and checked with fstat on the open descriptor so what is read is what was checked.
template <class Container>
file::read_result read_into(const std::string& path, Container& out, std::size_t limit) {
  using st = file::read_result::status;
  file::read_result r;
  out.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    const int e = errno;
    // ENOTDIR means that a parent in the path is not a folder, so nothing can exist at path; it
    // counts as missing, like ENOENT.
    r.st = e == ENOENT || e == ENOTDIR ? st::missing : st::failed;
    r.why = r.st == st::missing ? "does not exist" : std::strerror(e);
    return r;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    r.why = std::strerror(errno);
  } else if (S_ISDIR(info.st_mode)) {
    r.why = "is a directory";
  } else if (!S_ISREG(info.st_mode)) {
    r.why = "is not a regular file";
  } else if (static_cast<unsigned long long>(info.st_size) > limit) {
    r.why = "is larger than " + std::to_string(limit) + " bytes";
  } else {
    out.resize(static_cast<std::size_t>(info.st_size));
    std::size_t got = 0;
    bool failed = false;
    // The file may change while it is read: stop at the limit whatever its size said.
    for (;;) {
      // A full buffer does not prove the end of the file: under the default limit, a 10-byte file
      // grows the buffer to 4096 and reads again, and the read that returns 0 ends the loop.
      if (got == out.size()) {
        if (out.size() > limit) break;
        // One byte past the limit tells "larger" from "exactly the limit" (and never wraps).
        const std::size_t cap = limit < SIZE_MAX ? limit + 1 : limit;
        if (out.size() >= cap) break;
        out.resize(std::min(cap, std::max<std::size_t>(out.size() * 2, 4096)));
      }
      const ssize_t n = ::read(fd, reinterpret_cast<char*>(out.data()) + got, out.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        r.why = std::strerror(errno);
        failed = true;
        break;
      }
      if (n == 0) break;
      got += static_cast<std::size_t>(n);
    }
    if (!failed && got > limit) r.why = "is larger than " + std::to_string(limit) + " bytes";
    if (!failed && got <= limit) {
      // Drops the unused tail that the growth above added.
      out.resize(got);
      r.st = st::ok;
    }
  }
  ::close(fd);
  // A caller never sees partial data: out holds bytes only when the status is ok.
  if (r.st != st::ok) out.clear();
  return r;
}

}  // namespace

file::read_result file::read_all(const std::string& path, std::string& out, std::size_t limit) {
  return read_into(path, out, limit);
}

file::read_result file::read_bytes(const std::string& path, std::vector<unsigned char>& out,
                                   std::size_t limit) {
  return read_into(path, out, limit);
}

bool file::is_regular(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

bool file::copy(const std::string& from, const std::string& to) {
  std::string bytes;
  if (!read_all(from, bytes)) return false;
  return write_atomic(to, bytes);
}

bool file::exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

// A folder that already exists counts as success.
bool file::make_dirs(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  return !ec;
}

// Also false when there was nothing to remove.
bool file::remove(const std::string& path) {
  std::error_code ec;
  return std::filesystem::remove(path, ec);
}

bool file::rename(const std::string& from, const std::string& to) {
  std::error_code ec;
  std::filesystem::rename(from, to, ec);
  return !ec;
}

// An absolute name is appended like any other: "a" and "/b" give "a//b".
std::string file::join(std::string_view dir, std::string_view name) {
  if (dir.empty()) return std::string(name);
  std::string r(dir);
  if (r.back() != '/') r += '/';
  r += name;
  return r;
}

}  // namespace eng
