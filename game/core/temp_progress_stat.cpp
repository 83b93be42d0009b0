/*
 * Each frame the component handles the digit keys first and builds the text afterwards, so a flag
 * just toggled shows in the same frame. Keys and text pass through one gate, and the last text is
 * kept so the UI component is written only on a change.
 */
#include "game/core/temp_progress_stat.h"

#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "engine/ui/ui_text.h"
#include "game/core/S.h"
#include "game/core/hardness_sets.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/ui/NUI_menu.h"

namespace game {

namespace {

const char* word(bool b) { return b ? "True" : "False"; }

// The null test on pl comes first, so a caller may dereference pl once this returns true.
bool on_now(const player* pl) {
  const NUI_menu* nui = S::NUI.try_get();
  return pl && pl->temp_hotkeys && nui && nui->pause;
}

}  // namespace

std::string temp_progress_stat::text_now() {
  const player* pl = S::PL.try_get();
  if (!on_now(pl)) return {};
  const hardness_sets* hs = S::HS.try_get();
  std::string t = hs ? hs->temp_stat : std::string();
  // The zone is stored coded, hence the decoding: a stored 10 shows as 3.
  t += "\nzone: " + std::to_string(tovik::decod(pl->current_zone));
  t += std::string("\n(1)god: ") + word(pl->temp_infinity_lifes);
  t += std::string("\n(2)gun: ") + word(pl->temp_infinity_gun);
  t += "\n(3)upgrades: ";
  t += std::string("\n  fx_megabomb ") + word(pl->upgrades.megabomb);
  return t;
}

void temp_progress_stat::update() {
  player* pl = S::PL.try_get();
  if (on_now(pl)) {
    if (eng::input::get_key_down(eng::key_code::alpha1)) pl->temp_infinity_lifes = !pl->temp_infinity_lifes;
    if (eng::input::get_key_down(eng::key_code::alpha2)) pl->temp_infinity_gun = !pl->temp_infinity_gun;
    if (eng::input::get_key_down(eng::key_code::alpha3)) pl->upgrades.megabomb = true;
  }
  // Built only when something changed: outside pause the text stays empty and costs nothing.
  std::string t = on_now(pl) ? text_now() : std::string();
  // Leaving pause makes t empty while shown_ still holds the old text, so the overlay is cleared
  // once and then left alone.
  if (t == shown_) return;
  shown_ = std::move(t);
  if (auto* txt = game_object().get_component<eng::ui_text>()) txt->set_text(shown_);
}

}  // namespace game
