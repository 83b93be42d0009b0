#include "game/ui/cur_score2txt.h"

#include <string>

#include "engine/scene/object.h"
#include "engine/ui/ui_text.h"
#include "game/core/S.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/ui/NUI_elements.h"

namespace game {

void cur_score2txt::start() {
  // The scene may point at a text on a child (a badge with a caption); else the text on this object.
  if (!T) T = get_component<eng::ui_text>();
  if (!El) El = get_component<NUI_elements>();
}

void cur_score2txt::update() {
  const player* pl = S::PL.try_get();
  if (!pl || pl->current_score == old_score) return;
  if (eng::ui_text* t = T.try_get()) t->set_text(std::to_string(tovik::decod(pl->current_score)));
  if (NUI_elements* e = El.try_get()) e->press_this();
  old_score = pl->current_score;
}

}  // namespace game
