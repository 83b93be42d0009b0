/*
 * Stands in for the outside services in tests: calls are recorded in counters and lists and
 * answered from what the test has set. Results that go to a callback pass through services::post,
 * so a test sees them only after posted calls are delivered. The fake_services getters cast the
 * service in force to its fake type, so the test scripts and inspects the same object the game
 * calls.
 */
#include "engine/services/fake_services.h"

#include <utility>

#include "engine/core/file.h"
#include "engine/core/log.h"

namespace eng {

void fake_adverts::initialize(std::string_view game_id, bool test_mode) {
  ++init_calls_;
  initialized_ = true;
  game_id_.assign(game_id);
  test_mode_ = test_mode;
}

bool fake_adverts::is_ready(std::string_view placement) const {
  // Counts even placements that were never set ready. checks_ is mutable because this query is
  // const.
  auto c = checks_.find(placement);
  if (c == checks_.end())
    checks_.emplace(std::string(placement), 1);
  else
    ++c->second;
  auto it = ready_.find(placement);
  return it != ready_.end() && it->second;
}

void fake_adverts::set_ready(std::string_view placement, bool ready) {
  auto it = ready_.find(placement);
  if (it == ready_.end())
    ready_.emplace(std::string(placement), ready);
  else
    it->second = ready;
}

int fake_adverts::ready_checks(std::string_view placement) const {
  auto it = checks_.find(placement);
  return it == checks_.end() ? 0 : it->second;
}

void fake_adverts::show(std::string_view placement, std::function<void(ad_result)> on_result) {
  auto it = ready_.find(placement);
  ad_result r = ad_result::failed;
  if (it != ready_.end() && it->second) {
    r = ad_result::finished;
    // Only a ready placement uses up a scripted result. With skipped queued, a show that is not
    // ready answers failed and leaves the queue alone; the next ready one answers skipped, and the
    // one after that finished.
    if (!next_.empty()) {
      r = next_.front();
      next_.pop_front();
    }
  }
  // Recorded at once, so shows() already holds the result before the callback has run.
  shows_.push_back({std::string(placement), r});
  ++showing_;
  services::post([this, r, cb = std::move(on_result)] {
    // Lowered before the callback, so with no other show pending the callback finds is_showing()
    // false.
    --showing_;
    if (cb) cb(r);
  });
}

void fake_games_platform::sign_in(std::function<void(bool ok)> done) {
  ++sign_ins_;
  // Fixed at the time of the call; changing the scripted result later does not alter an answer
  // already queued.
  const bool ok = sign_in_ok_;
  services::post([this, ok, cb = std::move(done)] {
    if (ok) signed_in_ = true;
    if (cb) cb(ok);
  });
}

void fake_games_platform::sign_out() {
  ++sign_outs_;
  signed_in_ = false;
}

void fake_games_platform::report_score(long long score, std::string_view board_id,
                                       std::function<void(bool ok)> done) {
  const bool ok = signed_in_ && report_ok_;
  // Refused reports are recorded too, with ok false, and best_score() passes over them.
  scores_.push_back({score, std::string(board_id), ok});
  services::post([ok, cb = std::move(done)] {
    if (cb) cb(ok);
  });
}

bool fake_games_platform::best_score(std::string_view board_id, long long& out) const {
  bool any = false;
  for (const auto& s : scores_)
    if (s.ok && s.board_id == board_id && (!any || s.score > out)) {
      out = s.score;
      any = true;
    }
  return any;
}

std::string fake_analytics::event::param(std::string_view key) const {
  // Searched from the end, so a key given twice yields its last value, as in the line
  // desktop_analytics writes.
  for (auto it = parameters.rbegin(); it != parameters.rend(); ++it)
    if (it->first == key) return it->second;
  return {};
}

void fake_analytics::custom_event(std::string_view name, const params& parameters) {
  events_.push_back({std::string(name), parameters});
}

int fake_analytics::count(std::string_view name) const {
  int n = 0;
  for (const auto& e : events_) n += e.name == name;
  return n;
}

// The pointer leads into events_, so it is good only until the next event is recorded or clear()
// is called.
const fake_analytics::event* fake_analytics::last(std::string_view name) const {
  for (auto it = events_.rbegin(); it != events_.rend(); ++it)
    if (it->name == name) return &*it;
  return nullptr;
}

void fake_share::share_image(const std::string& image_path, std::string_view subject, std::string_view text) {
  // Whether the file exists is noted now, because a test may delete it before looking at the
  // record.
  shares_.push_back({image_path, std::string(subject), std::string(text), file::exists(image_path)});
}

bool fake_links::open(std::string_view url) {
  opened_.emplace_back(url);
  return ok_;
}

namespace {

template <class Fake, class Base>
Fake& fake_in_force(Base& (*current)(), const char* what) {
  if (auto* f = dynamic_cast<Fake*>(&current())) return *f;
  log::error(std::string("fake_services: the ") + what + " in force is not a fake; fresh fakes put in force");
  services::use_fakes();
  // The getter is called again because use_fakes() has changed the service in force. A reference
  // cast throws std::bad_cast if the type still does not match, so no null can come back.
  return dynamic_cast<Fake&>(current());
}

}  // namespace

fake_adverts& fake_services::adverts() { return fake_in_force<fake_adverts>(&services::adverts, "adverts"); }
fake_games_platform& fake_services::games_platform() {
  return fake_in_force<fake_games_platform>(&services::games_platform, "games platform");
}
fake_analytics& fake_services::analytics() {
  return fake_in_force<fake_analytics>(&services::analytics, "analytics");
}
fake_share& fake_services::share() { return fake_in_force<fake_share>(&services::share, "share sheet"); }
fake_links& fake_services::links() { return fake_in_force<fake_links>(&services::links, "link opener"); }

}  // namespace eng
