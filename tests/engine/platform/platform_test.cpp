/*
 * Runs the engine's outer layer for real and judges it from outside: command-line parsing, whole
 * runs through host::run, the process-wide application state, text lookup, screen size and scene
 * changes. The run tests fill a run_options, pass a callback that sets up the scene, and then look
 * at the exit code, the captured log and what is left on disk. A test_runner usually comes first,
 * because its data_dir() gives the test a folder to work in, and a log_capture has to exist before
 * the call whose messages it counts. Much of the state touched here (PATH, registered texts,
 * system language, the quit request) belongs to the process, so several tests end by putting it
 * back for those that follow.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "engine/core/file.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/host.h"
#include "engine/platform/runtime.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/settings/settings.h"
#include "engine/test/test_runner.h"

namespace eng {
namespace {

TEST(Host, ParsesTheCommandLine) {
  struct row {
    std::vector<const char*> args;
    bool ok;
  };
  // The large numbers sit on integer edges: 4294967295 would become -1 in a 32-bit int, the value
  // that means an endless run further down; 18446744073709551615 is the largest 64-bit seed and
  // one more must fail; 4294967936 is 2^32 + 640, so a width cut to 32 bits would pass as 640.
  // Among the sizes, 8193x1 is refused despite its tiny area, so area alone is not the limit.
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
      {{"--dev"}, true},
      // Out of range, trailing characters, empty values: refused, not half-read.
      {{"--seed", "18446744073709551615"}, true},
      {{"--seed", "18446744073709551616"}, false},
      {{"--seed", "-1"}, false},
      {{"--seed", "+7"}, false},
      {{"--seed", " 7"}, false},
      {{"--seed", "7x"}, false},
      {{"--seed", ""}, false},
      {{"--size", "7680x4320"}, true},
      {{"--size", "640x360junk"}, false},
      {{"--size", "20000x20000"}, false},
      {{"--size", "8192x8192"}, false},
      {{"--size", "8193x1"}, false},
      {{"--size", "0x360"}, false},
      {{"--size", "-640x360"}, false},
      {{"--size", "640x"}, false},
      {{"--size", "x360"}, false},
      {{"--size", "4294967936x360"}, false},
      {{"--size", "640 x360"}, false},
      {{"--data", ""}, false},
      {{"--lang", ""}, false},
      {{"--scene", ""}, false},
      {{"--screenshot", ""}, false},
  };
  for (const auto& r : rows) {
    // Element 0 stands for the program name, which the parser must skip. The casts only satisfy
    // the char** signature: these are string literals, so parse_args must not write through them.
    std::vector<char*> argv{const_cast<char*>("brakmoor")};
    for (auto* a : r.args) argv.push_back(const_cast<char*>(a));
    run_options o;
    std::string err;
    EXPECT_EQ(host::parse_args(static_cast<int>(argv.size()), argv.data(), o, err), r.ok) << r.args[0];
  }
  // The table only checks acceptance; this second parse checks that the values land in the right
  // fields.
  std::vector<const char*> a{"brakmoor", "--headless", "--frames", "600", "--seed", "7", "--data", "/tmp/x"};
  run_options o;
  std::string err;
  ASSERT_TRUE(host::parse_args(static_cast<int>(a.size()), const_cast<char**>(a.data()), o, err));
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 600);
  EXPECT_EQ(o.seed, 7u);
  EXPECT_EQ(o.data_dir, "/tmp/x");
  EXPECT_FALSE(o.dev) << "the developer tools are off unless asked for";
  std::vector<const char*> d{"brakmoor", "--dev"};
  run_options od;
  ASSERT_TRUE(host::parse_args(static_cast<int>(d.size()), const_cast<char**>(d.data()), od, err));
  EXPECT_TRUE(od.dev);
}

// --frame-log: one line of costs every 600 frames, never in between; --uncapped leaves the stepping alone.
TEST(Host, FrameLogWritesALineEvery600Frames) {
  // 1300 is two full periods of 600 plus 100 frames, so a line written at the end of the run would
  // show up as a third.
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
  // rfind with position 0 can match only at the start of the text, which makes it a prefix test;
  // other log lines of the run are passed over.
  for (const auto& l : cap.lines())
    if (l.text.rfind("frames: ", 0) == 0) {
      ++lines;
      EXPECT_NE(l.text.find("ms a frame (longest"), std::string::npos) << l.text;
      EXPECT_NE(l.text.find("CPU"), std::string::npos) << l.text;
      EXPECT_NE(l.text.find("objects"), std::string::npos) << l.text;
    }
  EXPECT_EQ(lines, 2) << "after frames 600 and 1200, not after the last 100";
}

// The scenes are registered as beta, then alpha, yet expected as "alpha, beta", so the list has to
// be sorted and not in order of registration.
TEST(Host, AnUnknownSceneIsNamedWithTheListOfScenes) {
  test_runner t;
  scene_manager::register_scene("beta", [] {});
  scene_manager::register_scene("alpha", [] {});
  std::string err;
  EXPECT_TRUE(host::known_scene("alpha", err));
  EXPECT_FALSE(host::known_scene("gamma", err));
  EXPECT_NE(err.find("unknown scene 'gamma'; the scenes are: "), std::string::npos) << err;
  EXPECT_NE(err.find("alpha, beta"), std::string::npos) << err;
}

// Counts updates into an int owned by the test. The pointer is followed unchecked, so n must be
// set before the first frame and the int must outlive the run.
struct frame_counter : component {
  int* n = nullptr;
  void update() override { ++*n; }
};

TEST(Host, AHeadlessRunEndsOnSigintAndSigtermClosingTheStore) {
  struct sigaction before {};
  // With a null new action, sigaction only reads the current handler, kept here for the comparison
  // at the end.
  sigaction(SIGTERM, nullptr, &before);
  for (int sig : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(sig);
    test_runner t;
    run_options o;
    o.headless = true;
    o.frames = -1;  // only the signal ends it
    o.data_dir = t.data_dir();
    log_capture cap;
    int frames_after = 0;
    const int code = host::run(o, [&] {
      settings::set_int("before_the_signal", 1);
      scene::create_object("count")->add_component<frame_counter>()->n = &frames_after;
      // raise returns only after the handler has run, so the signal is already noted when setup
      // ends. The run must therefore install its handlers before calling this callback; under the
      // default action the signal would kill the whole test process.
      std::raise(sig);
    });
    EXPECT_EQ(code, 0);
    // The run may finish the frame it is about to enter, but no more.
    EXPECT_LE(frames_after, 1);
    EXPECT_TRUE(cap.contains(sig == SIGINT ? "SIGINT received" : "SIGTERM received"));
    EXPECT_FALSE(settings::is_open());
    // Closed, not abandoned: the journal was folded into the file and removed.
    EXPECT_FALSE(file::exists(t.data_dir() + "/settings.db-wal"));
    // Reopening the file shows that the value reached the disk; closing it again leaves the store
    // shut for the next signal's run.
    ASSERT_TRUE(settings::open_file(t.data_dir() + "/settings.db"));
    EXPECT_EQ(settings::get_int("before_the_signal"), 1);
    settings::close();
  }
  // The handlers are the run's own: afterwards the process has its old ones back.
  struct sigaction now {};
  sigaction(SIGTERM, nullptr, &now);
  EXPECT_EQ(now.sa_handler, before.sa_handler);
}

// Exit code 2 stands for a run refused at the start. The callback doubles as a probe: if it is
// ever called, the run got too far.
TEST(Host, ARunRefusesAScreenshotFolderThatIsNotThere) {
  test_runner t;
  run_options o;
  o.headless = true;
  o.frames = 1;
  o.data_dir = t.data_dir();
  o.screenshot = t.data_dir() + "/no/such/folder/shot.png";
  log_capture cap;
  bool started = false;
  EXPECT_EQ(host::run(o, [&] { started = true; }), 2);
  EXPECT_FALSE(started) << "refused before the run, not after it";
  EXPECT_TRUE(cap.contains("does not exist"));
  // The refusal must not create the first part of the absent path as a side effect.
  EXPECT_FALSE(file::exists(t.data_dir() + "/no"));

  o.screenshot = t.data_dir();  // a folder where the file should go
  EXPECT_EQ(host::run(o, [&] { started = true; }), 2);
  EXPECT_FALSE(started);
  EXPECT_TRUE(cap.contains("names a folder"));
}

TEST(Host, TheLanguageFlagIsTheSystemLanguageTheGameSees) {
  test_runner t;
  run_options o;
  o.headless = true;
  // Even with zero frames the setup callback runs, which is enough to read the language from
  // inside the run.
  o.frames = 0;
  o.data_dir = t.data_dir();
  o.language = "Russian";
  std::string seen;
  EXPECT_EQ(host::run(o, [&] { seen = application::system_language(); }), 0);
  EXPECT_EQ(seen, "Russian");
  // The override outlives the run, so it is cleared for the tests that follow.
  application::set_system_language("");
}

TEST(Application, SavesNeverGoToASharedFolderWithoutAHome) {
  // Without XDG_DATA_HOME and HOME the saves go to the home folder the system knows for this user, and
  // with none known the run is refused; never a fixed folder under /tmp that another user could own.
  // Shown in a child process run as a user the system does not know (only root may become one).
  if (::geteuid() != 0) GTEST_SKIP() << "needs to become a user without a home folder";
  // Walks upward from 50000 to the first user id without an entry in the user database.
  uid_t stranger = 50000;
  while (::getpwuid(stranger)) ++stranger;
  // The work is done in a child because root cannot get its identity back after setuid, and the
  // changed environment dies with it. Test assertions made in the child would not reach the
  // parent, so each failed step has its own exit code: 90 for setuid, 1 for a non-empty path, 2
  // for the wrong log, 3 for a run that was not refused. _exit also skips the exit handlers
  // inherited from the parent.
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("HOME");
    if (::setuid(stranger) != 0) ::_exit(90);
    log::set_echo(false);
    log_capture cap;
    application::set_persistent_data_path("");
    if (!application::persistent_data_path().empty()) ::_exit(1);
    if (cap.count(log_level::error) != 1 || !cap.contains("--data")) ::_exit(2);
    run_options o;
    o.headless = true;
    o.frames = 1;
    bool started = false;
    if (host::run(o, [&] { started = true; }) != 2 || started) ::_exit(3);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // The exit status means something only if the child exited by itself, so a child killed by a
  // signal fails here first.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(Application, LinksDoNotReachTheDesktopOpenerInAHeadlessRun) {
  // A stand-in opener first on the PATH notes every call; a headless run must never start it.
  test_runner t;
  const std::string bin = t.data_dir() + "/bin";
  const std::string mark = t.data_dir() + "/opened";
  ASSERT_TRUE(file::make_dirs(bin));
  // The script appends its arguments to the mark file, so the file exists only if the opener ran.
  // It also needs the execute bit set next; without it the opener could never start and the test
  // would pass without proving anything.
  ASSERT_TRUE(file::write_atomic(bin + "/xdg-open", "#!/bin/sh\necho \"$@\" >> " + mark + "\n"));
  ::chmod((bin + "/xdg-open").c_str(), 0755);
  // Copied into a string before PATH is changed, since setenv may invalidate the pointer from
  // getenv; an unset PATH becomes empty because a string cannot be built from null.
  const std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", (bin + ":" + old_path).c_str(), 1);
  application::set_headless(true);
  // Opening links is switched on so that headless mode is the only thing left to hold the opener
  // back.
  application::set_open_url_enabled(true);
  log_capture cap;
  EXPECT_TRUE(application::open_url("https://example.org/headless"));
  // The link counts as opened and is remembered although no program starts. The pause that follows
  // gives an opener launched in the background time to leave its mark.
  EXPECT_EQ(application::last_opened_url(), "https://example.org/headless");
  ::usleep(200 * 1000);
  EXPECT_FALSE(file::exists(mark));
  EXPECT_TRUE(cap.contains("headless"));
  ::setenv("PATH", old_path.c_str(), 1);
  application::set_open_url_enabled(false);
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
  // A file: address is refused, and the refusal must leave the last opened link as it was.
  EXPECT_FALSE(application::open_url("file:///etc/passwd"));
  EXPECT_EQ(application::last_opened_url(), "https://example.org/page");
  EXPECT_EQ(application::persistent_data_path(), t.data_dir());
  application::quit();
  EXPECT_TRUE(application::quit_requested());
  // The request stays set until cleared, and would otherwise be seen by later tests in this
  // process.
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
  // One warning for each of the three failed lookups: climbing out, an absolute path and an
  // unknown name.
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
  // Opening a FIFO for reading normally blocks until a writer comes, and /dev/zero never reaches
  // an end, so a loader that read before checking the file type would hang here instead of
  // failing.
  ASSERT_EQ(::mkfifo((content + "/lang/fifo.txt").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", content + "/lang/zero.txt");
  ASSERT_TRUE(file::write_atomic(content + "/lang/good.txt", std::string_view("k;v")));
  ::setenv("BRAK_CONTENT_DIR", content.c_str(), 1);
  for (const char* name : {"lang/folder", "lang/fifo", "lang/zero", "lang"}) {
    SCOPED_TRACE(name);
    // A new capture for each name keeps the count at one per lookup; has_text is asked only after
    // the count is taken.
    log_capture cap;
    EXPECT_EQ(resources::load_text(name), "");
    EXPECT_EQ(cap.count(log_level::warning), 1);
    EXPECT_FALSE(resources::has_text(name));
  }
  // The control case: it shows that the content folder set above is really the one being read, so
  // the empty results are refusals.
  EXPECT_EQ(resources::load_text("lang/good"), "k;v");
  ::unsetenv("BRAK_CONTENT_DIR");
}

TEST(Screen, ResolutionRequestsInAHeadlessRun) {
  test_runner t;
  screen::set_resolution(800, 600, false);
  EXPECT_EQ(screen::width(), 800);
  EXPECT_EQ(screen::height(), 600);
  log_capture cap;
  // A zero width is refused and the earlier 800 stays.
  screen::set_resolution(0, 600, false);
  EXPECT_EQ(screen::width(), 800);
}

TEST(Scenes, ALoadRequestedInAFrameHappensAtItsEnd) {
  test_runner t;
  scene_manager::register_scene("one", [] { scene::create_object("from_one"); });
  scene_manager::register_scene("two", [] { scene::create_object("from_two"); });
  ASSERT_TRUE(t.load("one"));
  // This only records the request: the old scene's object can still be found until the step ends.
  // An unknown name, tried below, logs one error and leaves the active scene in place.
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

// What the frame that loads a scene would draw is that scene as built, before any start has run (screens
// its starts hide included): it draws nothing, and the next frame draws the scene started.
struct starts_flag : component {
  // Static because the scene creates the component and the test holds no pointer to it. It keeps
  // its value between scenes, so the test resets it before stepping.
  static inline bool started = false;
  void start() override { started = true; }
};

// Counts draws, and separately those made while no starts_flag has started.
struct draw_watch : frame_system {
  int draws = 0, draws_before_start = 0;
  void draw() override {
    ++draws;
    if (!starts_flag::started) ++draws_before_start;
  }
};

TEST(Scenes, TheFrameThatLoadsASceneDrawsNothingTheNextDrawsItStarted) {
  test_runner t;
  draw_watch watch;
  // The runtime is handed the address of a local, so the watch must be removed before the test
  // returns.
  runtime::add_system(&watch, system_order::other);
  scene_manager::register_scene("plain", [] { scene::create_object("plain"); });
  scene_manager::register_scene("with_start",
                                [] { scene::create_object("o")->add_component<starts_flag>(); });
  ASSERT_TRUE(t.load("plain"));
  starts_flag::started = false;
  t.step();
  EXPECT_EQ(watch.draws, 1) << "an ordinary frame draws";
  // The plain scene has no starts_flag, so its one draw was counted as before the start; zeroing
  // the count leaves only draws of the new scene.
  watch.draws_before_start = 0;
  scene_manager::load_scene("with_start");
  t.step();
  EXPECT_EQ(watch.draws, 1) << "the loading frame draws nothing";
  t.step();
  EXPECT_EQ(watch.draws, 2);
  // The second step runs start before it draws, so its draw already finds the flag set.
  EXPECT_EQ(watch.draws_before_start, 0);
  runtime::remove_system(&watch);
}

}  // namespace
}  // namespace eng
