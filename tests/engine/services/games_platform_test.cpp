// The desktop games platform: local sign-in, the board file, the board overlay.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "engine/services/advert_panel.h"
#include "engine/services/board_overlay.h"
#include "engine/services/desktop_adverts.h"
#include "engine/services/desktop_games_platform.h"
#include "engine/services/json_value.h"
#include "services_fixture.h"

namespace eng {
namespace {

class DesktopGamesPlatform : public desktop_services_test {
 protected:
  std::vector<bool> answers;
  std::function<void(bool)> note() {
    return [this](bool ok) { answers.push_back(ok); };
  }
  desktop_games_platform& gp() { return dynamic_cast<desktop_games_platform&>(services::games_platform()); }
  void sign_in() {
    gp().activate();
    gp().sign_in(nullptr);
    runner.step();
    ASSERT_TRUE(gp().is_signed_in());
  }
  long long best(std::string_view board) {
    long long b = -1;
    return gp().best_score(board, b) ? b : -1;
  }
};

TEST_F(DesktopGamesPlatform, SignInSucceedsLocallyAfterActivation) {
  gp().sign_in(note());
  runner.step();
  EXPECT_EQ(answers, (std::vector<bool>{false}));
  EXPECT_FALSE(gp().is_signed_in());

  gp().activate();
  gp().sign_in(note());
  EXPECT_FALSE(gp().is_signed_in());  // signed in with the answer
  EXPECT_EQ(answers.size(), 1u);
  runner.step();
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));
  EXPECT_TRUE(gp().is_signed_in());

  gp().sign_out();
  EXPECT_FALSE(gp().is_signed_in());

  // Signing out while the answer is on its way: the sign-out stands.
  gp().sign_in(note());
  gp().sign_out();
  runner.step();
  EXPECT_EQ(answers.back(), false);
  EXPECT_FALSE(gp().is_signed_in());
}

TEST_F(DesktopGamesPlatform, KeepsTheBestScorePerBoardAcrossSessions) {
  gp().report_score(50, "best_score", note());  // not signed in
  sign_in();
  gp().report_score(120, "best_score", note());
  gp().report_score(80, "best_score", note());  // lower: accepted, not kept
  gp().report_score(7, "weekly \"run\"", note());
  gp().report_score(9, "", note());
  EXPECT_EQ(answers.size(), 1u);  // only the refusal, delivered by the sign-in step
  runner.step();
  EXPECT_EQ(answers, (std::vector<bool>{false, true, true, true, false}));
  EXPECT_EQ(best("best_score"), 120);
  EXPECT_EQ(best("weekly \"run\""), 7);

  // A new session reads the same file.
  services::use_desktop();
  EXPECT_EQ(best("best_score"), 120);
  EXPECT_EQ(best("weekly \"run\""), 7);
  EXPECT_EQ(best("other"), -1);
  sign_in();
  gp().report_score(121, "best_score", nullptr);
  services::use_desktop();
  EXPECT_EQ(best("best_score"), 121);

  json_value doc;
  std::string text;
  ASSERT_TRUE(file::read_all(desktop_games_platform::board_path(), text));
  ASSERT_TRUE(json_value::parse(text, doc));
}

TEST_F(DesktopGamesPlatform, ADamagedBoardFileIsSetAsideAndTheBoardsStartAgain) {
  struct row {
    const char* what;
    const char* text;
    long long kept;  // what "best_score" reads afterwards
    bool set_aside;
  };
  const row rows[] = {
      {"garbage", "\x01\x02not json at all", -1, true},
      {"cut short", "{\"boards\":{\"best_score\":12", -1, true},
      {"wrong shape", "[1,2,3]", -1, true},
      {"boards not an object", "{\"boards\":5}", -1, true},
      {"one bad entry", "{\"boards\":{\"best_score\":40,\"x\":\"high\",\"y\":1.5}}", 40, false},
      {"empty file", "", -1, true},
  };
  int copies = 0;
  for (const auto& r : rows) {
    const std::string path = desktop_games_platform::board_path();
    const std::string aside = path + ".damaged-" + std::to_string(copies + 1);
    ASSERT_TRUE(file::write_atomic(path, std::string_view(r.text)));
    services::use_desktop();
    log_capture cap;
    EXPECT_EQ(best("best_score"), r.kept) << r.what;
    EXPECT_GE(cap.count(log_level::warning), 1) << r.what;
    EXPECT_EQ(cap.count(log_level::error), 0) << r.what;
    // A file with damaged entries is copied aside whole too, so the entries are not lost with the next save.
    const bool copied = r.set_aside || r.kept >= 0;
    EXPECT_EQ(file::exists(aside), copied) << r.what;
    if (copied) {
      ++copies;
      std::string was;
      ASSERT_TRUE(file::read_all(aside, was));
      EXPECT_EQ(was, r.text) << r.what;  // nothing the player had is thrown away
    }
    // Play goes on: a new best is stored in a sound file.
    sign_in();
    gp().report_score(300, "best_score", nullptr);
    services::use_desktop();
    EXPECT_EQ(best("best_score"), 300) << r.what;
  }
  // Every damaged copy is still there, none overwritten by a later one.
  for (int n = 1; n <= copies; ++n)
    EXPECT_TRUE(file::exists(desktop_games_platform::board_path() + ".damaged-" + std::to_string(n))) << n;
}

TEST_F(DesktopGamesPlatform, ABoardFileThatCannotBeReadIsNeverReplaced) {
  // A folder, a FIFO, an endless device where the board should be: one error, the session goes on, and
  // the thing in the file's place is left as it was.
  const std::string path = desktop_games_platform::board_path();
  struct row {
    const char* what;
    std::function<void()> make;
  };
  const row rows[] = {
      {"a folder", [&] { ASSERT_TRUE(file::make_dirs(file::join(path, "inside"))); }},
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
      {"an endless device", [&] { std::filesystem::create_symlink("/dev/zero", path); }},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
    r.make();
    const auto type = std::filesystem::symlink_status(path).type();
    services::use_desktop();
    log_capture cap;
    sign_in();
    answers.clear();
    gp().report_score(500, "best_score", note());
    gp().report_score(400, "best_score", note());
    runner.step();
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));  // not stored; the lower one is no new best
    EXPECT_EQ(best("best_score"), 500);                    // kept for the session
    EXPECT_EQ(cap.count(log_level::error), 1);
    EXPECT_TRUE(cap.contains(path));
    EXPECT_EQ(std::filesystem::symlink_status(path).type(), type);
    EXPECT_FALSE(file::exists(path + ".damaged-1"));
  }
  std::error_code ec;
  std::filesystem::remove_all(path, ec);

  // Readable again: the session's best joins what the file holds and is stored.
  ASSERT_TRUE(file::make_dirs(path));
  services::use_desktop();
  sign_in();
  gp().report_score(500, "best_score", nullptr);
  std::filesystem::remove_all(path, ec);
  ASSERT_TRUE(file::write_atomic(path, std::string_view("{\"boards\":{\"best_score\":700,\"weekly\":3}}")));
  gp().report_score(20, "weekly", nullptr);
  services::use_desktop();
  EXPECT_EQ(best("best_score"), 700);
  EXPECT_EQ(best("weekly"), 20);
}

TEST_F(DesktopGamesPlatform, ALargeBoardLoadsMergingRepeatedNamesToTheirBest) {
  // Names repeated in the file (a hand-merged board) keep their best; a big board loads in one pass.
  constexpr int n = 100000;
  std::string text = "{\"boards\":{";
  for (int i = 0; i < n; ++i) {
    if (i) text += ',';
    text += "\"b" + std::to_string(i % (n / 2)) + "\":" + std::to_string(i);
  }
  text += "}}";
  ASSERT_TRUE(file::write_atomic(desktop_games_platform::board_path(), text));
  services::use_desktop();
  EXPECT_EQ(best("b0"), n / 2);
  EXPECT_EQ(best("b" + std::to_string(n / 2 - 1)), n - 1);
  EXPECT_EQ(best("b" + std::to_string(n / 2)), -1);
}

TEST_F(DesktopGamesPlatform, TheBoardShowsTheBestAndClosesOnItsControlOrTheBackKey) {
  gp().show_leaderboard("best_score");  // not signed in: nothing
  EXPECT_FALSE(gp().overlay().is_open());
  sign_in();
  gp().show_leaderboard("best_score");
  ASSERT_TRUE(gp().overlay().is_open());
  EXPECT_EQ(gp().overlay().line(), "No score yet");
  EXPECT_TRUE(services::blocks_input());
  click(centre(board_overlay::close_rect(screen_size())));
  EXPECT_FALSE(gp().overlay().is_open());
  EXPECT_FALSE(services::blocks_input());

  gp().report_score(4321, "best_score", nullptr);
  gp().show_leaderboard("best_score");
  EXPECT_EQ(gp().overlay().line(), "1. Player  4321");
  EXPECT_EQ(gp().overlay().board_id(), "best_score");
  runner.step(3);
  EXPECT_TRUE(gp().overlay().is_open());  // stays until closed
  runner.input.key_down(key_code::escape);
  runner.step();
  EXPECT_FALSE(gp().overlay().is_open());

  gp().show_leaderboard("best_score");
  gp().sign_out();
  EXPECT_FALSE(gp().overlay().is_open());
}

TEST_F(DesktopGamesPlatform, AnAdvertOverTheBoardTakesTheInput) {
  sign_in();
  gp().show_leaderboard("best_score");
  auto& ads = services::adverts();
  ads.initialize("1234567", false);
  runner.step_seconds(desktop_adverts::load_seconds);
  std::vector<ad_result> results;
  ads.show("rewardedVideo", [&](ad_result r) { results.push_back(r); });
  runner.input.key_down(key_code::escape);
  runner.step();
  EXPECT_EQ(results, (std::vector<ad_result>{ad_result::skipped}));
  EXPECT_TRUE(gp().overlay().is_open());
  EXPECT_TRUE(services::blocks_input());  // the board still covers the game
}

}  // namespace
}  // namespace eng
