/*
 * Runs one boost pad: it retires the pad behind the camera, shows the first-time hint, scrolls the
 * surface and tests each vehicle for contact. Contact is a plain distance check in update, which
 * hands the vehicle to speed_up_bike. set_type must run on each reuse, because it clears last_bike
 * and hides the particles of the previous use.
 */
#include "game/vehicles/speed_up.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/scene/object.h"
#include "game/core/S.h"
#include "game/core/_audio.h"
#include "game/core/player.h"
#include "game/road/pool.h"
#include "game/vehicles/bike.h"

namespace game {
namespace {

void set_on(const eng::ref<eng::object>& r, bool on) {
  if (eng::object* o = r.try_get()) o->set_active(on);
}

void restart(const eng::ref<eng::object>& r) { pool::off_on(r.try_get()); }

float flat_distance(eng::vec3 a, eng::vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

void speed_up::start() {
  set_on(speed_up_prts, false);
  set_on(speed_down_prts, false);
}

void speed_up::set_type(bool _speed_down) {
  set_on(speed_up_prts, false);
  set_on(speed_down_prts, false);
  last_bike = nullptr;
  speed_down = _speed_down;
  transform().set_euler_angles(eng::vec3(-90, speed_down ? 180.0f : 0.0f, 0));
  static const int tint = eng::shader::property_to_id("_TintColor");
  if (eng::mesh_renderer* r = Mat.try_get()) r->material().set_color(tint, (speed_down ? DOWN : UP) * 3.5f);
}

void speed_up::update() {
  const eng::vec3 at = transform().position();
  if (const eng::object* root = S::cam_root.try_get(); root && root->transform.position().x > at.x + 15) {
    game_object().set_active(false);
    set_on(speed_up_prts, false);
    set_on(speed_down_prts, false);
  }

  player* pl = S::PL.try_get();
  // The hint is given once per flag: the first pad less than 8 ahead of the hero sets it, and
  // later pads skip this.
  if (pl && !pl->help.speed_up)
    if (const eng::object* hv = pl->HeroBikeT.try_get(); hv && at.x < hv->transform.position().x + 8) {
      pl->help.speed_up = true;
      if (pool* po = S::POOL.try_get()) po->get_help_arrow(at, eng::vec3(0, 0.5f, 0), nullptr);
    }

  if (eng::mesh_renderer* r = Mat.try_get()) {
    const float t = eng::time::now();
    // Only the fraction of the time is used, so the offset stays small however long the game runs:
    // 12.25 s gives -0.25.
    r->material().set_main_texture_offset(eng::vec2(0, -(t - std::floor(t))));
  }

  for (bike* b : bike::all()) {
    eng::object& v = b->game_object();
    if (!v.active_in_hierarchy() || last_bike == &v || b->crashed()) continue;
    // Height is left out of the distance, so a vehicle above the pad within 1 unit takes it too.
    if (flat_distance(v.transform.position(), at) >= 1) continue;
    // A vehicle that already has the effect is passed over and not remembered: at speed_UP 1 it
    // ignores a boost pad, but may still take it if the value drops while it is in reach. A
    // slow-down pad skips vehicles at -0.5 or below.
    if ((speed_down && b->speed_UP > -0.5f) || (!speed_down && b->speed_UP < 1)) speed_up_bike(v);
  }
}

void speed_up::speed_up_bike(eng::object& vehicle) {
  // Recorded first, because the contact test runs every frame and would otherwise restart sound
  // and particles while the vehicle is still on the pad.
  last_bike = &vehicle;
  bike* b = vehicle.get_component<bike>();
  if (!b) return;
  _audio* au = S::AU.try_get();
  if (speed_down) {
    b->speed_UP = -1;
    restart(speed_down_prts);
    if (au) au->play_rnd(au->BIKE.speed_down);
    return;
  }
  if (au) au->play_rnd(au->BIKE.speed_up);
  restart(speed_up_prts);
  b->speed_UP = 1;
  const player* pl = S::PL.try_get();
  // Protection is only raised to 0.5: 0.2 becomes 0.5, while a longer one such as 0.9 is kept.
  if (pl && pl->upgrades.shield_speed_up && pl->HeroBikeT.try_get() == &vehicle && b->god_culldown < 0.5f) {
    b->culldown_color = eng::color::white();
    b->god_culldown = 0.5f;
  }
}

}  // namespace game
