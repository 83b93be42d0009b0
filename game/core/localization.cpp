#include "game/core/localization.h"

#include "engine/platform/application.h"

namespace game {

void localization::awake() {
  old_selected_lang_ = selected_lang;
  set_lang();
}

void localization::set_lang() {
  text.clear();
  if (selected_lang < 0 || selected_lang >= static_cast<int>(all.size())) return;
  const std::string src = eng::resources::load_text(all[static_cast<std::size_t>(selected_lang)]);
  // A table saved by a Windows editor ends its lines in "\r\n" and may start with a byte-order mark:
  // left in, every text would carry a stray '\r' and the first key would never match.
  std::size_t at = src.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  while (at <= src.size()) {
    std::size_t end = src.find('\n', at);
    if (end == std::string::npos) end = src.size();
    std::size_t stop = end;
    if (stop > at && src[stop - 1] == '\r') --stop;
    text.push_back(src.substr(at, stop - at));
    at = end + 1;
  }
}

std::string localization::find_string(std::string_view key) const {
  for (const std::string& line : text) {
    std::size_t cut = line.find(';');
    if (cut == std::string::npos || std::string_view(line).substr(0, cut) != key) continue;
    std::size_t end = line.find(';', cut + 1);
    std::string value = line.substr(cut + 1, end == std::string::npos ? std::string::npos : end - cut - 1);
    if (value.empty()) break;
    return value;
  }
  return "$" + std::string(key);
}

}  // namespace game
