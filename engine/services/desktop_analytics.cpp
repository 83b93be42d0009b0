#include "engine/services/desktop_analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/core/file.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/services/json_value.h"

namespace eng {

std::string desktop_analytics::file_path() {
  return file::join(application::persistent_data_path(), file_name);
}

std::string desktop_analytics::utc_now() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}

std::string desktop_analytics::format_line(std::string_view time_text, std::string_view name,
                                           const params& parameters) {
  std::string out = "{\"time\":";
  json_value::append_quoted(out, time_text);
  out += ",\"event\":";
  json_value::append_quoted(out, name);
  out += ",\"params\":{";
  bool first = true;
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    const auto& [key, value] = parameters[i];
    bool later = false;
    for (std::size_t j = i + 1; j < parameters.size() && !later; ++j) later = parameters[j].first == key;
    if (later) continue;
    if (!first) out += ',';
    first = false;
    json_value::append_quoted(out, key);
    out += ':';
    json_value::append_quoted(out, value);
  }
  out += "}}";
  return out;
}

void desktop_analytics::custom_event(std::string_view name, const params& parameters) {
  if (name.empty()) {
    log::warning("analytics: an event without a name was dropped");
    return;
  }
  std::string line = format_line(utc_now(), name, parameters);
  line += '\n';
  const std::string path = file_path();
  // One write of the whole line in append mode. A line torn by a crash is ended first, so it costs only
  // itself and not the next event too. Opened without blocking and only as a regular file: a FIFO or a
  // device in the file's place must not stall the game.
  const int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
  struct stat info {};
  bool ok = fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  if (ok && info.st_size > 0) {
    char last = '\n';
    if (::pread(fd, &last, 1, info.st_size - 1) == 1 && last != '\n') line.insert(line.begin(), '\n');
  }
  if (ok) ok = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
  if (fd >= 0) ok = ::close(fd) == 0 && ok;
  if (!ok)
    log::warning("analytics: could not append to " + path + "; event '" + std::string(name) + "' lost");
}

}  // namespace eng
