#pragma once
// Test fakes for the outside services. Each records what the game asked of it and answers as the test
// scripted; answers arrive through services::post like the real ones (step a frame, or call
// services::deliver_posted(), to receive them). eng::test_runner puts fresh fakes in force.
//
//   fake_services::adverts().set_ready("rewardedVideo", true);
//   fake_services::adverts().set_next_result(ad_result::skipped);
//   ... game code offers and shows ...
//   EXPECT_EQ(fake_services::adverts().shows().size(), 1u);
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/services.h"

namespace eng {

class fake_adverts : public advert_service {
 public:
  struct show_call {
    std::string placement;
    ad_result result;  // what was (or will be) answered
  };

  void initialize(std::string_view game_id, bool test_mode) override;
  bool is_supported() const override { return supported_; }
  bool is_initialized() const override { return initialized_; }
  // Not ready unless set_ready() said so.
  bool is_ready(std::string_view placement) const override;
  // A ready placement answers the next scripted result (finished when none is queued) and stays ready;
  // a placement that is not ready answers failed.
  void show(std::string_view placement, std::function<void(ad_result)> on_result) override;
  // From show() until its answer is delivered.
  bool is_showing() const override { return showing_ > 0; }
  void clear_cache() override { ++cache_clears_; }

  void set_supported(bool on) { supported_ = on; }
  void set_ready(std::string_view placement, bool ready);
  void set_next_result(ad_result r) { next_.push_back(r); }

  const std::string& game_id() const { return game_id_; }
  bool test_mode() const { return test_mode_; }
  int initialize_calls() const { return init_calls_; }
  // How often the game asked whether a placement was ready (what it considered offering).
  int ready_checks(std::string_view placement) const;
  const std::vector<show_call>& shows() const { return shows_; }
  int cache_clears() const { return cache_clears_; }

 private:
  bool supported_ = true, initialized_ = false, test_mode_ = false;
  int init_calls_ = 0, cache_clears_ = 0, showing_ = 0;
  std::string game_id_;
  std::map<std::string, bool, std::less<>> ready_;
  mutable std::map<std::string, int, std::less<>> checks_;
  std::deque<ad_result> next_;
  std::vector<show_call> shows_;
};

class fake_games_platform : public games_platform_service {
 public:
  struct score_call {
    long long score;
    std::string board_id;
    bool ok;
  };

  void activate() override { ++activations_; }
  // Answers the scripted result (true by default); signed in from the answer on.
  void sign_in(std::function<void(bool ok)> done) override;
  bool is_signed_in() const override { return signed_in_; }
  // Answers false when not signed in, otherwise the scripted result (true by default).
  void report_score(long long score, std::string_view board_id, std::function<void(bool ok)> done) override;
  void show_leaderboard(std::string_view board_id) override { boards_shown_.emplace_back(board_id); }
  void sign_out() override;

  void set_sign_in_result(bool ok) { sign_in_ok_ = ok; }
  void set_report_result(bool ok) { report_ok_ = ok; }
  // Signed in at once, without a sign-in call (a test that starts mid-session).
  void set_signed_in(bool on) { signed_in_ = on; }

  int activations() const { return activations_; }
  int sign_in_calls() const { return sign_ins_; }
  int sign_out_calls() const { return sign_outs_; }
  const std::vector<score_call>& scores() const { return scores_; }
  // The best accepted score of a board; false when none was accepted.
  bool best_score(std::string_view board_id, long long& out) const;
  const std::vector<std::string>& boards_shown() const { return boards_shown_; }

 private:
  bool signed_in_ = false, sign_in_ok_ = true, report_ok_ = true;
  int activations_ = 0, sign_ins_ = 0, sign_outs_ = 0;
  std::vector<score_call> scores_;
  std::vector<std::string> boards_shown_;
};

class fake_analytics : public analytics_service {
 public:
  struct event {
    std::string name;
    params parameters;
    // The value of a parameter; empty when absent.
    std::string param(std::string_view key) const;
  };

  void custom_event(std::string_view name, const params& parameters = {}) override;

  const std::vector<event>& events() const { return events_; }
  int count(std::string_view name) const;
  // The last event of that name, or nullptr.
  const event* last(std::string_view name) const;
  void clear() { events_.clear(); }

 private:
  std::vector<event> events_;
};

class fake_share : public share_service {
 public:
  struct share_call {
    std::string image_path;
    std::string subject;
    std::string text;
    bool image_existed;  // whether the file was there when shared
  };
  void share_image(const std::string& image_path, std::string_view subject, std::string_view text) override;
  const std::vector<share_call>& shares() const { return shares_; }

 private:
  std::vector<share_call> shares_;
};

class fake_links : public link_service {
 public:
  // Records the address and answers the scripted result (true by default).
  bool open(std::string_view url) override;
  void set_result(bool ok) { ok_ = ok; }
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  bool ok_ = true;
  std::vector<std::string> opened_;
};

// The fakes in force. If other services are in force, fresh fakes replace them (with an error logged, as
// a test that drives a fake must have put fakes in force).
class fake_services {
 public:
  static fake_adverts& adverts();
  static fake_games_platform& games_platform();
  static fake_analytics& analytics();
  static fake_share& share();
  static fake_links& links();
};

}  // namespace eng
