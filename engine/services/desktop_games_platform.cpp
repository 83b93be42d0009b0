/*
 * Keeps one best score per board in memory and mirrors the whole set to a JSON file, which is read
 * at the first score lookup or the first signed-in report with a board name. best_ holds the
 * scores and index_ maps a board name to its position there; merge() is the one place that adds to
 * either, so they stay in step. loaded_ tells whether memory may replace the file: while it is
 * false, save() refuses and load() reads again. Answers to callers go through services::post, so a
 * callback does not run inside the call that was given it.
 */
#include "engine/services/desktop_games_platform.h"

#include <algorithm>
#include <utility>

#include "engine/core/file.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/services/json_value.h"

namespace eng {

std::string desktop_games_platform::board_path() {
  return file::join(application::persistent_data_path(), board_file_name);
}

void desktop_games_platform::activate() {
  if (activated_) return;
  activated_ = true;
  log::info("games platform: desktop board in " + board_path());
}

void desktop_games_platform::sign_in(std::function<void(bool ok)> done) {
  if (!activated_) {
    log::warning("games platform: sign-in before activate(); answered false");
    services::post([cb = std::move(done)] {
      if (cb) cb(false);
    });
    return;
  }
  sign_in_pending_ = true;
  // The posted call holds a plain this, so the platform object must outlive the answer.
  services::post([this, cb = std::move(done)] {
    // A sign-out while the answer was on its way wins: the player asked for it last.
    const bool ok = sign_in_pending_;
    sign_in_pending_ = false;
    // Set before the callback runs, so the callback can already report a score.
    if (ok) signed_in_ = true;
    if (cb) cb(ok);
  });
}

// Clearing sign_in_pending_ turns a sign-in answer that is still queued into false.
void desktop_games_platform::sign_out() {
  signed_in_ = false;
  sign_in_pending_ = false;
  overlay_.close();
}

namespace {

// The first free "<path>.damaged-<n>": every damaged copy is kept, none overwrites an older one.
std::string free_aside_name(const std::string& path) {
  for (int n = 1;; ++n) {
    std::string p = path + ".damaged-" + std::to_string(n);
    if (!file::exists(p)) return p;
  }
}

}  // namespace

void desktop_games_platform::load() {
  if (loaded_) return;
  // Scores kept while the file could not be read join what the file holds.
  auto session = std::move(best_);
  // A moved-from vector has no specified content, so it is cleared explicitly. index_ must go with
  // it, as its positions refer to the old entries.
  best_.clear();
  index_.clear();
  read_board();
  // merge() keeps the higher score: 50 from this session against 70 in the file leaves 70.
  for (auto& [id, score] : session) merge(id, score);
}

void desktop_games_platform::read_board() {
  const std::string path = board_path();
  std::string text;
  const file::read_result r = file::read_all(path, text, board_read_limit);
  if (r.missing()) {
    // A missing file counts as loaded, otherwise save() would refuse to create the first one.
    loaded_ = true;  // no board yet: a first launch
    return;
  }
  if (!r) {
    // Not "no board": writing one now would replace a board that may hold better scores. Scores of this
    // session are kept in memory and the file is tried again at the next report.
    if (!unreadable_logged_)
      log::error("games platform: cannot read the board file " + path + " (" + r.why +
                 "); scores of this session are not stored until it can be read");
    unreadable_logged_ = true;
    return;
  }
  // Set ahead of the parsing; the branches below that fail to preserve a damaged file take it
  // back.
  loaded_ = true;
  json_value doc;
  std::string why;
  const json_value* boards = nullptr;
  if (json_value::parse(text, doc, &why)) {
    boards = doc.find("boards");
    if (!boards || !boards->is_object()) why = "no \"boards\" object";
  }
  if (!boards || !boards->is_object()) {
    const std::string aside = free_aside_name(path);
    if (!file::rename(path, aside)) {
      log::error("games platform: the board file is damaged (" + why + ") and cannot be set aside as " +
                 aside + "; scores of this session are not stored");
      // The damaged file is still in its place, so save() has to stay blocked or it would
      // overwrite it.
      loaded_ = false;
      unreadable_logged_ = true;
      return;
    }
    log::warning("games platform: the board file is damaged (" + why + "); set aside as " + aside +
                 ", boards start empty");
    // loaded_ stays true here: the old file has been moved away, so the next save can write a new
    // one.
    return;
  }
  int damaged = 0;
  for (const auto& [id, v] : boards->members()) {
    long long score = 0;
    // An empty name counts as damage too, since report_score() accepts no score under one.
    if (id.empty() || !v.as_int64(score)) {
      ++damaged;
      continue;
    }
    merge(id, score);
  }
  if (damaged > 0) {
    // The next save writes the sound entries only; the file as found stays beside it.
    const std::string aside = free_aside_name(path);
    const bool kept = file::write_atomic(aside, text);
    log::warning("games platform: skipped " + std::to_string(damaged) + " damaged " +
                 (damaged == 1 ? "entry" : "entries") + " in the board file" +
                 (kept ? "; the file as found is kept as " + aside : "; could not keep a copy"));
    // Without a copy, a save would lose the damaged entries for good. The sound ones already
    // merged stay in best_; the next load() treats them as session scores and merges them again,
    // which changes nothing because the maximum is kept.
    if (!kept) {
      loaded_ = false;
      unreadable_logged_ = true;
    }
  }
}

void desktop_games_platform::merge(const std::string& id, long long score) {
  // best_.size() is the position a new entry is about to get: with two boards stored, a third gets
  // 2 and emplace_back puts it there. For a known name the offered value is ignored and it->second
  // is the existing position.
  auto [it, fresh] = index_.try_emplace(id, best_.size());
  if (fresh)
    best_.emplace_back(id, score);
  else
    best_[it->second].second = std::max(best_[it->second].second, score);
}

// Writes every board each time, as in {"boards":{"a":120,"b":75}}. False means the scores are held
// in memory only.
bool desktop_games_platform::save() {
  if (!loaded_) return false;
  std::string out = "{\"boards\":{";
  for (std::size_t i = 0; i < best_.size(); ++i) {
    if (i) out += ',';
    json_value::append_quoted(out, best_[i].first);
    out += ':';
    out += std::to_string(best_[i].second);
  }
  out += "}}\n";
  return file::write_atomic(board_path(), out);
}

// Needs no sign-in. out is left untouched when the board has no score.
bool desktop_games_platform::best_score(std::string_view board_id, long long& out) {
  load();
  const auto it = index_.find(board_id);
  if (it == index_.end()) return false;
  out = best_[it->second].second;
  return true;
}

void desktop_games_platform::report_score(long long score, std::string_view board_id,
                                          std::function<void(bool ok)> done) {
  bool ok = false;
  if (!signed_in_) {
    log::info("games platform: not signed in; score " + std::to_string(score) + " not reported");
  } else if (board_id.empty()) {
    log::warning("games platform: report_score needs a board name");
  } else {
    load();
    const auto it = index_.find(board_id);
    // An equal score takes the other branch: 100 against a stored 100 answers true without writing
    // the file.
    if (it == index_.end() || score > best_[it->second].second) {
      merge(std::string(board_id), score);
      ok = save();
    } else {
      ok = true;  // not a new best: the board already holds a better one
    }
  }
  services::post([cb = std::move(done), ok] {
    if (cb) cb(ok);
  });
}

void desktop_games_platform::show_leaderboard(std::string_view board_id) {
  if (!signed_in_) {
    log::info("games platform: not signed in; the board is not shown");
    return;
  }
  if (board_id.empty()) {
    log::warning("games platform: show_leaderboard needs a board name");
    return;
  }
  long long best = 0;
  // Without a score, best stays 0 and has tells the overlay so.
  const bool has = best_score(board_id, best);
  overlay_.open(board_id, player_name, has, best);
}

void desktop_games_platform::overlay_tick(float unscaled_dt, const overlay_pointer& pointer) {
  (void)unscaled_dt;
  overlay_.update(pointer);
}

void desktop_games_platform::overlay_draw() {
  overlay_.draw(vec2(static_cast<float>(screen::width()), static_cast<float>(screen::height())));
}

}  // namespace eng
