/*
 * Joins the pieces of ID into one string, resolving keys through the localization slot, and pushes
 * the result to the text components on the same object. start registers the label once and builds
 * it; later rebuilds come through set_ID or update_text.
 */
#include "game/core/get_string.h"

#include <utility>

#include "engine/render/text_mesh.h"
#include "engine/scene/object.h"
#include "engine/ui/ui_text.h"
#include "game/core/S.h"
#include "game/core/localization.h"

namespace game {

void get_string::start() {
  if (!registered_)
    if (localization* loc = S::LOC.try_get()) {
      loc->texts.emplace_back(this);
      registered_ = true;
    }
  GET();
}

void get_string::GET() {
  std::string out;
  const localization* loc = S::LOC.try_get();
  for (const std::string& piece : ID) {
    if (piece.empty()) continue;
    if (piece == "n>") {
      out += '\n';
    } else if (piece == "s>") {
      out += ' ';
    } else if (piece[0] == '$') {
      // Copies from index 1, dropping the marker: "$50" shows as 50.
      out.append(piece, 1);
    } else {
      // With no localization present the key shows as "$key", the same form find_string gives for
      // a missing text.
      out += loc ? loc->find_string(piece) : "$" + piece;
    }
  }
  value = std::move(out);
  if (auto* t = game_object().get_component<eng::ui_text>()) t->set_text(value);
  if (auto* m = game_object().get_component<eng::text_mesh>()) m->set_text(value);
}

void get_string::set_ID(std::vector<std::string> id) {
  ID = std::move(id);
  GET();
}

}  // namespace game
