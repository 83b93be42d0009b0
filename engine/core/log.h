#pragma once
// Logging with subscribers. Subscribers run on the game thread, inside the log call. A line is always one
// line: control characters in it reach stderr and the subscribers escaped ("\n", "\x1b").
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class log_level { info, warning, error };

class log {
 public:
  using handler = std::function<void(std::string_view text, std::string_view trace, log_level level)>;

  static void info(std::string_view text);
  static void warning(std::string_view text);
  static void error(std::string_view text);
  static void write(log_level level, std::string_view text);

  // Returns an id for unsubscribe().
  static int subscribe(handler h);
  static void unsubscribe(int id);
  // Whether lines are echoed to stderr (on by default; tests may silence it).
  static void set_echo(bool on);
  static int error_count();
  static int warning_count();
};

// Collects every log line while alive; tests use it to check what was (not) reported.
class log_capture {
 public:
  struct line {
    log_level level;
    std::string text;
  };
  log_capture();
  ~log_capture();
  log_capture(const log_capture&) = delete;
  log_capture& operator=(const log_capture&) = delete;

  const std::vector<line>& lines() const { return lines_; }
  int count(log_level level) const;
  bool contains(std::string_view needle) const;
  void clear() { lines_.clear(); }

 private:
  int id_ = 0;
  std::vector<line> lines_;
};

}  // namespace eng
