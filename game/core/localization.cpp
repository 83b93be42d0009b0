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
  std::size_t at = 0;
  while (at <= src.size()) {
    std::size_t end = src.find('\n', at);
    if (end == std::string::npos) end = src.size();
    text.push_back(src.substr(at, end - at));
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
