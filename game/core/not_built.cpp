/*
 * Logs a notice once per distinct text, remembering those already seen in a set that lives until
 * exit.
 */
#include "game/core/not_built.h"

#include <set>
#include <string>

#include "engine/core/log.h"

namespace game {

void not_built_yet(std::string_view what) {
  static std::set<std::string, std::less<>> said;
  if (said.find(what) != said.end()) return;
  said.emplace(what);
  eng::log::info(std::string(what) + " is not built yet");
}

}  // namespace game
