#include "engine/services/desktop_analytics.h"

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
  // itself and not the next event too.
  FILE* f = std::fopen(path.c_str(), "a+b");
  if (f && std::fseek(f, -1, SEEK_END) == 0 && std::fgetc(f) != '\n') line.insert(line.begin(), '\n');
  bool ok = f && std::fwrite(line.data(), 1, line.size(), f) == line.size();
  if (f) ok = std::fclose(f) == 0 && ok;
  if (!ok)
    log::warning("analytics: could not append to " + path + "; event '" + std::string(name) + "' lost");
}

}  // namespace eng
