/*
 * Keeps one language table in memory as raw lines and answers key lookups by scanning them.
 * old_selected_lang_ records which index was last loaded: update compares selected_lang with it,
 * and both switching paths set it before set_lang reloads the lines and update_texts makes the
 * labels read them. The order matters, since labels rebuilt before the load would show the
 * previous language.
 */
#include "game/core/localization.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "game/core/S.h"
#include "game/core/_save_load.h"
#include "game/core/get_string.h"

namespace game {

void localization::awake() {
  old_selected_lang_ = selected_lang;
  set_lang();
}

void localization::update() {
  if (selected_lang == old_selected_lang_) return;
  if (selected_lang < 0 || selected_lang >= static_cast<int>(all.size())) {
    selected_lang = old_selected_lang_;
    return;
  }
  old_selected_lang_ = selected_lang;
  set_lang();
  update_texts();
}

std::vector<std::string> localization::split_lines(const std::string& src) {
  std::vector<std::string> out;
  // A table saved by a Windows editor ends its lines in "\r\n" and may start with a byte-order mark:
  // left in, every text would carry a stray '\r' and the first key would never match.
  std::size_t at = src.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  // The bound includes src.size(), so an empty source gives one empty line and a trailing newline
  // gives an empty last one.
  while (at <= src.size()) {
    std::size_t end = src.find('\n', at);
    if (end == std::string::npos) end = src.size();
    std::size_t stop = end;
    if (stop > at && src[stop - 1] == '\r') --stop;
    out.push_back(src.substr(at, stop - at));
    at = end + 1;
  }
  return out;
}

void localization::set_lang() {
  text.clear();
  if (selected_lang < 0 || selected_lang >= static_cast<int>(all.size())) return;
  text = split_lines(eng::resources::load_text(all[static_cast<std::size_t>(selected_lang)]));
}

bool localization::lookup(const std::vector<std::string>& lines, std::string_view key, std::string& out) {
  for (const std::string& line : lines) {
    std::size_t cut = line.find(';');
    if (cut == std::string::npos || std::string_view(line).substr(0, cut) != key) continue;
    std::size_t end = line.find(';', cut + 1);
    // Takes only the second field: "play;Start;note" with key "play" yields "Start". The first
    // line with the key decides, so an empty text there counts as missing even if a later line has
    // one.
    out = line.substr(cut + 1, end == std::string::npos ? std::string::npos : end - cut - 1);
    return !out.empty();
  }
  return false;
}

void localization::report_missing(std::string_view key) const {
  if (std::find(reported_.begin(), reported_.end(), key) != reported_.end()) return;
  reported_.emplace_back(key);
  eng::log::warning("localization: no text for \"" + std::string(key) + "\"");
}

std::string localization::find_string(std::string_view key) const {
  std::string value;
  if (lookup(text, key, value)) return value;
  report_missing(key);
  return "$" + std::string(key);
}

std::string localization::find_string_in_lang(std::string_view key, int language) const {
  std::string value;
  if (language >= 0 && language < static_cast<int>(all.size()) &&
      lookup(split_lines(eng::resources::load_text(all[static_cast<std::size_t>(language)])), key, value))
    return value;
  return "$" + std::string(key);
}

void localization::set_lang_N(int index) {
  selected_lang = index;
  // An invalid index stays in selected_lang until the next update puts the loaded one back;
  // nothing is loaded or stored for it.
  if (index == old_selected_lang_ || index < 0 || index >= static_cast<int>(all.size())) return;
  // Set before the reload so that update sees no difference and does not load the same table
  // again.
  old_selected_lang_ = index;
  set_lang();
  update_texts();
  if (_save_load* sl = S::SL.try_get()) sl->save_sets();
}

void localization::next_lang() {
  int n = selected_lang + 1;
  if (n >= static_cast<int>(all.size())) n = 0;
  set_lang_N(n);
}

void localization::set_systemLanguage() {
  std::string device = eng::application::system_language();
  auto trim = [](std::string s) {
    const auto b = s.find_first_not_of(" \t");
    const auto e = s.find_last_not_of(" \t");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
  };
  device = trim(device);
  // A table without the entry yields "$systemLanguage", which does not match an ordinary device
  // name. The first match wins, and set_lang_N stores it only if it differs from the loaded
  // language.
  for (int i = 0; i < static_cast<int>(all.size()); ++i)
    if (trim(find_string_in_lang("systemLanguage", i)) == device) {
      set_lang_N(i);
      return;
    }
}

void localization::update_texts() {
  std::erase_if(texts, [](const eng::ref<get_string>& t) { return !t; });
  for (std::size_t i = 0; i < texts.size(); ++i)
    if (get_string* t = texts[i].try_get()) t->GET();
}

}  // namespace game
