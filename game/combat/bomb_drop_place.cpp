/*
 * Turns the hero's crossing of a mark into one aimed throw. update grows or shrinks the mark and,
 * at full size, picks up a bomb; from then on late_update holds the hero, sweeps the arrow and
 * burns the fuse until release either throws the bomb or explodes it in the hand. effect_time and
 * active carry the state between these steps, and reset_bdp must restore both before the place can
 * be used again. The arrow, the hero's vehicle and the time scale lie outside the place, so
 * release has to let go of them on both outcomes.
 */
#include "game/combat/bomb_drop_place.h"

// Index: re-arm / growth and pick-up / the aim / the release

#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "game/combat/bomb.h"
#include "game/core/S.h"
#include "game/core/_audio.h"
#include "game/core/_save_load.h"
#include "game/core/player.h"
#include "game/road/pool.h"
#include "game/ui/NUI_menu.h"
#include "game/vehicles/bike.h"
#include "game/vehicles/biker.h"

namespace game {
namespace {

using eng::mathf;
using eng::vec2;
using eng::vec3;
using mode = NUI_menu::_plane_girl_mode;
using mood = NUI_kiwi::_Atype;

eng::renderer* fuse_of(eng::object* arrow) {
  if (!arrow || arrow->child_count() < 1) return nullptr;
  return arrow->child(0)->game_object().get_component<eng::renderer>();
}

eng::transform* head_of(eng::object* arrow) {
  return arrow && arrow->child_count() > 1 ? arrow->child(1) : nullptr;
}

}  // namespace

// ---- re-arm ----

void bomb_drop_place::reset_bdp() {
  effect_time = 0;
  Bomb = nullptr;
  active = true;
  transform().set_local_scale(vec3(0.0f));
  if (eng::object* i = ico.try_get()) {
    const eng::object* root = S::cam_root.try_get();
    const float yaw = root ? root->transform.euler_angles().y : 0.0f;
    i->transform.set_euler_angles(vec3(270, yaw - 90, 0));
  }
}

void bomb_drop_place::start() { transform().set_local_scale(vec3(0.0f)); }

// ---- growth and pick-up ----

void bomb_drop_place::update() {
  const eng::object* rig = S::cam_root.try_get();
  if (rig && transform().position().x < rig->transform.position().x - 15) game_object().set_active(false);
  grow();
  pick_up();
}

void bomb_drop_place::grow() {
  const float udt = eng::time::unscaled_delta_time();
  player* pl = S::PL.try_get();
  const eng::object* hero = pl ? pl->HeroBikeT.try_get() : nullptr;
  const bool has_hero = pl && pl->Hero && hero;
  const float x = transform().position().x;
  const float old = transform().local_scale().x;
  // With the hero at x 100, a mark below 99 shrinks and one from 99 up to 110 grows, the full
  // range taking 0.2 unscaled seconds. A picked-up mark shrinks wherever it is.
  if ((has_hero && x < hero->transform.position().x - 1) || effect_time > 0) {
    transform().set_local_scale(vec3(mathf::max(old - 5 * udt, 0.0f)));
    return;
  }
  if (!has_hero || x >= hero->transform.position().x + 10) return;
  const float now = mathf::min(old + 5 * udt, 1.0f);
  transform().set_local_scale(vec3(now));
  // True as the mark passes half size on its way up, so the hint comes with its appearance and not
  // in every frame.
  if (!(now >= 0.5f && old <= 0.5f) || pl->help.main_game) return;
  if (NUI_menu* nui = S::NUI.try_get()) {
    nui->call_plane_girl_str("kiwi_mt08_bomb_dp", mode::online_midle, mood::simple);
    if (pool* po = S::POOL.try_get()) po->get_help_arrow(transform().position(), vec3(0), nullptr);
    if (!pl->help.mt08_first_bdp) {
      nui->slomo_timer = 1;
      pl->help.mt08_first_bdp = true;
      if (_save_load* sl = S::SL.try_get()) sl->save_help();
    }
  }
}

void bomb_drop_place::pick_up() {
  player* pl = S::PL.try_get();
  bike* v = pl ? pl->Hero_bike.try_get() : nullptr;
  const biker* b = pl ? pl->Hero_biker.try_get() : nullptr;
  if (!pl || !pl->Hero || !v || !b || !active || effect_time != 0) return;
  const vec3 vp = v->game_object().transform.position(), p = transform().position();
  if (vp.y >= 500 || v->cur_movement_speed <= 1 || transform().local_scale().x != 1 ||
      b->biker_do != biker::_biker_do::ride_bike)
    return;
  if (mathf::distance(vec3(vp.x, 0, vp.z), vec3(p.x, 0, p.z)) >= pick_up_range) return;

  // A value above 0 blocks another pick-up, starts the aim and makes grow shrink the mark.
  effect_time = 0.001f;
  if (eng::object* arrow = pl->boom_arrow.try_get()) {
    arrow->set_active(true);
    // The arrow belongs to the player and is reused: a head left out from the last aim could start
    // the fuse burning at once.
    if (eng::transform* head = head_of(arrow)) head->set_local_position(vec3(0.0f));
    if (eng::renderer* fuse = fuse_of(arrow)) fuse->material().set_main_texture_offset(vec2(0.0f));
  }
  NUI_menu* nui = S::NUI.try_get();
  if (nui) nui->time_scale = set_time_scale;
  pool* po = S::POOL.try_get();
  if (po) po->crash_walls_point(p, 5);
  if (_audio* au = S::AU.try_get()) au->play(au->SPECIAL.bomb_load);
  if (po)
    if (eng::object* bo = po->add_bomb(vp, pl->upgrades.cur_megabomb)) {
      bo->transform.set_local_scale(vec3(0.01f));
      Bomb = bo->get_component<bomb>();
    }
  if (!pl->help.main_game && nui) {
    nui->call_plane_girl_str("kiwi_mt08_bomb_dp_atack", mode::online_message, mood::passion);
    if (po) po->show_finger(false);
  }
}

// ---- the aim ----

void bomb_drop_place::late_update() {
  const NUI_menu* nui = S::NUI.try_get();
  if (!aiming() || (nui && nui->pause)) return;
  player* pl = S::PL.try_get();
  bike* v = pl ? pl->Hero_bike.try_get() : nullptr;
  if (!pl || !v) return;
  const float udt = eng::time::unscaled_delta_time();
  const vec3 hp = v->game_object().transform.position();

  // Renewed in each aiming frame, so the protection lasts until the release.
  v->god_culldown = 0.6f;
  v->culldown_color = eng::color::white();
  v->auto_drift = true;
  v->movement_angle = hp.z > 0 ? 45.0f : -45.0f;
  v->cur_movement_angle *= 0.75f;

  if (bomb* b = Bomb.try_get()) {
    eng::transform& bt = b->transform();
    bt.set_position(mathf::lerp(bt.position(), hp + vec3(0, bt.local_scale().x * 0.5f + 0.65f, 0), 0.1f));
  }
  effect_time = mathf::repeat(effect_time + sweep_speed * udt, 1.0f);

  eng::object* arrow = pl->boom_arrow.try_get();
  float fuse_x = 0;
  if (arrow) {
    const eng::object* cam = S::cam_go.try_get();
    const vec3 cp = cam ? cam->transform.position() : hp - vec3(0, 0, 10);
    arrow->transform.set_position(hp - mathf::normalized(hp - cp) * 10.0f);
    // The sweep starts at about -39 degrees for phase 0, crosses the heading at phase 1/6 and
    // reaches +45 at 5/12.
    const float yaw = transform().euler_angles().y + 45 * std::sin((effect_time * 360 - 60) * mathf::deg2rad);
    arrow->transform.set_euler_angles(vec3(0, yaw, 0));
    eng::transform* head = head_of(arrow);
    if (head) {
      // The head slides out only once the slow motion has set in, and needs about 0.2 unscaled
      // seconds to pass head_out. A return to faster time pulls it back, which also resets the
      // fuse below.
      if (eng::time::time_scale() <= 0.1f)
        head->set_local_position(mathf::lerp(head->local_position(), vec3(2.5f, 0, 0), udt * 15));
      else
        head->set_local_position(vec3(0.0f));
    }
    if (eng::renderer* fuse = fuse_of(arrow)) {
      vec2 o = fuse->material().main_texture_offset();
      if (head && head->local_position().x > head_out)
        o.x = mathf::clamp(o.x - fuse_burn * udt, -0.2f, 0.0f);
      else
        o.x = 0;
      fuse->material().set_main_texture_offset(o);
      fuse_x = o.x;
    }
  }

  const biker* b = pl->Hero_biker.try_get();
  const bool rides = b && b->biker_do == biker::_biker_do::ride_bike;
  // No input is read here: an arrow switched off elsewhere, or a hero who neither rides nor has
  // the parachute, ends the aim as a throw. Without an arrow fuse_x stays 0, which also means a
  // throw.
  if (fuse_x >= fuse_out && arrow && arrow->active_self() && (rides || v->parachute)) return;
  release(fuse_x < fuse_out);
}

// ---- the release ----

void bomb_drop_place::release(bool exploded) {
  player* pl = S::PL.try_get();
  bike* v = pl ? pl->Hero_bike.try_get() : nullptr;
  pool* po = S::POOL.try_get();
  if (po) po->hide_finger();
  bomb* b = Bomb.try_get();
  if (exploded) {
    // The protection must go first, or the hit rule below would meet a hero still held
    // invulnerable. bang() does not test the hero, hence the direct hit.
    if (v) v->god_culldown = 0;
    if (b) b->bang();
    if (pl && v) pl->hit_rule(*v, player::hit_variant::bomb_in_hand());
  } else {
    if (pl && !pl->help.main_game)
      if (NUI_menu* nui = S::NUI.try_get()) nui->clear_plane_girl();
    if (_audio* au = S::AU.try_get()) au->play_rnd(au->FX.throwing);
    if (b) {
      const eng::object* arrow = pl ? pl->boom_arrow.try_get() : nullptr;
      // The head points along the arrow's local x, hence the quarter turn: at arrow yaw 0 the
      // direction is (1, 0, 0).
      const float yaw = (arrow ? arrow->transform.euler_angles().y : transform().euler_angles().y) + 90;
      b->direct = vec3(std::sin(yaw * mathf::deg2rad), 0, std::cos(yaw * mathf::deg2rad));
      b->droped = true;
      // The bomb starts right above the hero's vehicle, which hit_hero would otherwise test.
      if (v) b->excludes.push_back(&v->game_object());
    }
  }
  if (pl && pl->Hero) pl->set_AI(pl->Hero.try_get(), false);
  if (v) {
    v->auto_drift = false;
    v->cur_movement_angle = -0.5f * v->movement_angle;
  }
  if (pl)
    if (eng::object* arrow = pl->boom_arrow.try_get()) arrow->set_active(false);
  if (NUI_menu* nui = S::NUI.try_get()) nui->time_scale = 1;
  // effect_time is left as it is, above 0, so the mark keeps shrinking and cannot be picked up
  // again until reset_bdp.
  active = false;
}

}  // namespace game
