#pragma once
// The games platform on a desktop: sign-in succeeds locally after activation, each board keeps the player's
// best score in "leaderboard.json" in the persistent folder, and show_leaderboard opens a simple board over
// the game (board_overlay). A damaged board file is set aside as "leaderboard.json.damaged-<n>" (the first
// free n, so every damaged copy is kept) with a warning and the boards start empty; a file with some damaged
// entries is copied aside the same way and its sound entries kept. A board file that exists but cannot be
// read is never replaced: the session's scores stay in memory and the file is tried again at each report.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/services/board_overlay.h"
#include "engine/services/service_overlay.h"
#include "engine/services/services.h"

namespace eng {

class desktop_games_platform : public games_platform_service, public service_overlay {
 public:
  static constexpr const char* board_file_name = "leaderboard.json";
  static constexpr const char* player_name = "Player";
  // Far more than any real board holds; a larger file is refused, not read.
  static constexpr std::size_t board_read_limit = std::size_t{16} << 20;

  void activate() override;
  // Answers false (with a warning) before activate(); true otherwise. Signed in from the answer on.
  void sign_in(std::function<void(bool ok)> done) override;
  bool is_signed_in() const override { return signed_in_; }
  // Keeps the best score per board; answers false when not signed in, for an empty board name, or when the
  // board file could not be written (the score is still kept for this session).
  void report_score(long long score, std::string_view board_id, std::function<void(bool ok)> done) override;
  void show_leaderboard(std::string_view board_id) override;
  void sign_out() override;

  void overlay_tick(float unscaled_dt, const overlay_pointer& pointer) override;
  bool overlay_showing() const override { return overlay_.is_open(); }
  void overlay_draw() override;

  bool is_activated() const { return activated_; }
  // The stored best of a board; false when it has none.
  bool best_score(std::string_view board_id, long long& out);
  const board_overlay& overlay() const { return overlay_; }
  static std::string board_path();

 private:
  void load();
  void read_board();
  bool save();
  void merge(const std::string& id, long long score);

  bool activated_ = false;
  bool signed_in_ = false;
  bool sign_in_pending_ = false;
  bool loaded_ = false;
  bool unreadable_logged_ = false;
  std::vector<std::pair<std::string, long long>> best_;  // in file order
  struct id_hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::size_t, id_hash, std::equal_to<>> index_;  // into best_
  board_overlay overlay_;
};

}  // namespace eng
