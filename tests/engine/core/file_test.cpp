// Whole-file reads: only regular files, within a size limit, a missing file told apart from a bad one.
#include "engine/core/file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace eng {
namespace {

namespace fs = std::filesystem;

// Gives each test a fresh directory of its own, removed afterwards, so files from one run cannot
// affect another.
class file_test : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "file_test_XXXXXX").string();
    // mkdtemp writes the chosen name over the X characters in place, so it needs a writable
    // string, and the name is read back from that string.
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    std::error_code ec;
    // The overload with an error code does not throw on a file system error, so a failed clean-up
    // does not fail the test.
    fs::remove_all(dir_, ec);
  }
  std::string path(const char* name) const { return (dir_ / name).string(); }
  fs::path dir_;
};

TEST_F(file_test, reads_refuse_what_is_not_a_regular_file_within_the_limit) {
  ASSERT_TRUE(file::write_atomic(path("plain"), std::string_view("hello")));
  ASSERT_TRUE(file::make_dirs(path("folder")));
  ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);  // no writer: a blocking open would never return
  ASSERT_TRUE(file::write_atomic(path("big"), std::string(5000, 'x')));

  struct row {
    std::string path;
    std::size_t limit;
    file::read_result::status want;
    const char* why;  // part of the reason
  };
  using st = file::read_result::status;
  // The limit is inclusive: the 5000 byte file is read at 5000 and refused at 4096. A path that
  // runs through a plain file counts as missing, not as failed.
  const row rows[] = {
      {path("plain"), file::default_read_limit, st::ok, ""},
      {path("missing"), file::default_read_limit, st::missing, "does not exist"},
      {path("plain") + "/under_a_file", file::default_read_limit, st::missing, "does not exist"},
      {path("folder"), file::default_read_limit, st::failed, "directory"},
      {path("fifo"), file::default_read_limit, st::failed, "not a regular file"},
      {"/dev/zero", file::default_read_limit, st::failed, "not a regular file"},
      {path("big"), 4096, st::failed, "larger than 4096"},
      {path("big"), 5000, st::ok, ""},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.path + " limit " + std::to_string(r.limit));
    // Filled beforehand so that a refused read has to clear it; a caller must not be left with old
    // contents. The byte version is checked for its status, and for its size only on success.
    std::string text = "stale";
    file::read_result got = file::read_all(r.path, text, r.limit);
    EXPECT_EQ(got.st, r.want);
    EXPECT_NE(got.why.find(r.why), std::string::npos) << got.why;
    if (!got) {
      EXPECT_TRUE(text.empty());
    }
    std::vector<unsigned char> bytes{1, 2, 3};
    EXPECT_EQ(file::read_bytes(r.path, bytes, r.limit).st, r.want);
    if (got) {
      EXPECT_EQ(bytes.size(), text.size());
    }
  }
  std::string text;
  ASSERT_TRUE(file::read_all(path("plain"), text));
  EXPECT_EQ(text, "hello");
}

TEST_F(file_test, files_the_kernel_reports_as_empty_are_still_read_to_their_end) {
  // /proc files say size 0 and hold text: the read goes by what arrives, not by the size.
  std::string text;
  ASSERT_TRUE(file::read_all("/proc/self/status", text));
  EXPECT_NE(text.find("Name:"), std::string::npos);
}

}  // namespace
}  // namespace eng
