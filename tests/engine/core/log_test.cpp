// Log lines stay one line each, whatever outside text they carry.
#include "engine/core/log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace eng {
namespace {

// What the echo wrote to stderr while f ran.
template <class F>
std::string stderr_of(F f) {
  // Flushed before the switch and again before switching back, so that buffered text ends up on
  // the right side. The saved descriptor is what restores the real stderr afterwards.
  std::fflush(stderr);
  FILE* tmp = std::tmpfile();
  const int saved = ::dup(2);
  ::dup2(::fileno(tmp), 2);
  f();
  std::fflush(stderr);
  ::dup2(saved, 2);
  ::close(saved);
  std::string out;
  std::rewind(tmp);
  // c is an int because EOF must stay distinct from the byte 0xff.
  for (int c; (c = std::fgetc(tmp)) != EOF;) out += static_cast<char>(c);
  std::fclose(tmp);
  return out;
}

TEST(Log, ControlCharactersInALineAreEscapedNotPrinted) {
  struct row {
    std::string text;
    std::string shown;
  };
  // The string with the NUL is built with its length, 15, since a plain literal would stop at the
  // NUL. Bytes above 0x7f must pass unchanged, or UTF-8 text would be broken up.
  const row rows[] = {
      {"settings: 'key\n[error] fake' holds neither", "settings: 'key\\n[error] fake' holds neither"},
      {"share: '\x1b[2J\x1b[31mred' saved", "share: '\\x1b[2J\\x1b[31mred' saved"},
      {std::string("nul\0cr\rtab\tdel\x7f", 15), "nul\\x00cr\\rtab\\tdel\\x7f"},
      {"plain text, unicode \xd0\xb4 kept", "plain text, unicode \xd0\xb4 kept"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.shown);
    log_capture cap;
    const int errors = log::error_count();
    const std::string echoed = stderr_of([&] { log::warning(r.text); });
    EXPECT_EQ(echoed, "[warning] " + r.shown + "\n");
    ASSERT_EQ(cap.lines().size(), 1u);
    EXPECT_EQ(cap.lines()[0].text, r.shown);
    EXPECT_EQ(log::error_count(), errors);
  }
}

}  // namespace
}  // namespace eng
