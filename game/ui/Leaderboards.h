#pragma once
// The games-platform leaderboard of the best score: activated at creation, signed in before the first
// frame, the best score reported once signed in and after every new best.
#include <memory>
#include <string>

#include "engine/scene/component.h"

namespace game {

class Leaderboards : public eng::component {
 public:
  // The games platform is used on this platform (off on the development and Windows desktop builds).
  bool GC_on = true;
  bool log_in = false;
  std::string leaderboardID_ios;      // another store's board; not used
  std::string leaderboardID_android;  // the best-score board (configuration)

  void awake() override;
  void start() override;

  void login();
  void login_out();
  void open_leaderboards();
  // Reports the decoded best score of the player.
  void ReportMaxScore();

 private:
  // Callbacks arrive frames later; they test this so a destroyed board ignores them.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
