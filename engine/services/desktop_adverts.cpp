/*
 * Simulates advert loading with timestamps and showing with a panel, one advert at a time.
 * initialize sets a common ready time; show checks readiness, stores the callback and opens the
 * panel; overlay_tick drives the panel and turns its outcome into an answer. Every result,
 * refusals included, goes through services::post instead of being called in place, and an empty
 * callback is accepted.
 */
#include "engine/services/desktop_adverts.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/application.h"
#include "engine/settings/settings.h"

namespace eng {

// Read afresh on each call, so changing the setting takes effect at once, even after
// initialisation. Only the exact text "1" counts in the environment variable; otherwise the
// setting decides.
bool desktop_adverts::failing() {
  const char* env = std::getenv("BRAK_ADS_FAIL");
  if (env && std::string_view(env) == "1") return true;
  return settings::get_int(fail_setting, 0) == 1;
}

void desktop_adverts::initialize(std::string_view game_id, bool test_mode) {
  if (game_id.empty()) {
    log::warning("adverts: initialise needs the game's identifier; adverts stay off");
    return;
  }
  // A repeated call keeps the first identifier, mode and ready time.
  if (initialized_) {
    log::info("adverts: already initialised");
    return;
  }
  initialized_ = true;
  game_id_.assign(game_id);
  test_mode_ = test_mode || application::is_development_build();
  all_ready_at_ = time::unscaled_time() + load_seconds;
  log::info("adverts: desktop adverts for '" + game_id_ + "'" + (test_mode_ ? " (test mode)" : "") +
            (failing() ? "; failing on purpose" : ""));
}

// The later of the common time and the placement's own. Initialised at 0 s, all are ready at 1.5;
// one whose advert ends at 10 waits until 11.5 while the others stay ready.
double desktop_adverts::ready_at(std::string_view placement) const {
  double t = all_ready_at_;
  for (const auto& l : loads_)
    if (l.name == placement) t = std::max(t, l.ready_at);
  return t;
}

void desktop_adverts::reload(std::string_view placement) {
  const double t = time::unscaled_time() + load_seconds;
  for (auto& l : loads_)
    if (l.name == placement) {
      l.ready_at = t;
      return;
    }
  // A placement gets an entry only after its first show; until then the common time covers it.
  loads_.push_back({std::string(placement), t});
}

bool desktop_adverts::is_ready(std::string_view placement) const {
  if (!initialized_ || placement.empty() || panel_.is_open() || failing()) return false;
  return time::unscaled_time() + 1e-6 >= ready_at(placement);
}

void desktop_adverts::show(std::string_view placement, std::function<void(ad_result)> on_result) {
  if (panel_.is_open()) {
    log::warning("adverts: show('" + std::string(placement) +
                 "') while an advert is showing; answered failed");
    services::post([cb = std::move(on_result)] {
      if (cb) cb(ad_result::failed);
    });
    return;
  }
  // Also covers adverts not initialised, an empty name and failing on purpose, since is_ready
  // refuses them all.
  if (!is_ready(placement)) {
    log::info("adverts: placement '" + std::string(placement) + "' is not ready; answered failed");
    services::post([cb = std::move(on_result)] {
      if (cb) cb(ad_result::failed);
    });
    return;
  }
  on_result_ = std::move(on_result);
  panel_.open(placement, advert_seconds, test_mode_);
}

void desktop_adverts::clear_cache() {
  if (!initialized_) return;
  all_ready_at_ = time::unscaled_time() + load_seconds;
  // The entries can go: each was set to an earlier moment plus the same load time, so none is
  // later than the new common time.
  loads_.clear();
}

void desktop_adverts::answer(ad_result r) {
  // The panel has already closed itself here but still holds the placement's name. The next load
  // starts from the end of the advert, not from its opening.
  reload(panel_.placement());
  services::post([cb = std::move(on_result_), r] {
    if (cb) cb(r);
  });
  // A moved-from std::function has no guaranteed state, so it is emptied explicitly.
  on_result_ = nullptr;
}

void desktop_adverts::overlay_tick(float unscaled_dt, const overlay_pointer& pointer) {
  switch (panel_.update(unscaled_dt, pointer)) {
    case advert_panel::outcome::finished:
      answer(ad_result::finished);
      break;
    case advert_panel::outcome::skipped:
      answer(ad_result::skipped);
      break;
    case advert_panel::outcome::none:
      break;
  }
}

void desktop_adverts::overlay_draw() {
  panel_.draw(vec2(static_cast<float>(screen::width()), static_cast<float>(screen::height())));
}

}  // namespace eng
