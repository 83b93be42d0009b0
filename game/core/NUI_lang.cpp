/*
 * Keeps the language list and the selected language in step. Opening the screen builds the entries
 * once and scrolls to the current one. After that update works both ways: a scroll by the player
 * changes the selection, and a tap, passed on by NUI_lang_select_this, changes the selection first
 * and lets the list follow.
 */
#include "game/core/NUI_lang.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/scene/prefab.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_text.h"
#include "game/core/S.h"
#include "game/core/_audio.h"
#include "game/core/_save_load.h"
#include "game/core/instance_content.h"
#include "game/core/localization.h"
#include "game/ui/NUI_kiwi.h"
#include "game/ui/NUI_menu.h"

namespace game {

int NUI_lang::count() const {
  const localization* loc = S::LOC.try_get();
  return loc ? static_cast<int>(loc->all.size()) : 0;
}

float NUI_lang::target_height(int k) const {
  const float s = skin_txt_size;
  // The heights are symmetric about 0. With 5 languages and an entry size of 100, k = 0 gives
  // -200, k = 2 gives 0 and k = 4 gives 200, each the opposite of the entry's own position in
  // load_lang.
  return s * static_cast<float>(k) + s / 2 - s * static_cast<float>(count()) / 2;
}

void NUI_lang::on_enable() {
  if (!S::LVLS) return;
  // Only an opening of the screen counts (its lists are shown first); the scene's own start-up
  // enabling, before the controller switches the screen off, does not.
  const NUI_menu* nui = S::NUI.try_get();
  if (!nui || !NUI_menu::list_shown(nui->elements.lang)) return;
  if (!loaded) load_lang();
  set_lang();
}

void NUI_lang::load_lang() {
  loaded = true;
  localization* loc = S::LOC.try_get();
  eng::rect_transform* pts = lang_points.try_get();
  const instance_content* ic = S::IC.try_get();
  if (!loc || !pts) return;
  const int n = count();
  const float s = skin_txt_size;
  pts->set_size({270, s * static_cast<float>(n - 1) + 650});
  // Each language is selected in turn so that its entry shows lang_full in that language. The
  // player's choice has to be put back and applied after the loop, or the last language would stay
  // on.
  const int keep = loc->selected_lang;
  for (int i = 0; i < n; ++i) {
    eng::object* entry =
        ic && ic->UI.lang_point ? eng::instantiate(*ic->UI.lang_point, &pts->game_object()) : nullptr;
    if (!entry) continue;
    entry->transform.set_local_rotation(eng::quat(1, 0, 0, 0));
    entry->transform.set_local_position(
        eng::vec3(0, s * static_cast<float>(n - 1) / 2 - s * static_cast<float>(i), 0));
    entry->transform.set_local_scale(eng::vec3(1));
    if (auto* sel = entry->get_component<NUI_lang_select_this>()) sel->owner = this;
    loc->selected_lang = i;
    loc->set_lang();
    if (auto* t = entry->get_component_in_children<eng::ui_text>())
      t->set_text(loc->find_string("lang_full"));
  }
  loc->selected_lang = keep;
  loc->set_lang();
}

void NUI_lang::set_lang() {
  if (NUI_menu* nui = S::NUI.try_get())
    nui->call_plane_girl_str("kiwi_set_lang", NUI_menu::_plane_girl_mode::online_hold,
                             NUI_kiwi::_Atype::simple);
  const localization* loc = S::LOC.try_get();
  if (eng::rect_transform* pts = lang_points.try_get(); pts && loc)
    pts->set_anchored_position({pts->anchored_position().x, target_height(loc->selected_lang)});
  reload_lang();
}

void NUI_lang::reload_lang() {
  if (_audio* au = S::AU.try_get()) au->play(au->WOF.click);
  if (_save_load* sl = S::SL.try_get()) sl->save_sets();
}

void NUI_lang::select(int index) {
  localization* loc = S::LOC.try_get();
  if (!loc || index == loc->selected_lang || index < 0 || index >= count()) return;
  loc->selected_lang = index;
  // Gives the list up to half a second to travel. Without it update would see the list far from
  // the new entry and step the selection back toward the old one.
  select_hold = 0.5f;
}

void NUI_lang::update() {
  localization* loc = S::LOC.try_get();
  eng::rect_transform* pts = lang_points.try_get();
  if (!loc || !pts) return;
  const float s = skin_txt_size;
  const int before = loc->selected_lang;
  const float c = pts->anchored_position().y;
  float b = target_height(loc->selected_lang);
  if (select_hold > 0) {
    select_hold -= eng::time::unscaled_delta_time();
    // The hold ends on time or once the list is within half an entry of its target. select changed
    // the language before this call, so the comparison with before misses it and the click and
    // save are made here.
    if (select_hold <= 0 || std::fabs(c - b) < s / 2) {
      select_hold = 0;
      reload_lang();
    }
  } else {
    // One step a frame at most. With size 100 and entry 0 selected (target -200), a list at -130
    // is past -150, so entry 1 with target -100 takes over.
    if (c < b - s / 2 && loc->selected_lang > 0) --loc->selected_lang;
    if (c > b + s / 2 && loc->selected_lang < count() - 1) ++loc->selected_lang;
  }
  eng::scroll_rect* sr = _SR.try_get();
  if (loc->selected_lang == before) {
    // Pulls the list onto the selected entry, faster the farther it is: 10 above the target gives
    // a velocity of -250.
    if (sr) sr->set_velocity({0, (c - b) * -25});
  } else {
    if (sr) sr->set_velocity({0, 0});
    reload_lang();
  }
}

void NUI_lang_select_this::select_this() {
  NUI_lang* l = owner.try_get();
  if (!l) return;
  const eng::transform* parent = game_object().transform.parent();
  int index = 0;
  // The child index serves as the language index, which holds because load_lang adds the entries
  // in language order; another child placed before them would shift every choice.
  if (parent)
    for (int i = 0; i < parent->child_count(); ++i)
      if (parent->child(i) == &game_object().transform) index = i;
  l->select(index);
}

}  // namespace game
