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
  services::post([this, cb = std::move(done)] {
    // A sign-out while the answer was on its way wins: the player asked for it last.
    const bool ok = sign_in_pending_;
    sign_in_pending_ = false;
    if (ok) signed_in_ = true;
    if (cb) cb(ok);
  });
}

void desktop_games_platform::sign_out() {
  signed_in_ = false;
  sign_in_pending_ = false;
  overlay_.close();
}

void desktop_games_platform::load() {
  if (loaded_) return;
  loaded_ = true;
  best_.clear();
  const std::string path = board_path();
  std::string text;
  if (!file::read_all(path, text)) return;  // no board yet: a first launch
  json_value doc;
  std::string why;
  const json_value* boards = nullptr;
  if (json_value::parse(text, doc, &why)) {
    boards = doc.find("boards");
    if (!boards || !boards->is_object()) why = "no \"boards\" object";
  }
  if (!boards || !boards->is_object()) {
    const std::string aside = path + ".damaged";
    file::remove(aside);
    file::rename(path, aside);
    log::warning("games platform: the board file is damaged (" + why + "); set aside as " + aside +
                 ", boards start empty");
    return;
  }
  for (const auto& [id, v] : boards->members()) {
    long long score = 0;
    if (id.empty() || !v.as_int64(score)) {
      log::warning("games platform: skipped a damaged entry '" + id + "' in the board file");
      continue;
    }
    bool merged = false;
    for (auto& b : best_)
      if (b.first == id) {
        b.second = std::max(b.second, score);
        merged = true;
      }
    if (!merged) best_.emplace_back(id, score);
  }
}

bool desktop_games_platform::save() {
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

bool desktop_games_platform::best_score(std::string_view board_id, long long& out) {
  load();
  for (const auto& b : best_)
    if (b.first == board_id) {
      out = b.second;
      return true;
    }
  return false;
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
    auto it = std::find_if(best_.begin(), best_.end(), [&](const auto& b) { return b.first == board_id; });
    if (it == best_.end()) {
      best_.emplace_back(std::string(board_id), score);
      ok = save();
    } else if (score > it->second) {
      it->second = score;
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
