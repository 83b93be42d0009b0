/*
 * Remembers the pointers already logged and compares addresses, not text; after a reset each piece
 * is logged once more.
 */
#include "game/core/stand_in.h"

#include <string>
#include <vector>

#include "engine/core/log.h"

namespace game {
namespace {

std::vector<const char*>& said() {
  static std::vector<const char*> s;
  return s;
}

}  // namespace

void stand_in::say(const char* what) {
  for (const char* w : said())
    if (w == what) return;
  said().push_back(what);
  eng::log::info(std::string("not built yet: ") + what);
}

void stand_in::reset() { said().clear(); }

}  // namespace game
