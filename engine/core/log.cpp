/*
 * Turns each message into one escaped line, counts warnings and errors, echoes the line to stderr
 * and hands it to the subscribers. The three level functions all go through write, and the
 * counters, the echo switch and the subscriber list live in one state object created on first use.
 * Nothing here locks that state, so calls belong on one thread.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace eng {
namespace {

struct log_state {
  std::vector<std::pair<int, log::handler>> subs;
  int next_id = 1;
  bool echo = true;
  int errors = 0;
  int warnings = 0;
  int depth = 0;  // a subscriber that logs must not recurse forever
};

log_state& state() {
  static log_state s;
  return s;
}

}  // namespace

void log::info(std::string_view text) { write(log_level::info, text); }
void log::warning(std::string_view text) { write(log_level::warning, text); }
void log::error(std::string_view text) { write(log_level::error, text); }

namespace {

bool is_control(char ch) {
  // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass the `< 0x20` test
  // without this cast.
  const auto c = static_cast<unsigned char>(ch);
  return c < 0x20 || c == 0x7f;
}

// A line carries outside text (stored key names, share texts, file names): its control characters are
// written out, so no text can end the line and print a line of its own ("[error] ...") or move the terminal.
std::string escaped(std::string_view text) {
  static const char hex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size() + 8);
  for (char ch : text) {
    if (!is_control(ch)) {
      out += ch;
      continue;
    }
    switch (ch) {
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        out += "\\x";
        // The byte 0x1b splits into 1 and b and comes out as \x1b.
        out += hex[static_cast<unsigned char>(ch) >> 4];
        out += hex[static_cast<unsigned char>(ch) & 0xf];
    }
  }
  return out;
}

}  // namespace

void log::write(log_level level, std::string_view raw) {
  // text views either raw or this string, so it must live until the last handler has returned. It
  // is filled only when a control character turns up.
  std::string clean;
  std::string_view text = raw;
  for (char ch : raw)
    if (is_control(ch)) {
      clean = escaped(raw);
      text = clean;
      break;
    }
  auto& s = state();
  if (level == log_level::error) ++s.errors;
  if (level == log_level::warning) ++s.warnings;
  if (s.echo) {
    const char* tag = level == log_level::error ? "error" : level == log_level::warning ? "warning" : "info";
    std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(text.size()), text.data());
  }
  // Counting and echo come first, so a nested line that stops here is still counted and printed.
  // Depths 0, 1 and 2 reach the handlers: one that logs on each call is cut off at the fourth
  // line.
  if (s.depth > 2) return;
  ++s.depth;
  // Copy so a handler may unsubscribe itself.
  auto subs = s.subs;
  // The loop walks the copy, so a handler unsubscribed by an earlier one still gets this line, and
  // one added now starts with a later line.
  for (auto& [id, h] : subs) h(text, std::string_view{}, level);
  --s.depth;
}

int log::subscribe(handler h) {
  auto& s = state();
  s.subs.emplace_back(s.next_id, std::move(h));
  // Ids count up and are not reused, so a stale id cannot remove a newer subscriber.
  return s.next_id++;
}

void log::unsubscribe(int id) {
  auto& subs = state().subs;
  for (auto it = subs.begin(); it != subs.end(); ++it) {
    if (it->first == id) {
      subs.erase(it);
      return;
    }
  }
}

void log::set_echo(bool on) { state().echo = on; }
int log::error_count() { return state().errors; }
int log::warning_count() { return state().warnings; }

log_capture::log_capture() {
  // The handler holds `this`, so the object must stay at its address and unsubscribe before it
  // dies.
  id_ = log::subscribe([this](std::string_view text, std::string_view, log_level level) {
    lines_.push_back({level, std::string(text)});
  });
}

log_capture::~log_capture() { log::unsubscribe(id_); }

int log_capture::count(log_level level) const {
  int n = 0;
  for (auto& l : lines_) n += l.level == level;
  return n;
}

bool log_capture::contains(std::string_view needle) const {
  for (auto& l : lines_)
    if (l.text.find(needle) != std::string::npos) return true;
  return false;
}

}  // namespace eng
