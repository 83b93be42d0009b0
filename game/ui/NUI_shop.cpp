/*
 * Keeps a scrolling list of riders, one selected rider and its 3D preview in step. load_shop has
 * to run before set_shop, because set_shop colours the labels that load_shop made, and
 * reload_preview_skin then reads those colours to choose the controls. From then on update
 * compares the list's height with the selected row each frame, and either pulls the list towards
 * that row or moves the selection and rebuilds the preview. The heroism bar runs in the same
 * update; when it fills it closes the shop and sets up a race for the rider on show.
 */
#include "game/ui/NUI_shop.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_text.h"
#include "game/core/S.h"
#include "game/core/_audio.h"
#include "game/core/_save_load.h"
#include "game/core/get_string.h"
#include "game/core/instance_content.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/ui/NUI_elements.h"
#include "game/ui/NUI_kiwi.h"
#include "game/ui/NUI_menu.h"
#include "game/ui/NUI_skin_promo.h"
#include "game/ui/progress_bar.h"

namespace game {

using eng::mathf;

namespace {

constexpr eng::color not_owned(0.5f, 0.5f, 0.5f, 0.5f);
constexpr eng::color current(0.898f, 0.341f, 0.156f, 1);
constexpr eng::color owned(1, 1, 1, 1);

bool on(const NUI_elements* e) { return e && e->status; }

// Takes null, so callers can pass the result of try_get directly.
void show(NUI_elements* e, bool bounce_if_on = false) {
  if (!e) return;
  if (bounce_if_on && e->status && e->game_object().active_self()) e->press_this();
  e->game_object().set_active(true);
  e->status = true;
}

// Clears status and leaves the object active, unlike the swap in reload_preview_skin, which also
// switches the object off.
void hide(const eng::ref<NUI_elements>& r) {
  if (NUI_elements* e = r.try_get()) e->status = false;
}

void set_offset(const eng::ref<eng::mesh_renderer>& r, eng::vec2 o) {
  if (eng::mesh_renderer* m = r.try_get()) m->material().set_main_texture_offset(o);
}

void set_outline(eng::object* model, float width) {
  if (!model) return;
  for (eng::renderer* r : model->get_components_in_children<eng::renderer>(true))
    r->material().set_float("_Outline", width);
}

eng::ui_text* label_text(const eng::transform* label) {
  return label ? label->game_object().get_component_in_children<eng::ui_text>(true) : nullptr;
}

}  // namespace

// ---- opening ----

bool NUI_shop::open() const {
  // A missing menu or shop root counts as closed, which stops update and select_this early.
  const NUI_menu* nui = S::NUI.try_get();
  const eng::object* root = nui ? nui->shop.try_get() : nullptr;
  return root && root->active_in_hierarchy();
}

int NUI_shop::label_count() const {
  const eng::rect_transform* list = shop_skins.try_get();
  return list ? list->game_object().transform.child_count() : 0;
}

float NUI_shop::target_height(int k) const {
  // With 5 labels of height 60, k = 1 gives 30 + 0 - 150 = -120, k = 3 gives 0 and k = 5 gives
  // 120. Each is the label's own local height with the sign turned, which brings that label to the
  // middle.
  const float s = skin_txt_size;
  return s / 2 + s * static_cast<float>(k - 1) - s * static_cast<float>(label_count()) / 2;
}

bool NUI_shop::label_color(int k, eng::color& out) const {
  // out is left untouched whenever this returns false.
  if (k < 1 || k > label_count()) return false;
  const eng::ui_text* t = label_text(shop_skins->game_object().transform.child(k - 1));
  if (!t) return false;
  out = t->get_color();
  return true;
}

void NUI_shop::load_shop() {
  if (loaded) return;
  // Set before the checks below, so a load that stops early is not repeated, nor its warning,
  // until clear_shop resets the flag.
  loaded = true;
  const player* pl = S::PL.try_get();
  const instance_content* ic = S::IC.try_get();
  eng::rect_transform* list = shop_skins.try_get();
  if (!pl || !list) return;
  if (!ic || !ic->UI.skin_name) {
    eng::log::warning("shop: no label template (skin_name); the list stays empty");
    return;
  }
  const int n = static_cast<int>(pl->skins_SHOP.size());
  const float s = skin_txt_size;
  list->set_size({270, s * static_cast<float>(n - 1) + 650});
  for (int i = 0; i < n; ++i) {
    const player::_skin& skin = pl->skins_SHOP[static_cast<std::size_t>(i)];
    eng::object* label = eng::instantiate(*ic->UI.skin_name, &list->game_object());
    if (!label) continue;
    label->transform.set_local_rotation(eng::quat(1, 0, 0, 0));
    label->transform.set_local_scale(eng::vec3(1));
    // Five rows of 60 stand at 120, 60, 0, -60 and -120, centred on the list's origin.
    // target_height relies on this layout, so the two formulas must change together.
    label->transform.set_local_position(
        eng::vec3(0, s * static_cast<float>(n) / 2 - s / 2 - s * static_cast<float>(i), 0));
    // Gives the label its way back to this shop; without an owner a tap on it does nothing.
    if (auto* sel = label->get_component_in_children<NUI_skin_select_this>(true)) sel->owner = this;
    if (auto* gs = label->get_component_in_children<get_string>(true)) {
      gs->ID = {skin.GO ? skin.GO->name() : std::string("$?")};
      gs->GET();
    }
  }
}

void NUI_shop::set_shop() {
  player* pl = S::PL.try_get();
  levels* lv = S::LVLS.try_get();
  if (!pl) return;
  const int n = static_cast<int>(pl->skins_SHOP.size());
  const bool won = lv && lv->start_from_new_npc;
  const int won_i = lv ? lv->start_from_race_npc : -1;
  // Ownership is granted before the colouring loop, so the won rider is already coloured as owned
  // and the preview below offers it.
  if (won) {
    if (won_i >= 0 && won_i < n)
      pl->skins_SHOP[static_cast<std::size_t>(won_i)].status = true;
    else
      eng::log::warning("shop: the won rider's index " + std::to_string(won_i) + " is outside the list");
  }
  // Stays at the first rider when no entry matches the hero's current one.
  int selection = 0;
  const eng::rect_transform* list = shop_skins.try_get();
  for (int i = 0; i < n; ++i) {
    const player::_skin& skin = pl->skins_SHOP[static_cast<std::size_t>(i)];
    const bool hero = skin.GO && skin.GO == pl->current_skin;
    if (hero) selection = i;
    if (eng::ui_text* t =
            list && i < label_count() ? label_text(list->game_object().transform.child(i)) : nullptr)
      t->set_color(!skin.status ? not_owned : hero ? current : owned);
  }
  // A rider just won takes precedence over the hero's, so the shop opens on the new one.
  if (won && won_i >= 0 && won_i < n) selection = won_i;
  if (won) {
    // Cleared before the saves, even when the index was out of range, so the next opening does not
    // hand the rider over again.
    lv->start_from_new_npc = false;
    if (_save_load* sl = S::SL.try_get()) {
      sl->save_start_from();
      sl->save_shop();
    }
  }
  // The list jumps straight to its row. Left at its old height, the half-row test in update could
  // walk the selection away again.
  if (eng::rect_transform* l = shop_skins.try_get())
    l->set_anchored_position({l->anchored_position().x, target_height(selection + 1)});
  // With accept_btn off beforehand, opening on a rider that cannot be taken shows back_btn in the
  // plain way and not as a swap.
  hide(accept_btn);
  hide(crown_lock);
  hide(crown_lock_crown);
  selected_skin = selection + 1;
  reload_preview_skin();
}

void NUI_shop::reset_shop() {
  load_shop();
  set_shop();
}

void NUI_shop::clear_shop() {
  if (eng::object* p = cur_skin.try_get()) eng::scene::destroy(p);
  cur_skin = nullptr;
  if (eng::rect_transform* list = shop_skins.try_get()) {
    eng::transform& t = list->game_object().transform;
    // Goes from the last child down, because taking a label off the list shifts the index of those
    // after it.
    for (int i = t.child_count() - 1; i >= 0; --i) {
      eng::object& label = t.child(i)->game_object();
      // Off the list at once, so a load in the same frame counts and places its own labels only.
      label.transform.set_parent(nullptr, false);
      eng::scene::destroy(&label);
    }
  }
  // Mended: the labels are gone, so the next load_shop must make them again.
  loaded = false;
}

// ---- selection ----

void NUI_shop::select_this() {
  player* pl = S::PL.try_get();
  if (!pl || !open()) return;
  const int i = selected_skin - 1;
  if (i < 0 || i >= static_cast<int>(pl->skins_SHOP.size())) return;
  const player::_skin& s = pl->skins_SHOP[static_cast<std::size_t>(i)];
  // A rider that is not owned, or has no object to build from, is refused and the hero stays as it
  // was.
  if (!s.status || !s.GO) return;
  // Has to be set before reload_hero, which rebuilds the hero with it.
  pl->current_skin = s.GO;
  pl->reload_hero();
  if (_save_load* sl = S::SL.try_get()) sl->save_shop();
}

void NUI_shop::select_label(int index) {
  const int k = index + 1;
  // A tap on the row already selected changes nothing and starts no glide.
  if (k == selected_skin) return;
  selected_skin = k;
  // The hold switches off the half-row test in update. Going from row 1 to row 5 of five, the list
  // stands at -120 and the target is 120, so without the hold the selection would step back at
  // once. The preview is rebuilt when the hold ends.
  select_hold = 0.5f;
}

void NUI_shop::reload_preview_skin() {
  if (_audio* au = S::AU.try_get()) au->play(au->WOF.click);
  // The locks go off before the range check, so a list dragged past its end shows none of them.
  hide(crown_lock);
  hide(crown_lock_crown);
  hide(crown_lock_progress);
  hide(crown_lock_add_btn);
  player* pl = S::PL.try_get();
  // The smaller of the two counts, so that both the rider and its label exist for a selection that
  // passes the test.
  const int n = std::min(label_count(), pl ? static_cast<int>(pl->skins_SHOP.size()) : 0);
  // Past either end of the list (dragged there) there is no rider: nothing changes until the spring and
  // the half-row test bring the selection back.
  if (selected_skin < 1 || selected_skin > n) return;
  const player::_skin& skin = pl->skins_SHOP[static_cast<std::size_t>(selected_skin - 1)];

  if (eng::object* old = cur_skin.try_get()) eng::scene::destroy(old);
  // Stays null when the rider has no preview object; the outline calls below and late_update both
  // accept that.
  cur_skin = nullptr;
  if (eng::object* parent = content.try_get(); parent && skin.shop_skin_GO) {
    eng::object* m = eng::instantiate(*skin.shop_skin_GO, parent);
    if (m) {
      m->transform.set_local_position(eng::vec3(0));
      m->transform.set_local_rotation(eng::quat(1, 0, 0, 0));
      m->transform.set_local_scale(eng::vec3(1));
      cur_skin = m;
    }
  }

  eng::color c;
  label_color(selected_skin, c);
  // The hero's red of 0.898 falls just short of this and is above the 0.55 test further down, so
  // the hero's rider gets back_btn and no lock. Changing a label colour can change the controls.
  const bool take = c.r > 0.9f;
  NUI_elements* shown = (take ? accept_btn : back_btn).try_get();
  NUI_elements* hidden = (take ? back_btn : accept_btn).try_get();
  if (on(hidden)) {
    // A swap in place: the one control stands where the other was.
    hidden->phase = 0;
    hidden->status = false;
    hidden->game_object().set_active(false);
    if (shown) {
      show(shown);
      shown->phase = 1;
      shown->press = 1;
    }
  } else {
    show(shown);
  }

  if (c.r < 0.55f) {
    set_outline(cur_skin.try_get(), 0.018f);
    const int crowns = tovik::decod(pl->crown_count);
    // Short of the price, the text reads as in 3/5 and the heroism bar stays hidden; with the
    // price met, the bar can be offered.
    if (crowns < skin.crowns) {
      if (NUI_elements* lock = crown_lock_crown.try_get()) {
        const eng::transform& t = lock->game_object().transform;
        if (t.child_count() > 0)
          if (auto* txt = t.child(0)->game_object().get_component<eng::ui_text>())
            txt->set_text(std::to_string(crowns) + "/" + std::to_string(skin.crowns));
        show(lock, true);
      }
    } else {
      show(crown_lock.try_get(), true);
      const levels* lv = S::LVLS.try_get();
      // With start_from_race set, as newchar_progressor leaves it, a rival is already chosen, so
      // the lock appears without the bar and its advert button.
      if (!(lv && lv->start_from_race)) prepare_progressor();
    }
  } else {
    set_outline(cur_skin.try_get(), 0);
  }

  if (eng::scroll_rect* sr = _PREV_SR.try_get()) {
    // The push moves the view's content sideways and late_update turns that x into rotation, so a
    // new preview starts out spinning.
    sr->set_normalized_position({0, sr->normalized_position().y});
    sr->set_velocity({500, 0});
  }
  if (NUI_skin_promo* promo = pl->skin_promo.try_get()) promo->set_skin(skin);
}

// ---- the shop's heroism bar ----

float NUI_shop::step_score4add() const {
  const player* pl = S::PL.try_get();
  // The empty test has to come before the index into heroism.
  if (!pl || pl->heroism.empty()) return 0;
  return static_cast<float>(pl->heroism[static_cast<std::size_t>(pl->get_cur_heroism_score())].score4add);
}

// Takes score points and not a fraction: half of max_score gives an x offset of -5, a full bar
// -10.
void NUI_shop::draw_bar(float shown) {
  // A target of 0 shows a full bar rather than dividing by it.
  const float f = max_score > 0 ? shown / max_score : 1.0f;
  set_offset(MR, {f * -10, 0.5f});
}

void NUI_shop::prepare_progressor() {
  const player* pl = S::PL.try_get();
  if (!pl) return;
  lerp_score = static_cast<float>(tovik::decod(pl->total_score));
  // With an empty heroism table max_score keeps its earlier value.
  if (!pl->heroism.empty())
    max_score =
        static_cast<float>(pl->heroism[static_cast<std::size_t>(pl->get_cur_heroism_score())].score_need);
  draw_bar(lerp_score);
  const float f = max_score > 0 ? lerp_score / max_score : 1.0f;
  // The mask starts level with the bar; update then slides it on to where an advert would bring
  // the score.
  set_offset(MR_mask, {f * -10, 0});
  show(crown_lock_progress.try_get());
  show(crown_lock_add_btn.try_get());
  if (get_string* gs = crown_lock_progress_lable.try_get()) {
    gs->ID = {"HEROISM", "$  ", "lvl_lable", "$" + std::to_string(tovik::decod(pl->score_lvl))};
    gs->GET();
  }
  lerp_add_progress = 0;
  // At 1 no fill is running, so update animates the mask instead of the bar.
  lerp = 1;
}

void NUI_shop::reward_progressor() {
  // Keeps the height the bar starts from, since lerp_score takes the new target at once and update
  // draws between the two.
  old_score = lerp_score;
  const float target = progress_bar::advert_target(lerp_score, step_score4add(), max_score);
  lerp_score = target;
  // A score short of full is stored right away. A full bar is left to newchar_progressor, which
  // raises the level and resets the score once the fill has been shown.
  if (target < max_score)
    if (player* pl = S::PL.try_get()) {
      pl->total_score = tovik::cod(static_cast<int>(std::lround(target)));
      if (_save_load* sl = S::SL.try_get()) sl->save_score_lvl();
    }
  lerp_add_progress = 0;
  // Starts the fill in update, which takes a third of a second.
  lerp = 0;
}

void NUI_shop::newchar_progressor() {
  player* pl = S::PL.try_get();
  levels* lv = S::LVLS.try_get();
  NUI_menu* nui = S::NUI.try_get();
  if (NUI_elements* panel = crown_lock_progress.try_get()) panel->press_this();
  _audio* au = S::AU.try_get();
  if (au) au->play(au->SPECIAL.take_airbox);
  lerp_score = max_score;
  _save_load* sl = S::SL.try_get();
  if (pl) {
    // These scores are kept encoded, so the sum is done on the decoded value and encoded again,
    // and both fields are set before the save.
    pl->score_lvl = tovik::cod(tovik::decod(pl->score_lvl) + 1);
    pl->total_score = tovik::cod(0);
    if (sl) sl->save_score_lvl();
  }
  if (lv) {
    // The rival is stored as an index from 0, while selected_skin counts from 1. Both fields are
    // set before the saves below.
    lv->start_from_race = true;
    lv->start_from_race_npc = selected_skin - 1;
  }
  if (sl) {
    sl->save_opponent();
    sl->save_start_from();
  }
  if (nui) {
    // Comes before the two show calls, so it cannot close what they open.
    nui->elements_close_all();
    // Makes open() false, so update stops at its second check and leaves the list alone.
    if (eng::object* root = nui->shop.try_get()) root->set_active(false);
    if (!nui->elements.crown_screen.empty()) show(nui->elements.crown_screen[0].try_get());
    if (nui->elements.dead.size() > 3) show(nui->elements.dead[3].try_get());
  }
  op_preview = progress_bar::place_rival_preview(selected_skin - 1);
  if (au) au->play(au->BIKE.speed_up);
  if (nui)
    nui->call_plane_girl({"PG_new_opp"}, NUI_menu::_plane_girl_mode::new_skin_chalange,
                         NUI_kiwi::_Atype::smile);
}

// ---- frame ----

void NUI_shop::update() {
  if (!open()) return;
  const float dt = eng::time::unscaled_delta_time();

  // The bar waits until its panel is more than half way in, so the fill does not run unseen.
  if (const NUI_elements* panel = crown_lock_progress.try_get();
      panel && panel->status && panel->phase > 0.5f) {
    if (lerp < 1) {
      lerp = mathf::clamp01(lerp + 3 * dt);
      draw_bar(mathf::lerp(old_score, lerp_score, lerp));
      // The blocking screen is up while the bar fills and goes off in the same step that ends the
      // fill.
      if (const pool* po = S::POOL.try_get())
        if (eng::object* block = po->temp_block_screen.try_get()) block->set_active(lerp < 1);
      // The exact test for 1 works because clamp01 ends on it, and it passes once, as the next
      // frame no longer enters this branch.
      if (lerp == 1 && lerp_score == max_score) newchar_progressor();
    } else if (max_score > 0) {
      lerp_add_progress = mathf::clamp01(lerp_add_progress + 3 * dt);
      const float target = progress_bar::advert_target(lerp_score, step_score4add(), max_score);
      // With a score of 40, a target of 60 and a maximum of 100, the mask slides from -4 to -6.
      // The branch's test keeps max_score from being a zero divisor.
      set_offset(MR_mask, {mathf::lerp(lerp_score, target, lerp_add_progress) / max_score * -10, 0});
    }
  }
  if (!open()) return;  // the bar filled and the challenge took over

  eng::rect_transform* list = shop_skins.try_get();
  if (!list) return;
  const int before = selected_skin;
  const float s = skin_txt_size;
  const float c = list->anchored_position().y;
  const float b = target_height(selected_skin);
  if (select_hold > 0) {
    select_hold -= dt;
    // The hold ends when its time is up or once the tapped row is within half a row of the middle,
    // whichever comes first.
    if (select_hold <= 0 || std::fabs(b - c) < s / 2) {
      select_hold = 0;
      reload_preview_skin();
    }
  } else {
    // With five rows of 60 and row 3 selected, b is 0: a height of -31 selects row 2 and 31
    // selects row 4. b is not recomputed between the tests, so the selection moves by one row a
    // frame at the most.
    if (c < b - s / 2) --selected_skin;
    if (c > b + s / 2) ++selected_skin;
  }
  eng::scroll_rect* sr = _SR.try_get();
  if (selected_skin == before) {
    // The pull grows with the distance: 10 units off gives 250 units a second back. It also
    // carries the glide after a tap.
    if (sr) sr->set_velocity({0, -25 * (c - b)});
  } else {
    // Drops the speed gained towards the old row; the pull to the new one starts on the next
    // frame.
    if (sr) sr->set_velocity({0, 0});
    reload_preview_skin();
  }
}

void NUI_shop::late_update() {
  eng::object* preview = cur_skin.try_get();
  eng::rect_transform* ctl = _SR_controller.try_get();
  if (!preview || !ctl) return;
  eng::vec2 p = ctl->anchored_position();
  preview->transform.set_local_euler_angles({0, -p.x, 0});
  // Kept near the middle so the content never drifts far.
  if (p.x > 7200 || p.x < -7200) {
    // 7200 is twenty full turns, so the jump does not show: 7300 becomes 100 and the preview faces
    // the same way.
    p.x += p.x > 0 ? -7200 : 7200;
    ctl->set_anchored_position(p);
  }
}

void NUI_skin_select_this::select_this() {
  NUI_shop* shop = owner.try_get();
  if (!shop) return;
  // The label's own place in the list (the control may sit on a child of the label).
  const eng::transform* list = shop->shop_skins ? &shop->shop_skins->game_object().transform : nullptr;
  // Stays 0 when there is no list or no label matches, which selects the first rider.
  int index = 0;
  if (list)
    for (int i = 0; i < list->child_count(); ++i)
      if (game_object().transform.is_child_of(list->child(i))) index = i;
  shop->select_label(index);
}

}  // namespace game
