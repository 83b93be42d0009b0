/*
 * Links the stored best score to the platform's leaderboard service. Waking settles GC_on, which
 * then gates the automatic sign-in, the board display and the score report; a successful sign-in
 * goes straight on to report the current best.
 */
#include "game/ui/Leaderboards.h"

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/services/services.h"
#include "game/core/S.h"
#include "game/core/player.h"
#include "game/core/tovik.h"

namespace game {

void Leaderboards::awake() {
  using eng::runtime_platform;
  const runtime_platform p = eng::application::platform();
  if (p == runtime_platform::windows_editor || p == runtime_platform::osx_editor ||
      p == runtime_platform::windows_player) {
    GC_on = false;
  } else if (GC_on) {
    eng::services::games_platform().activate();
  }
}

void Leaderboards::start() {
  if (GC_on) login();
}

void Leaderboards::login() {
  // log_in is set only by a successful answer, so a failed sign-in can be tried again with another
  // call.
  if (log_in) return;
  // The callback holds a weak reference, so an answer that comes after this component is destroyed
  // returns before touching any member.
  std::weak_ptr<bool> alive = alive_;
  eng::services::games_platform().sign_in([this, alive](bool ok) {
    if (alive.expired()) return;
    if (!ok) {
      eng::log::info("Failed to authenticate");
      return;
    }
    log_in = true;
    eng::log::info("Authenticated");
    ReportMaxScore();
  });
}

void Leaderboards::login_out() { eng::services::games_platform().sign_out(); }

void Leaderboards::open_leaderboards() {
  eng::log::info("try open GC");
  if (!GC_on) return;
  eng::log::info("GC_is_on");
  eng::services::games_platform().show_leaderboard(leaderboardID_android);
}

void Leaderboards::ReportMaxScore() {
  if (!GC_on) return;
  // Without a player there is no score to decode, so nothing is sent.
  const player* pl = S::PL.try_get();
  if (!pl) return;
  const int best = tovik::decod(pl->max_score);
  eng::log::info("Reporting score " + std::to_string(best) + " on leaderboard " + leaderboardID_android);
  eng::services::games_platform().report_score(best, leaderboardID_android, [](bool ok) {
    eng::log::info(ok ? "Reported score successfully" : "Failed to report score");
  });
}

}  // namespace game
