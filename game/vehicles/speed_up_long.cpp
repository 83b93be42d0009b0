/*
 * Drives the single strip through one phase value, sc: it rises as the hero approaches, making the
 * chevrons grow, and falls once the strip is used. The pass is detected by comparing x positions,
 * so sideways distance does not matter. set_color prepares a reuse, and deactivated then
 * guarantees that speed and level are changed once per use.
 */
#include "game/vehicles/speed_up_long.h"

#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/scene/object.h"
#include "game/core/S.h"
#include "game/core/_audio.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/vehicles/bike.h"

namespace game {
namespace {

void set_on(const eng::ref<eng::object>& r, bool on) {
  if (eng::object* o = r.try_get()) o->set_active(on);
}

// Restarted where the vehicle took the strip, just over the road.
void burst_at(const eng::ref<eng::object>& r, eng::vec3 vehicle) {
  eng::object* o = r.try_get();
  if (!o) return;
  // Off, moved, then on: the effect restarts at the new spot and is not dragged there while
  // running.
  o->set_active(false);
  o->transform.set_position(eng::vec3(vehicle.x, 0.1f, vehicle.z));
  o->set_active(true);
}

}  // namespace

void speed_up_long::start() {
  set_on(speed_up_prts, false);
  set_on(speed_down_prts, false);
}

void speed_up_long::set_color() {
  set_on(speed_up_prts, false);
  set_on(speed_down_prts, false);
  sc = 0;
  static const int tint = eng::shader::property_to_id("_TintColor");
  for (const eng::ref<eng::object>& c : CHS) {
    eng::object* piece = c.try_get();
    if (!piece) continue;
    if (auto* r = piece->get_component<eng::mesh_renderer>()) {
      // A borrowed pointer into the renderer's material; it is owned by the renderer and must not
      // be freed here.
      Mat = &r->material();
      Mat->set_color(tint, (speed_down ? DOWN : UP) * 3.5f);
    }
    // Starts the pieces at zero size, so they do not flash at the previous use's scale before the
    // first update.
    piece->transform.set_local_scale(eng::vec3(0.0f));
  }
}

void speed_up_long::update() {
  const float dt = eng::time::delta_time();
  const float s = 1.15f * tovik::Berp01(sc);
  for (const eng::ref<eng::object>& c : CHS)
    if (eng::object* piece = c.try_get()) piece->transform.set_local_scale(eng::vec3(s));

  player* pl = S::PL.try_get();
  const eng::object* hero = pl ? pl->Hero.try_get() : nullptr;
  const float x = transform().position().x;
  if (deactivated) {
    sc -= 3 * dt;
    // Waiting until -3 instead of 0 keeps the strip active after the chevrons are gone, which
    // leaves its particles time to play. From sc 1 that is 4 units at 3 a second, about 1.33 s.
    if (sc < -3) game_object().set_active(false);
  } else if (hero && x < hero->transform.position().x + 9) {
    // Growing from 0 to 1 takes a third of a second, and the clamp holds it there until the strip
    // is used.
    sc = eng::mathf::clamp01(sc + 3 * dt);
  }

  if (deactivated || !hero || hero->transform.position().x <= x) return;
  const bike* hb = pl->Hero_bike.try_get();
  // A crashed hero does not use up the strip; the test is repeated next frame, so it can still act
  // once the hero is riding again.
  if (!hb || hb->crashed()) return;
  if (eng::object* v = tovik::bbike(pl->Hero.try_get())) speed_up_bike(*v);
  // Set here and not in speed_up_bike, since it changes the whole level and not just the vehicle
  // passed in.
  if (levels* lv = S::LVLS.try_get()) lv->cur_lvl_speed = speed_down ? 5.5f : 7.0f;
  deactivated = true;
}

void speed_up_long::speed_up_bike(eng::object& vehicle) {
  bike* b = vehicle.get_component<bike>();
  if (!b) return;
  _audio* au = S::AU.try_get();
  const eng::vec3 at = vehicle.transform.position();
  if (speed_down) {
    burst_at(speed_down_prts, at);
    b->speed_UP = -0.25f;
  } else {
    if (au) au->play_rnd(au->BIKE.speed_up);
    burst_at(speed_up_prts, at);
    b->speed_UP = 0.5f;
  }
  const player* pl = S::PL.try_get();
  // Given for slow-downs as well as boosts, and written without comparing, so the protection
  // becomes 1 whatever it was.
  if (pl && pl->upgrades.shield_speed_up && pl->HeroBikeT.try_get() == &vehicle) {
    b->god_culldown = 1;
    b->culldown_color = eng::color::white();
  }
  if (speed_down && au) au->play_rnd(au->BIKE.speed_down);
}

}  // namespace game
