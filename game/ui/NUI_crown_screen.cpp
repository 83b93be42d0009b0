/*
 * Shows the ladder of crown upgrades and opens the cards that have come due, one at a time.
 * Enabling the screen builds the cards once, refreshes them from the player's upgrades and sets
 * open_new if a card is due; update counts open_new down, turning the card and storing its new
 * status on the way. Y_parent, the index just after the last open card, ties these together: it
 * centres the ladder and picks the card to open. The first visit also runs a two-tap explanation,
 * with touches blocked until it ends.
 */
#include "game/ui/NUI_crown_screen.h"

#include <algorithm>
#include <string>

#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "engine/scene/prefab.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/core/S.h"
#include "game/core/_audio.h"
#include "game/core/_save_load.h"
#include "game/core/get_string.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/ui/NUI_elements.h"
#include "game/ui/NUI_menu.h"

namespace game {
namespace {

// Null passes through, so lookups can be chained and a missing level simply yields null.
eng::object* child_of(eng::object* o, int i) {
  if (!o || o->transform.child_count() <= i) return nullptr;
  return &o->transform.child(i)->game_object();
}

eng::object* card_at(const eng::transform* ladder, int i) {
  if (!ladder || i < 0 || i >= ladder->child_count()) return nullptr;
  return &ladder->child(i)->game_object();
}

NUI_elements* screen_item(std::size_t i) {
  NUI_menu* nui = S::NUI.try_get();
  return nui && nui->elements.crown_screen.size() > i ? nui->elements.crown_screen[i].try_get() : nullptr;
}

// The label sits on the card's third child; a card without it is left alone.
void label_keys(eng::object* card, std::vector<std::string> keys) {
  if (eng::object* l = child_of(card, 2))
    if (get_string* g = l->get_component<get_string>()) g->set_ID(std::move(keys));
}

int crowns_owned(const player& pl) { return tovik::decod(pl.crown_count); }

// Interface objects keep their place in their rectangle; anything else in its transform.
void place(eng::object& o, eng::vec3 p) {
  if (auto* rt = o.get_component<eng::rect_transform>())
    rt->set_anchored_position(eng::vec2(p.x, p.y));
  else
    o.transform.set_local_position(p);
}

// The object must be active as well as have its status on, since an element may have been switched
// off earlier.
void show(NUI_elements* e) {
  if (!e) return;
  e->game_object().set_active(true);
  e->status = true;
}

}  // namespace

void NUI_crown_screen::set_touches(bool on) {
  if (eng::canvas_group* g = touches.try_get()) g->set_interactable(on);
}

void NUI_crown_screen::say(const char* key, bool smile) {
  if (NUI_menu* nui = S::NUI.try_get())
    nui->call_plane_girl({key}, NUI_menu::_plane_girl_mode::online_hold,
                         smile ? NUI_kiwi::_Atype::smile : NUI_kiwi::_Atype::simple);
}

void NUI_crown_screen::on_enable() {
  player* pl = S::PL.try_get();
  if (!pl) return;
  // Touches stay off until the explanation has been completed and stored.
  set_touches(pl->help.crown_screen);
  // Cards are built on the first successful visit only; a failed build leaves loaded false and is
  // tried again next time.
  if (!loaded) load_upds();
  set_upds();
  // Mended: a visit with no card due while the explanation is unfinished (the first card was opened and
  // stored, the explanation left) would say nothing, show no panel and keep touches blocked for good; the
  // explanation starts over instead, on the first frame, once the screen controller has shown the
  // screen's elements.
  resume = open_new <= 0 && !pl->help.crown_screen;
}

void NUI_crown_screen::load_upds() {
  player* pl = S::PL.try_get();
  eng::object* lo = parent.try_get();
  eng::transform* ladder = lo ? &lo->transform : nullptr;
  if (!pl || !ladder || !card) return;
  const int n = static_cast<int>(pl->crown_UPG.size());
  if (auto* rt = ladder->game_object().get_component<eng::rect_transform>())
    rt->set_size(eng::vec2(1920, card_step * static_cast<float>(n)));
  for (int i = 0; i < n; ++i) {
    eng::object* c = eng::instantiate(*card, &ladder->game_object());
    if (const eng::object* go = pl->crown_UPG[static_cast<std::size_t>(i)].GO.try_get()) c->name = go->name;
    c->transform.set_local_scale(eng::vec3(1));
    c->transform.set_local_euler_angles(eng::vec3(0));
    // Places run from the top down around the ladder's centre: with 4 cards they lie at 1.5, 0.5,
    // -0.5 and -1.5 steps.
    const float y = card_step * static_cast<float>(n) / 2 - card_step / 2 - card_step * static_cast<float>(i);
    place(*c, eng::vec3(i % 2 == 0 ? -35.0f : 35.0f, y, 0));
  }
  loaded = true;
}

void NUI_crown_screen::set_upds() {
  player* pl = S::PL.try_get();
  eng::object* lo = parent.try_get();
  eng::transform* ladder = lo ? &lo->transform : nullptr;
  if (!pl) return;
  const int n = static_cast<int>(pl->crown_UPG.size());
  Y_parent = 0;
  for (int i = 0; i < n; ++i) {
    const player::_crown_UPG& u = pl->crown_UPG[static_cast<std::size_t>(i)];
    eng::object* c = card_at(ladder, i);
    eng::object* face = child_of(c, 0);
    eng::object* lock = child_of(face, 0);
    if (u.status) {
      // An open card rests at the same half turn that the opening animation works towards.
      if (face) face->transform.set_local_euler_angles(eng::vec3(0, 180, 0));
      if (lock) lock->set_active(false);
      if (const eng::object* go = u.GO.try_get()) label_keys(c, {go->name});
      Y_parent = i + 1;
    } else {
      if (face) face->transform.set_local_euler_angles(eng::vec3(0));
      if (lock) {
        lock->set_active(true);
        if (auto* t = lock->get_component<eng::ui_text>()) t->set_text(std::to_string(i));
      }
      label_keys(c, {"$<size=40>", "$?", "$</size>"});
    }
  }
  // Cancels the place of card Y_parent so that it lands in the centre: with 4 cards and Y_parent
  // 1, the card is at 0.5 steps and the ladder moves to -0.5.
  if (ladder)
    place(ladder->game_object(), eng::vec3(0,
                                           card_step * static_cast<float>(Y_parent) -
                                               (card_step * static_cast<float>(n) / 2 - card_step / 2),
                                           0));
  open_new = next_due(Y_parent, crowns_owned(*pl), n) ? opening : 0;
}

void NUI_crown_screen::update() {
  player* pl = S::PL.try_get();
  NUI_menu* nui = S::NUI.try_get();
  if (!pl) return;
  const int n = static_cast<int>(pl->crown_UPG.size());
  NUI_elements* close = screen_item(1);
  NUI_elements* panel = screen_item(3);
  if (resume) {
    // The close control gives way as it does after an opening, which lets the explanation panel in.
    resume = false;
    if (close) close->status = false;
    say("kiwi_crown_screen1", true);
  }

  // The first visit's explanation, once the guide's bubble is up.
  const NUI_elements* bubble =
      nui && !nui->elements.plane_girl.empty() ? nui->elements.plane_girl.front().try_get() : nullptr;
  if (!pl->help.crown_screen && bubble && bubble->phase > 0.9f) {
    // The panel waits until the close control's object is inactive, so the two do not show
    // together.
    if (close && !close->game_object().active_self() && panel) show(panel);
    if (panel && panel->phase > 0.9f && panel->status && eng::input::get_mouse_button_down(0)) {
      if (_audio* au = S::AU.try_get()) au->play(au->GUI.GUI_btn);
      // The first tap brings the second line, the next one ends the explanation; help tells them
      // apart.
      if (!help) {
        say("kiwi_crown_screen2", false);
        help = true;
        if (close) {
          close->game_object().set_active(false);
          close->game_object().set_active(true);
        }
        // Restarting the panel's phase means the next tap counts only once it has passed 0.9
        // again.
        panel->phase = 0;
      } else {
        set_touches(true);
        if (nui) nui->clear_plane_girl();
        panel->status = false;
        if (close) show(close);
        pl->help.crown_screen = true;
        if (_save_load* sl = S::SL.try_get()) sl->save_help();
      }
    }
  }

  if (open_new <= 0) return;
  if (close) close->status = false;
  // The old and new values together catch the frame that crosses a threshold, however long that
  // frame is.
  const float old = open_new;
  // Unscaled time keeps the opening running at full speed when game time is slowed or stopped.
  open_new -= eng::time::unscaled_delta_time();
  if (old >= 0.9f && open_new <= 0.9f)
    if (_audio* au = S::AU.try_get()) au->play(au->GUI.open_new_crown);
  eng::object* c = card_at(parent.try_get() ? &parent->transform : nullptr, Y_parent);
  // The upgrade is granted and saved just before the turn ends. Leaving earlier keeps the card
  // closed, so the next visit judges it again; the index check protects the list when all cards
  // are open.
  if (old >= 0.02f && open_new <= 0.02f && Y_parent < n) {
    player::_crown_UPG& u = pl->crown_UPG[static_cast<std::size_t>(Y_parent)];
    u.status = true;
    if (_save_load* sl = S::SL.try_get()) sl->save_crowns_upgrades();
    if (const eng::object* go = u.GO.try_get()) label_keys(c, {go->name});
  }
  // While more than 1 s remains the clamp holds the card at the curve's start; at 0.5 s left the
  // curve is read at 0.5.
  const float angle = 180 * activation_turn.evaluate(eng::mathf::clamp01(1 - open_new));
  eng::object* face = child_of(c, 0);
  // Past 90 degrees the face has gone edge-on, so the lock vanishes without being seen.
  if (angle > 90)
    if (eng::object* lock = child_of(face, 0)) lock->set_active(false);
  if (face) face->transform.set_local_euler_angles(eng::vec3(0, angle, 0));
  if (open_new > 0) return;
  open_new = 0;

  // The status just stored moves the index on, and the check below then uses it to find the next
  // card.
  Y_parent = 0;
  for (int i = 0; i < n; ++i)
    if (pl->crown_UPG[static_cast<std::size_t>(i)].status) Y_parent = i + 1;
  if (next_due(Y_parent, crowns_owned(*pl), n)) {
    // The timer starts again for the next card, so the closing steps below wait until none is due.
    open_new = opening;
    return;
  }
  if (pl->help.crown_screen) {
    // With 10 cards this fires at exactly 9 crowns; the saved flag keeps the line from being
    // repeated.
    if (!pl->help.crown_screen_all_crowns && crowns_owned(*pl) == n - 1) {
      say("kiwi_mt09_allcrowns", true);
      pl->help.crown_screen_all_crowns = true;
      if (_save_load* sl = S::SL.try_get()) sl->save_help();
    }
    if (close) show(close);
  } else {
    // The close control stays away here: the bubble this raises lets the explanation panel in, and
    // the last tap brings the control back.
    say("kiwi_crown_screen1", true);
  }
}

}  // namespace game
