/*
 * Switching the bar on banks the run's score in one go, so the frames that follow only play back a
 * total that is already stored. Each frame then passes through three stages: the count-up, the
 * level-up pulse and the final wait. The pair lerp and lvlUP_pause_F decides which of them acts:
 * lerp below 1 counts, a non-zero pause pulses, and lerp at 1 or more with no pause waits for the
 * tap. A granted advert moves the total and sets lerp back to 0, which sends the bar through the
 * same stages again.
 */
#include "game/ui/progress_bar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_text.h"
#include "game/core/S.h"
#include "game/core/_audio.h"
#include "game/core/_save_load.h"
#include "game/core/localization.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/road/levels.h"
#include "game/ui/Leaderboards.h"
#include "game/ui/NUI_dead_screen.h"
#include "game/ui/NUI_elements.h"
#include "game/ui/NUI_kiwi.h"
#include "game/ui/NUI_menu.h"
#include "game/ui/NUI_shop.h"
#include "game/ui/ads_conrtoller.h"
#include "game/ui/analytic.h"
#include "game/ui/zone_progressor.h"
#include "game/vehicles/biker.h"
#include "game/vehicles/photo.h"
#include "game/vehicles/photocam.h"

namespace game {

namespace {

float clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }
// The share is clamped, so a curve that overshoots 0..1 cannot carry the value past either end.
float mix(float a, float b, float t) { return a + (b - a) * clamp01(t); }

// Null when the menu is gone, the list is too short or the slot is empty, so callers test the
// result or hand it to show(), which accepts null.
NUI_elements* dead_item(std::size_t i) {
  NUI_menu* nui = S::NUI.try_get();
  return nui && nui->elements.dead.size() > i ? nui->elements.dead[i].try_get() : nullptr;
}

void show(NUI_elements* e) {
  if (!e) return;
  e->game_object().set_active(true);
  e->status = true;
}

bool switched_on(const eng::ref<NUI_elements>& r) {
  const NUI_elements* e = r.try_get();
  return e && e->game_object().active_self();
}

void save_start_from() {
  if (_save_load* sl = S::SL.try_get()) sl->save_start_from();
}

void save_score_lvl() {
  if (_save_load* sl = S::SL.try_get()) sl->save_score_lvl();
}

void set_offset(const eng::ref<eng::mesh_renderer>& r, eng::vec2 o) {
  if (eng::mesh_renderer* m = r.try_get()) m->material().set_main_texture_offset(o);
}

}  // namespace

// ---- switch-on ----

float progress_bar::count_speed(float gain) {
  // The speed multiplies the clock that runs lerp from 0 to 1: a gain of 60 gives 3 and counts for
  // about a third of a second, a gain of 250 gives 1 and takes a full second.
  if (gain < 25) return 5;
  if (gain < 50) return 4;
  if (gain < 100) return 3;
  if (gain < 200) return 2;
  return 1;
}

float progress_bar::advert_target(float shown, float score4add, float target) {
  // The upper bound is kept at 0 or above because std::clamp needs its bounds in order. With 100
  // shown and a target of 300, adding 120 gives 220, while adding 160 gives 260, which is within
  // 50 of the end and becomes 300. Exactly 250 stays 250.
  float t = std::clamp(shown + score4add, 0.0f, std::max(target, 0.0f));
  if (t + 50 > target) t = target;
  return t;
}

void progress_bar::on_enable() {
  // A cooldown below zero lets the first tick sound at once, and -100 matches no tick of a
  // non-negative total.
  csoundF = -1;
  csound = -100;
  bonus_sound = false;
  if (NUI_elements* frame = dead_item(3)) {
    eng::transform& t = frame->game_object().transform;
    if (t.child_count() > 0) {
      eng::transform& holder = *t.child(0);
      // Walking from the last child down keeps the remaining indices valid even if a destroyed
      // child leaves the list at once.
      for (int i = holder.child_count() - 1; i >= 0; --i)
        eng::scene::destroy(&holder.child(i)->game_object());
    }
  }
  // The badges and the offer are the bar's to give: a screen starts without the last one's (they stayed
  // on under the screen's root when it was switched off). Not while the scene is being built.
  if (NUI_dead_screen* ds = NUIds.try_get(); ds && ds->phase > 0) {
    for (const auto* b : {&ds->wheel_lbl, &ds->b_life_lbl, &ds->b_race_lbl})
      if (NUI_elements* e = b->try_get()) e->forse_off();
    if (NUI_elements* offer = dead_item(7)) offer->forse_off();
  }
  // This has to come before the speed is chosen, since it sets the two scores whose difference is
  // the gain.
  reset_PB();
  lerp_speed = count_speed(new_score - old_score);
  new_skin_speed = 1;
}

void progress_bar::reset_PB() {
  player* pl = S::PL.try_get();
  // Leaving here banks nothing: the run's score stays with the player and the bar keeps its
  // earlier values.
  if (!pl || !pl->Hero) return;
  reward = false;
  if (eng::ui_text* t = counter.try_get()) t->set_text("+0");
  lerp = 0;
  lerp_add_progress = 0;
  lvlUP_pause_F = 0;

  // The old total must be read before the run is added below, because the count-up starts from it.
  old_score = static_cast<float>(tovik::decod(pl->total_score));
  // With an empty ladder max_score keeps its previous value. Otherwise the lookup relies on
  // get_cur_heroism_score() giving an index inside heroism.
  if (!pl->heroism.empty())
    max_score =
        static_cast<float>(pl->heroism[static_cast<std::size_t>(pl->get_cur_heroism_score())].score_need);

  skins_enable = false;
  const int crowns = tovik::decod(pl->crown_count);
  for (const player::_skin& s : pl->skins_SHOP)
    if (!s.status) {
      // The first rider not owned decides alone. With 12 crowns and that rider at 15 the flag
      // stays false, even if a later one costs 10; with every rider owned it stays false too.
      skins_enable = s.crowns <= crowns;
      break;
    }

  const int run = tovik::decod(pl->current_score);
  add_score = run;
  new_max = false;
  // Equalling the best score is not a new best.
  if (run > tovik::decod(pl->max_score)) {
    pl->max_score = tovik::cod(run);
    if (_save_load* sl = S::SL.try_get()) sl->save_max_score();
    if (Leaderboards* lb = S::LB.try_get()) lb->ReportMaxScore();
    new_max = true;
  }

  // The total is raised and the save called before any counting starts, so leaving the screen
  // during the animation does not undo the gain. Clearing current_score afterwards keeps a second
  // switch-on from adding the same run again.
  const int total = tovik::decod(pl->total_score) + add_score;
  pl->total_score = tovik::cod(total);
  save_score_lvl();
  new_score = static_cast<float>(total);
  pl->current_score = tovik::cod(0);

  lerp_score = old_score;
  set_visual();
}

void progress_bar::set_visual() {
  // A target of 0 (a ladder step without a score) shows a full bar rather than
  // dividing by it.
  const float f = max_score > 0 ? lerp_score / max_score : 1.0f;
  // Both textures share the same horizontal shift: 150 of 300 gives a share of 0.5 and an offset
  // of -5.
  set_offset(MR, eng::vec2(f * -10, 0.5f));
  set_offset(MR_mask, eng::vec2(f * -10, 0));
}

// ---- frame stages ----

float progress_bar::step_score4add() const {
  const player* pl = S::PL.try_get();
  // Without a ladder the advert adds nothing, though advert_target still completes a bar that is
  // within 50 of its target.
  if (!pl || pl->heroism.empty()) return 0;
  return static_cast<float>(pl->heroism[static_cast<std::size_t>(pl->get_cur_heroism_score())].score4add);
}

void progress_bar::update() {
  const float dt = eng::time::unscaled_delta_time();

  // While the offer is up, only the mask slides ahead to where the advert would bring the bar. The
  // main texture and lerp_score stay put, so an offer that is not taken changes no score.
  if (const NUI_elements* offer = dead_item(7); offer && offer->status) {
    lerp_add_progress = clamp01(lerp_add_progress + 3 * dt);
    const float target = advert_target(lerp_score, step_score4add(), max_score);
    const float shown = mix(lerp_score, target, lerp_curve.evaluate(lerp_add_progress));
    if (max_score > 0) set_offset(MR_mask, eng::vec2(shown / max_score * -10, 0));
  }

  if (csoundF > -0.5f) csoundF -= dt;

  // The order lets stages hand over within one frame: a bar filled in count_up starts its pulse at
  // once, and a finished pulse goes straight to the final stage.
  count_up();
  level_up_step();
  final_stage();
}

void progress_bar::count_up() {
  const NUI_elements* parent = PARENT.try_get();
  if (!parent || parent->phase != 1 || lerp >= 1 || lvlUP_pause_F != 0) return;
  // The zone map strip goes first: the bar waits until it has settled.
  if (const NUI_dead_screen* ds = NUIds.try_get()) {
    const NUI_elements* strip = ds->zone_progressor.try_get();
    if (!strip || strip->phase <= 0.5f) return;
    if (const auto* zp = strip->game_object().get_component<zone_progressor>(); zp && zp->phase2 != 1) return;
  }
  // The count runs on unscaled time, so it would otherwise go on behind the advert.
  if (const ads_conrtoller* ads = S::ADS.try_get(); ads && ads->RewardedIsPlaying()) return;

  player* pl = S::PL.try_get();
  _audio* au = S::AU.try_get();
  // A tap hurries the rest: the count takes the fastest speed and a following level-up pulse runs
  // twice as fast, about 0.42 seconds instead of 0.84.
  if (pl && pl->press) {
    if (au) au->play(au->GUI.GUI_btn);
    lerp_speed = 5;
    new_skin_speed = 2;
  }
  lerp += eng::time::unscaled_delta_time() * lerp_speed;
  // reset_PB cleared current_score, so this adds only what has been scored since then.
  const float run = pl ? static_cast<float>(tovik::decod(pl->current_score)) : 0.0f;
  lerp_score = mix(old_score, new_score + run, lerp_curve.evaluate(clamp01(lerp)));

  int gain;
  // Reaching the target exactly counts as full. From 250 with a run of 150 and a target of 300,
  // the bar stops at 300, the level rises by one and the stored total becomes 0.
  if (lerp_score >= max_score) {
    if (au) au->play(au->SPECIAL.take_airbox);
    lerp_score = max_score;
    if (pl) {
      pl->score_lvl = tovik::cod(tovik::decod(pl->score_lvl) + 1);
      // What the run brought above the target is not carried over into the next
      // step.
      pl->total_score = tovik::cod(0);
      save_score_lvl();
    }
    // Any non-zero value closes count_up's guard and opens level_up_step's, so one fill raises the
    // level once.
    lvlUP_pause_F = 0.01f;
    // The counter shows the whole gain of the run, +150 in that case, although the bar had room
    // for only 50.
    gain = static_cast<int>(new_score - old_score);
  } else {
    gain = static_cast<int>(lerp_score - old_score);
  }

  // After an advert old_score has moved up to the shown total, so a recomputed gain would start
  // again from zero.
  if (!reward)
    if (eng::ui_text* t = counter.try_get()) {
      std::string s = "+" + std::to_string(gain);
      if (new_max) {
        const localization* loc = S::LOC.try_get();
        s += " " + (loc ? loc->find_string("new_best") : std::string("new_best"));
      }
      t->set_text(s);
    }

  if (csoundF < 0 && new_score - old_score > 0) {
    // One tick falls on each ten points, so going from 137 to 140 moves it from 13 to 14. The
    // cooldown thins the ticks of a fast count, and the playback speed climbs from 1 towards 1.5
    // as the bar fills.
    const int tick = static_cast<int>(lerp_score * 0.1f);
    if (tick != csound) {
      csound = tick;
      csoundF = 0.05f;
      if (au) au->play_speed(au->GUI.progressor, 1 + 0.5f * (max_score > 0 ? lerp_score / max_score : 1.0f));
    }
  }
  set_visual();
}

void progress_bar::level_up_step() {
  if (!(lvlUP_pause_F > 0 && lvlUP_pause_F < 1)) return;
  lvlUP_pause_F += eng::time::unscaled_delta_time() * new_skin_speed;
  // The doubled clock finishes the pulse at 0.5 and holds its end until 0.85. Scaling from the
  // fixed pulse_scale keeps the frames from compounding.
  game_object().transform.set_local_scale(pulse_scale *
                                          progress_scale_curve.evaluate(clamp01(2 * lvlUP_pause_F)));
  // What follows runs once per fill, because it sets the pause back to 0.
  if (lvlUP_pause_F <= 0.85f) return;

  game_object().transform.set_local_scale(pulse_scale * progress_scale_curve.evaluate(1));
  NUI_dead_screen* ds = NUIds.try_get();
  levels* lv = S::LVLS.try_get();
  bonus_sound = true;
  if (ds) show(ds->b_life_lbl.try_get());
  if (lv) lv->start_with_life = true;
  save_start_from();
  if (ds) ++ds->new_skins;
  if (NUI_elements* parent = PARENT.try_get()) parent->phase = 1;
  lvlUP_pause_F = 0;
  // Setting lerp to 1 keeps count_up shut and lets final_stage take over in this same frame.
  lerp = 1;
  if (skins_enable) {
    if (ds) show(ds->b_race_lbl.try_get());
    bonus_sound = true;
    if (lv) lv->start_from_race = true;
    if (player* pl = S::PL.try_get()) pl->get_race_opponent();
    save_start_from();
  } else {
    // Clearing the flag keeps an earlier race grant from lasting when no rider is within reach.
    if (lv) lv->start_from_race = false;
    save_start_from();
    if (NUI_menu* nui = S::NUI.try_get())
      nui->call_plane_girl_str("kiwi_no_more_opp", NUI_menu::_plane_girl_mode::online_hold,
                               NUI_kiwi::_Atype::simple);
  }
}

void progress_bar::final_stage() {
  const NUI_elements* parent = PARENT.try_get();
  if (!parent || parent->phase != 1 || lerp < 1 || lvlUP_pause_F != 0) return;
  NUI_dead_screen* ds = NUIds.try_get();
  levels* lv = S::LVLS.try_get();

  // The life badge marks a bar that has already filled, which leaves the advert nothing to add.
  // The test repeats each frame, so an advert that becomes ready late still brings the offer.
  if (skins_enable && ds && !switched_on(ds->b_life_lbl))
    if (const ads_conrtoller* ads = S::ADS.try_get(); ads && ads->RewardedIsReady()) show(dead_item(7));

  // Showing the badge makes this test fail on later frames, so the wheel start is granted and
  // saved once per showing.
  if (ds && ds->wheel_of_F && !switched_on(ds->wheel_lbl)) {
    show(ds->wheel_lbl.try_get());
    bonus_sound = true;
    if (lv) lv->start_from_wheel_of_fortune = true;
    save_start_from();
  }

  // The badges share one flag, so several arriving together make a single sound.
  if (bonus_sound) {
    bonus_sound = false;
    if (_audio* au = S::AU.try_get()) au->play(au->GUI.crown_plus);
  }

  lerp += eng::time::unscaled_delta_time();
  if (lerp <= 1.15f) return;
  show(dead_item(2));
  tap_at_end();
  // Pinning the clock above 1.15 keeps the tap polled every frame without another wait.
  lerp = 1.5f;
}

void progress_bar::tap_at_end() {
  player* pl = S::PL.try_get();
  // Once the new rider is on show the guide's challenge owns the touch that
  // goes back to the tavern.
  if (!pl || !pl->press || op_preview) return;
  if (_audio* au = S::AU.try_get()) au->play(au->GUI.GUI_btn);
  const NUI_dead_screen* ds = NUIds.try_get();
  // The challenge needs a level-up counted on this screen as well as a rider within reach;
  // otherwise the tap leads back through the menu, or through levels when there is no menu.
  if (ds && ds->new_skins > 0 && skins_enable) {
    show_new_opponent();
    return;
  }
  if (NUI_menu* nui = S::NUI.try_get())
    nui->dead_screen_tap();
  else if (levels* lv = S::LVLS.try_get())
    lv->goto_tavern();
}

void progress_bar::show_new_opponent() {
  player* pl = S::PL.try_get();
  levels* lv = S::LVLS.try_get();
  NUI_dead_screen* ds = NUIds.try_get();
  if (!pl || !lv || !ds) return;
  lv->start_from_race = true;
  // The opponent is requested before start_from_race_npc is read for the preview below.
  pl->get_race_opponent();
  save_start_from();
  if (photocam* pc = S::PC.try_get())
    if (photo* card = pc->P.try_get()) card->hide_photo();
  // Only status is cleared here; the objects themselves are not deactivated by this loop.
  for (const auto* r : {&ds->nopopup, &ds->crown_lbl, &ds->progress_lbl, &ds->wheel_lbl, &ds->b_life_lbl,
                        &ds->b_race_lbl, &ds->zone_progressor})
    if (NUI_elements* e = r->try_get()) e->status = false;
  NUI_elements* frame = dead_item(3);
  show(frame);

  op_preview = place_rival_preview(lv->start_from_race_npc);
  if (_audio* au = S::AU.try_get()) au->play(au->BIKE.speed_up);
  if (NUI_menu* nui = S::NUI.try_get())
    nui->call_plane_girl({"PG_new_opp"}, NUI_menu::_plane_girl_mode::new_skin_chalange,
                         NUI_kiwi::_Atype::smile);
}

eng::object* progress_bar::place_rival_preview(int npc) {
  player* pl = S::PL.try_get();
  NUI_elements* frame = dead_item(3);
  eng::object* holder = nullptr;
  if (frame && frame->game_object().transform.child_count() > 0)
    holder = &frame->game_object().transform.child(0)->game_object();
  const player::_skin* skin = pl && npc >= 0 && npc < static_cast<int>(pl->skins_SHOP.size())
                                  ? &pl->skins_SHOP[static_cast<std::size_t>(npc)]
                                  : nullptr;
  // These checks come before the old preview is removed, so a bad index or a missing model leaves
  // the frame's contents as they were.
  if (!holder || !skin || !skin->shop_skin_GO) {
    eng::log::warning("heroism bar: no preview for the new rider at shop index " + std::to_string(npc));
    return nullptr;
  }
  for (int i = holder->transform.child_count() - 1; i >= 0; --i)
    eng::scene::destroy(&holder->transform.child(i)->game_object());
  eng::object* m = eng::instantiate(*skin->shop_skin_GO, holder);
  if (!m) return nullptr;
  m->transform.set_local_position(eng::vec3(0));
  m->transform.set_local_euler_angles(eng::vec3(0, 309, 0));
  m->transform.set_local_scale(eng::vec3(1));
  for (eng::renderer* r : m->get_components_in_children<eng::renderer>(true))
    r->material().set_float("_Outline", 0);
  return m;
}

// ---- advert progress ----

void progress_bar::progress_reward() {
  // A visible shop button claims the reward, and the bar's own scores are then left alone.
  if (NUI_shop* shop = S::SHOP.try_get();
      shop && shop->crown_lock_add_btn && shop->crown_lock_add_btn->game_object().active_self()) {
    analytic::ad_rewarded("progress_shop");
    shop->reward_progressor();
    return;
  }
  analytic::ad_rewarded("progress_deadscreen");
  if (NUI_elements* offer = dead_item(7)) offer->status = false;
  // The shown total becomes the new starting point, and lerp at 0 below makes count_up run from it
  // to the advert's target.
  old_score = lerp_score;
  const float target = advert_target(lerp_score, step_score4add(), max_score);
  new_score = lerp_score = target;
  // A partial gain is stored at once. A full one is left to count_up, which raises the level and
  // clears the total when the bar reaches its end.
  if (target < max_score)
    if (player* pl = S::PL.try_get()) {
      pl->total_score = tovik::cod(static_cast<int>(std::lround(target)));
      save_score_lvl();
    }
  reward = true;
  lerp = 0;
}

}  // namespace game
