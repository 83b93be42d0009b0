#include "game/ui/NUI_dead_screen.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/S.h"
#include "game/core/_save_load.h"
#include "game/core/get_string.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/missions/mission.h"
#include "game/road/levels.h"
#include "game/ui/NUI_elements.h"
#include "game/ui/NUI_menu.h"
#include "game/ui/progress_bar.h"
#include "game/ui/zone_lable.h"
#include "game/ui/zone_progressor.h"
#include "game/vehicles/photo.h"
#include "game/vehicles/photocam.h"

namespace game {

namespace {

void show(NUI_elements* e) {
  if (!e) return;
  e->game_object().set_active(true);
  e->status = true;
}

NUI_elements* dead_item(std::size_t i) {
  NUI_menu* nui = S::NUI.try_get();
  return nui && nui->elements.dead.size() > i ? nui->elements.dead[i].try_get() : nullptr;
}

eng::color toward_clear(eng::color c, float t) {
  return eng::color(c.r * (1 - t), c.g * (1 - t), c.b * (1 - t), c.a * (1 - t));
}

void tint(const eng::ref<eng::object>& o, eng::color c) {
  if (eng::object* obj = o.try_get())
    if (auto* img = obj->get_component<eng::ui_image>()) img->set_color(c);
}

}  // namespace

void NUI_dead_screen::settle_run_end() {
  player* pl = S::PL.try_get();
  if (!pl) return;
  if (zone_lable* zl = S::ZL.try_get()) zl->hide_panel();
  pl->extra_life = false;
  pl->extra_life_used = false;
  pl->flight_checkpoint_timer = 0;

  // A run that ends in the landing of its zone part's closing flight has already switched the world to
  // the next zone's look: it counts as having finished the part.
  levels* lv = S::LVLS.try_get();
  if (lv && lv->missions_order.size() == 1) {
    const mission* m = levels::mission_of(lv->current_mission);
    if (m && m->run_end_finishes_zone_part()) {
      _save_load* sl = S::SL.try_get();
      pl->rate.later = false;
      if (sl) sl->save_rate();
      lv->start_from_flight = false;
      if (sl) sl->save_start_from();
      int part = tovik::decod(pl->current_zone_part) + 1;
      int zone = tovik::decod(pl->current_zone);
      if (part > 3) {
        ++zone;
        part = 1;
      }
      pl->current_zone = tovik::cod(zone);
      pl->current_zone_part = tovik::cod(part);
      pl->set_checkpoint();
    }
  }

  // The run's score is still this run's here: the heroism bar takes it into the total when it comes in.
  wheel_of_F = pl->upgrades.roulette && tovik::decod(pl->current_score) >= 50;
  new_skins = 0;
  if (eng::ui_text* t = crown_counter.try_get())
    t->set_text("x " + std::to_string(tovik::decod(pl->crown_count)));
  update_score_lvl();
}

void NUI_dead_screen::update_score_lvl() {
  const player* pl = S::PL.try_get();
  get_string* g = score_lvl.try_get();
  if (!pl || !g) return;
  g->set_ID({"HEROISM", "$  ", "lvl_lable", "$" + std::to_string(tovik::decod(pl->score_lvl))});
}

void NUI_dead_screen::on_enable() { switched_on_ = true; }

void NUI_dead_screen::switch_on() {
  // The new-opponent preview hides this panel; a later opening brings it back.
  show(nopopup.try_get());
  settle_run_end();
  phase = 0.1f;
  prompt_shown_ = false;
}

void NUI_dead_screen::update() {
  // The scene's build switches every object on once before the menu hides them: only a switch-on that
  // the menu also marks shown opens the screen (or a mark while the object was still on, hiding).
  const NUI_elements* self = game_object().get_component<NUI_elements>();
  const bool wanted = !self || self->status;
  if (wanted && (switched_on_ || !was_wanted_)) switch_on();
  switched_on_ = false;
  was_wanted_ = wanted;
  if (!wanted) return;
  if (phase >= 1) {
    if (!prompt_shown_) after_reveal();
    return;
  }
  reveal_step();
}

void NUI_dead_screen::reveal_step() {
  if (levels* lv = S::LVLS.try_get()) {
    if (lv->cur_zone_Ground_Mat >= 0 && lv->cur_zone_Ground_Mat < static_cast<int>(lv->zone_theme.size())) {
      const levels::_zone_theme& th = lv->zone_theme[static_cast<std::size_t>(lv->cur_zone_Ground_Mat)];
      const float t = std::clamp(2 * phase, 0.0f, 1.0f);
      tint(lv->fog_line, toward_clear(th.fog_color, t));
      tint(lv->fog_center, toward_clear(th.centr_color, t));
    }
  }
  player* pl = S::PL.try_get();
  if (phase == 0.1f && pl && !pl->rate.rated && pl->rate.rate_wait < 100) {
    ++pl->rate.rate_wait;
    if (_save_load* sl = S::SL.try_get()) sl->save_rate();
  }
  const float old = phase;
  phase += eng::time::unscaled_delta_time();
  if (old <= 0.15f && phase >= 0.15f) {
    photocam* pc = S::PC.try_get();
    if (pc && pc->have_photo)
      if (photo* card = pc->P.try_get()) card->show_photo(photo::run_end_pos, photo::run_end_size);
  }
  if (phase > 0.4f) show(crown_lbl.try_get());
  if (phase > 0.5f) show(zone_progressor.try_get());
  if (phase > 0.7f) {
    show(progress_lbl.try_get());
    show(dead_item(5));
  }
}

void NUI_dead_screen::after_reveal() {
  prompt_shown_ = true;
  // The heroism bar, on progress_lbl's object, takes the screen over from here: it waits for the zone
  // strip to settle, counts the run into the heroism total and ends in the tap prompt (dead[2]). A scene
  // without the bar still gets the prompt once the strip has settled, or the run would never end.
  const NUI_elements* panel = progress_lbl.try_get();
  if (panel && panel->game_object().get_component_in_children<progress_bar>()) return;
  const NUI_elements* strip = zone_progressor.try_get();
  const auto* zp = strip ? strip->game_object().get_component<game::zone_progressor>() : nullptr;
  if (zp && zp->phase2 < 1) {
    prompt_shown_ = false;
    return;
  }
  show(dead_item(2));
}

}  // namespace game
