#pragma once
// Analytics on a desktop: each event is appended to "analytics.jsonl" in the persistent folder as one JSON
// object per line: {"time":"<UTC, ISO 8601>","event":"<name>","params":{"<key>":"<value>",...}}.
// Names and values are passed through as UTF-8 (broken bytes become U+FFFD); a key given twice keeps its
// last value.
#include <string>
#include <string_view>

#include "engine/services/services.h"

namespace eng {

class desktop_analytics : public analytics_service {
 public:
  static constexpr const char* file_name = "analytics.jsonl";

  void custom_event(std::string_view name, const params& parameters = {}) override;

  static std::string file_path();
  // One line, without its line break.
  static std::string format_line(std::string_view time_text, std::string_view name, const params& parameters);
  static std::string utc_now();
};

}  // namespace eng
