#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/file.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/host.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/test/test_runner.h"

namespace eng {
namespace {

TEST(Host, ParsesTheCommandLine) {
  struct row {
    std::vector<const char*> args;
    bool ok;
  };
  const row rows[] = {
      {{"--headless", "--frames", "600", "--seed", "7", "--autoplay", "--data", "/tmp/x"}, true},
      {{"--frames"}, false},
      {{"--frames", "ten"}, false},
      {{"--frames", "-3"}, false},
      {{"--frames", "4294967295"}, false},
      {{"--frames", "99999999999999999999"}, false},
      {{"--size", "640x360", "--screenshot", "a.png"}, true},
      {{"--size", "640"}, false},
      {{"--bogus"}, false},
      {{"--uncapped", "--frame-log"}, true},
  };
  for (const auto& r : rows) {
    std::vector<char*> argv{const_cast<char*>("brakmoor")};
    for (auto* a : r.args) argv.push_back(const_cast<char*>(a));
    run_options o;
    std::string err;
    EXPECT_EQ(host::parse_args(static_cast<int>(argv.size()), argv.data(), o, err), r.ok) << r.args[0];
  }
  std::vector<const char*> a{"brakmoor", "--headless", "--frames", "600", "--seed", "7", "--data", "/tmp/x"};
  run_options o;
  std::string err;
  ASSERT_TRUE(host::parse_args(static_cast<int>(a.size()), const_cast<char**>(a.data()), o, err));
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 600);
  EXPECT_EQ(o.seed, 7u);
  EXPECT_EQ(o.data_dir, "/tmp/x");
}

// --frame-log: one line of costs every 600 frames, never in between; --uncapped leaves the stepping alone.
TEST(Host, FrameLogWritesALineEvery600Frames) {
  std::vector<const char*> a{"brakmoor", "--headless", "--frames", "1300", "--frame-log", "--uncapped"};
  run_options o;
  std::string err;
  ASSERT_TRUE(host::parse_args(static_cast<int>(a.size()), const_cast<char**>(a.data()), o, err));
  EXPECT_TRUE(o.frame_log);
  EXPECT_TRUE(o.uncapped);
  test_runner t;
  o.data_dir = t.data_dir();
  log_capture cap;
  EXPECT_EQ(host::run(o, [] {}), 0);
  int lines = 0;
  for (const auto& l : cap.lines())
    if (l.text.rfind("frames: ", 0) == 0) {
      ++lines;
      EXPECT_NE(l.text.find("ms a frame (longest"), std::string::npos) << l.text;
      EXPECT_NE(l.text.find("CPU"), std::string::npos) << l.text;
      EXPECT_NE(l.text.find("objects"), std::string::npos) << l.text;
    }
  EXPECT_EQ(lines, 2) << "after frames 600 and 1200, not after the last 100";
}

TEST(Application, InformationAndLinks) {
  test_runner t;
  EXPECT_EQ(application::platform(), runtime_platform::linux_player);
  EXPECT_FALSE(application::version().empty());
  application::set_system_language("Russian");
  EXPECT_EQ(application::system_language(), "Russian");
  application::set_system_language("");
  EXPECT_FALSE(application::system_language().empty());
  EXPECT_TRUE(application::open_url("https://example.org/page"));
  EXPECT_EQ(application::last_opened_url(), "https://example.org/page");
  log_capture cap;
  EXPECT_FALSE(application::open_url("file:///etc/passwd"));
  EXPECT_EQ(application::last_opened_url(), "https://example.org/page");
  EXPECT_EQ(application::persistent_data_path(), t.data_dir());
  application::quit();
  EXPECT_TRUE(application::quit_requested());
  application::clear_quit_request();
}

TEST(Resources, TextsByNameStayInsideTheContentFolder) {
  test_runner t;
  resources::register_text("lang/test", "hello;Hello");
  EXPECT_EQ(resources::load_text("lang/test"), "hello;Hello");
  log_capture cap;
  EXPECT_EQ(resources::load_text("../../etc/passwd"), "");
  EXPECT_EQ(resources::load_text("/etc/passwd"), "");
  EXPECT_EQ(resources::load_text("no/such/text"), "");
  EXPECT_EQ(cap.count(log_level::warning), 3);
  // Asking whether a text exists must not probe the rest of the disk either.
  EXPECT_TRUE(resources::has_text("lang/test"));
  EXPECT_FALSE(resources::has_text("../../../../../../../../../../etc/passwd"));
  EXPECT_FALSE(resources::has_text("/etc/passwd"));
  resources::clear_registered();
}

TEST(Resources, ATextTableThatIsAFolderOrADeviceGivesAWarningAndNoText) {
  // The content folder is the player's to damage: a folder or a FIFO named like a table is no table.
  test_runner t;
  const std::string content = t.data_dir() + "/content";
  ASSERT_TRUE(file::make_dirs(content + "/lang/folder.txt"));
  ASSERT_EQ(::mkfifo((content + "/lang/fifo.txt").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", content + "/lang/zero.txt");
  ASSERT_TRUE(file::write_atomic(content + "/lang/good.txt", std::string_view("k;v")));
  ::setenv("BRAK_CONTENT_DIR", content.c_str(), 1);
  for (const char* name : {"lang/folder", "lang/fifo", "lang/zero", "lang"}) {
    SCOPED_TRACE(name);
    log_capture cap;
    EXPECT_EQ(resources::load_text(name), "");
    EXPECT_EQ(cap.count(log_level::warning), 1);
    EXPECT_FALSE(resources::has_text(name));
  }
  EXPECT_EQ(resources::load_text("lang/good"), "k;v");
  ::unsetenv("BRAK_CONTENT_DIR");
}

TEST(Screen, ResolutionRequestsInAHeadlessRun) {
  test_runner t;
  screen::set_resolution(800, 600, false);
  EXPECT_EQ(screen::width(), 800);
  EXPECT_EQ(screen::height(), 600);
  log_capture cap;
  screen::set_resolution(0, 600, false);
  EXPECT_EQ(screen::width(), 800);
}

TEST(Scenes, ALoadRequestedInAFrameHappensAtItsEnd) {
  test_runner t;
  scene_manager::register_scene("one", [] { scene::create_object("from_one"); });
  scene_manager::register_scene("two", [] { scene::create_object("from_two"); });
  ASSERT_TRUE(t.load("one"));
  scene_manager::load_scene("two");
  EXPECT_NE(scene::find("from_one"), nullptr);
  t.step();
  EXPECT_EQ(scene::find("from_one"), nullptr);
  EXPECT_NE(scene::find("from_two"), nullptr);
  EXPECT_EQ(scene_manager::active_scene_name(), "two");
  log_capture cap;
  scene_manager::load_scene("nowhere");
  t.step();
  EXPECT_EQ(scene_manager::active_scene_name(), "two");
  EXPECT_EQ(cap.count(log_level::error), 1);
}

}  // namespace
}  // namespace eng
