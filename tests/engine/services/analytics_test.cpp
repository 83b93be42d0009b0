// Desktop analytics lines and the JSON they are written in.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/services/desktop_analytics.h"
#include "engine/services/json_value.h"
#include "services_fixture.h"

namespace eng {
namespace {

using params = analytics_service::params;

// The event of one line, read back; fails the test when the line is not one object of the expected shape.
struct read_event {
  std::string time, name;
  params parameters;
};

// The line is judged whole before out is touched, so after a false return out still holds its
// earlier contents and must not be read. The failure is already recorded here; callers just stop
// or go on to the next line.
bool read_line(const std::string& line, read_event& out) {
  json_value doc;
  std::string why;
  if (!json_value::parse(line, doc, &why)) {
    ADD_FAILURE() << "not JSON (" << why << "): " << line;
    return false;
  }
  const json_value* t = doc.find("time");
  const json_value* e = doc.find("event");
  const json_value* p = doc.find("params");
  if (!t || !t->is_string() || !e || !e->is_string() || !p || !p->is_object()) {
    ADD_FAILURE() << "unexpected shape: " << line;
    return false;
  }
  out.time = t->text();
  out.name = e->text();
  out.parameters.clear();
  for (const auto& [k, v] : p->members()) {
    EXPECT_TRUE(v.is_string()) << line;
    out.parameters.emplace_back(k, v.text());
  }
  return true;
}

// The text makes a full trip: custom_event writes a line, read_lines cuts the file at every
// newline, and read_line parses the pieces. The break in "two\nlines" must therefore be escaped in
// the file, or that event would come back as two pieces and upset the count.
TEST_F(desktop_services_test, AnalyticsLinesParseBackToTheSameNamesAndParameters) {
  struct row {
    const char* what;
    std::string name;
    params parameters;
  };
  // Strings with control characters are given a length where it matters: "a\0b" with length 3
  // keeps its NUL, while the bare literal would end there and leave just "a".
  const std::vector<row> rows = {
      {"no parameters", "0.1.0_privacy_start", {}},
      {"one parameter", "0.1.0_fin_race", {{"result", "win"}}},
      {"quotes and backslashes", "say \"hi\"", {{"path", "C:\\games\\\"x\""}, {"q\"k", "\\"}}},
      {"line breaks and tabs", "two\nlines", {{"text", "a\r\nb\tc"}}},
      {"control characters",
       std::string("bell\x07", 5),
       {{"nul", std::string("a\0b", 3)}, {"esc", "\x1b[0m"}}},
      {"unicode", "Привет_🚀", {{"reason", "жизнь ❤"}, {"ключ", "值"}}},
      {"empty value", "0.1.0_dont_miss", {{"object", ""}}},
  };
  for (const auto& r : rows) services::analytics().custom_event(r.name, r.parameters);
  const auto lines = read_lines(desktop_analytics::file_path());
  ASSERT_EQ(lines.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    read_event e;
    if (!read_line(lines[i], e)) continue;
    EXPECT_EQ(e.name, rows[i].name) << rows[i].what;
    // The comparison follows order, so parameters must come back in the sequence they were given,
    // not merely with the same contents.
    EXPECT_EQ(e.parameters, rows[i].parameters) << rows[i].what;
    EXPECT_EQ(e.time.size(), 20u) << rows[i].what;  // 2024-05-01T12:00:00Z
  }
}

TEST_F(desktop_services_test, AnalyticsKeepsEveryLineValidWhateverItIsGiven) {
  // Broken UTF-8 becomes U+FFFD; a key given twice keeps its last value.
  services::analytics().custom_event("bad\xff\xc3", {{"k", "\xe0\x80\xaf"}, {"dup", "1"}, {"dup", "2"}});
  const auto lines = read_lines(desktop_analytics::file_path());
  ASSERT_EQ(lines.size(), 1u);
  read_event e;
  ASSERT_TRUE(read_line(lines[0], e));
  // Bad bytes are replaced one by one: 0xFF can start no sequence and 0xC3 lacks its second byte,
  // giving two marks here. The overlong E0 80 AF in the value gives three.
  EXPECT_EQ(e.name, "bad\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(e.parameters, (params{{"k", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}, {"dup", "2"}}));
}

TEST_F(desktop_services_test, AnalyticsAppendsAfterWhatIsThereAndEndsATornLine) {
  const std::string path = desktop_analytics::file_path();
  ASSERT_TRUE(file::write_atomic(path, std::string_view("{\"event\":\"earlier\"}\n{\"event\":\"tor")));
  services::analytics().custom_event("next", {{"a", "b"}});
  const auto lines = read_lines(path);
  // The torn piece has to be closed with a newline before the new event goes in. Glued to it, the
  // event would leave two lines, the second of them unparsable.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "{\"event\":\"earlier\"}");
  EXPECT_EQ(lines[1], "{\"event\":\"tor");
  read_event e;
  ASSERT_TRUE(read_line(lines[2], e));
  EXPECT_EQ(e.name, "next");
}

TEST_F(desktop_services_test, AnalyticsInAFileThatIsAFifoOrAFolderLosesTheEventAndStallsNothing) {
  // A FIFO with no reader would block an ordinary open for ever; a folder cannot take a line.
  const std::string path = desktop_analytics::file_path();
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  log_capture cap;
  services::analytics().custom_event("into_a_fifo");
  EXPECT_EQ(cap.count(log_level::warning), 1);
  ASSERT_EQ(::unlink(path.c_str()), 0);
  ASSERT_TRUE(file::make_dirs(path));
  services::analytics().custom_event("into_a_folder");
  // The capture counts from its creation, so 2 is the FIFO's warning plus one for the folder.
  EXPECT_EQ(cap.count(log_level::warning), 2);
  EXPECT_TRUE(cap.contains("'into_a_folder' lost"));
}

TEST_F(desktop_services_test, AnalyticsDropsAnEventWithoutANameAndSaysSo) {
  log_capture cap;
  services::analytics().custom_event("");
  EXPECT_EQ(cap.count(log_level::warning), 1);
  // Neither putting the desktop services in force nor the dropped event creates the file.
  EXPECT_FALSE(file::exists(desktop_analytics::file_path()));
}

TEST(JsonValue, ParsesWhatItWritesAndRefusesMalformedText) {
  struct row {
    const char* text;
    bool ok;
  };
  const row rows[] = {
      {R"({"a":[1,-2.5e3,true,false,null],"b":{"c":"d"}})", true},
      {R"(  "spaces around"  )", true},
      {R"("\u00e9\ud83d\ude80\/")", true},
      {R"({"a":1,})", false},
      {R"({"a" 1})", false},
      {R"([1 2])", false},
      {R"("unterminated)", false},
      {"\"raw\nbreak\"", false},
      {R"("\x")", false},
      {R"("\u12")", false},
      {R"(01)", false},
      {R"(1.)", false},
      {R"(-)", false},
      {R"({} {})", false},
      {R"(nul)", false},
      {"", false},
  };
  for (const auto& r : rows) {
    json_value v;
    std::string why;
    EXPECT_EQ(json_value::parse(r.text, v, &why), r.ok) << r.text;
    if (!r.ok) {
      EXPECT_FALSE(why.empty()) << r.text;
    }
  }
  json_value v;
  // The raw literal hands the backslashes to the parser. The halves D83D and DE80 join as 0x10000
  // + (0x3D << 10) + 0x280 = 0x1F680, four bytes in UTF-8, while D800 followed by x has no
  // partner.
  ASSERT_TRUE(json_value::parse(R"("\u00e9\ud83d\ude80\/\ud800x")", v));
  EXPECT_EQ(v.text(), "\xC3\xA9\xF0\x9F\x9A\x80/\xEF\xBF\xBDx");  // a lone half becomes U+FFFD

  // Nesting is bounded, so a damaged file cannot exhaust the stack.
  EXPECT_TRUE(json_value::parse(std::string(60, '[') + std::string(60, ']'), v));
  EXPECT_FALSE(json_value::parse(std::string(100000, '['), v));

  long long n = 0;
  // The first number is 2^63 - 1, which a double would round to 2^63, so its digits must be kept
  // exactly. The other two are valid JSON and parse; it is as_int64 that refuses them, one for its
  // fraction and one for its size.
  ASSERT_TRUE(json_value::parse("[9223372036854775807, 1.5, 99999999999999999999]", v));
  EXPECT_TRUE(v.items()[0].as_int64(n));
  EXPECT_EQ(n, 9223372036854775807LL);
  EXPECT_FALSE(v.items()[1].as_int64(n));
  EXPECT_FALSE(v.items()[2].as_int64(n));
}

TEST(JsonValue, QuotingRoundTripsEveryByteOfValidText) {
  std::string all;
  for (int c = 1; c < 0x80; ++c) all += static_cast<char>(c);
  // Edges of the UTF-8 ranges: U+0080, U+07FF, U+0800, the neighbours of the surrogates U+D7FF and
  // U+E000, then U+10000 and U+10FFFF.
  all += "\xC2\x80\xDF\xBF\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xF0\x90\x80\x80\xF4\x8F\xBF\xBF";
  std::string q;
  json_value::append_quoted(q, all);
  // Bytes from 0x80 up are negative where char is signed, hence the cast. Anything below 0x20 must
  // have been escaped.
  for (char c : q) EXPECT_GE(static_cast<unsigned char>(c), 0x20u);
  json_value v;
  ASSERT_TRUE(json_value::parse(q, v));
  EXPECT_EQ(v.text(), all);
  // Surrogates, overlong forms and values past U+10FFFF are not valid UTF-8.
  for (const char* bad : {"\xED\xA0\x80", "\xC0\xAF", "\xF4\x90\x80\x80", "\xE2\x82"}) {
    // append_quoted adds to what q holds, so without this the earlier text would stay in front and
    // the parse would meet two values.
    q.clear();
    json_value::append_quoted(q, bad);
    ASSERT_TRUE(json_value::parse(q, v));
    EXPECT_EQ(v.text().find("\xEF\xBF\xBD"), 0u) << q;
  }
}

}  // namespace
}  // namespace eng
