// Index: switch-on / every frame / arming / flags / the swap
#include "game/missions/angar.h"

#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "game/core/S.h"
#include "game/core/_audio.h"
#include "game/core/_save_load.h"
#include "game/core/instance_content.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/road/levels.h"
#include "game/ui/NUI_kiwi.h"
#include "game/ui/NUI_menu.h"
#include "game/vehicles/biker.h"

namespace game {

using eng::mathf;
using eng::vec3;

// ---- switch-on ----

void angar::on_enable() {
  eng::object* a = arrow.try_get();
  if (!a) return;
  // The arrow shows only on a hangar turned more than 90 degrees about y. It starts at local x 4,
  // and update() eases it towards 8.
  const bool show = transform().euler_angles().y > 90;
  if (show) a->transform.set_local_position(vec3(4, 0.21f, 0));
  a->set_active(show);
}

// ---- every frame ----

float angar::closeness(float d) { return 1 - mathf::clamp01(0.1f * d - 0.1f); }

void angar::update() {
  player* pl = S::PL.try_get();
  eng::object* hv = pl ? pl->HeroBikeT.try_get() : nullptr;
  if (!hv) return;
  const float dt = eng::time::delta_time();
  const vec3 hp = transform().position();
  const vec3 vp = hv->transform.position();
  // More than 20 past the hangar it switches itself off, which also ends its updates.
  if (vp.x > hp.x + 20) {
    game_object().set_active(false);
    return;
  }
  if (eng::object* a = arrow.try_get(); a && a->active_self())
    a->transform.set_local_position(mathf::lerp(a->transform.local_position(), vec3(8, 0.21f, 0), 3 * dt));
  control_flags();
  // A decor hangar still moves its arrow and flags, but neither pulls the hero in nor swaps the
  // vehicle.
  if (decor) return;

  biker* rider = pl->Hero_biker.try_get();
  eng::object* ro = rider ? rider->bike.try_get() : nullptr;
  bike* b = ro ? ro->get_component<bike>() : nullptr;
  if (pl->Hero && b) {
    const vec3 p = ro->transform.position();
    // Distance along the road becomes a factor: 1 up to a distance of 1, 0 from 11 on, and 0.5 at
    // 6.
    const float k = closeness(std::fabs(hp.x - p.x));
    if (std::fabs(hp.z - p.z) < 1.5f) {
      if (pulls_untouchable(k, hp.x > p.x)) {
        b->auto_drift = true;
        b->god = true;
      }
      // Only z is drawn towards the hangar. Hermite turns k into a rate from 0 to 5 a second: k =
      // 0.5 gives 2.5, so a frame of 0.02 s closes 5% of the remaining gap.
      ro->transform.set_position(mathf::lerp(p, vec3(p.x, p.y, hp.z), dt * tovik::Hermite(0, 5, k)));
      // k above 0.8 means a distance under 3; there the heading is turned straight as well.
      if (k > 0.8f) b->cur_movement_angle = mathf::lerp(b->cur_movement_angle, 0.0f, 15 * dt);
    }
  }
  // The window runs from 7.5 before the hangar to 2 past it, and hold_trail is set to 3 again on
  // each frame inside it.
  if (bike* hb = pl->Hero_bike.try_get(); hb && hp.x > vp.x - 2 && hp.x < vp.x + 7.5f) hb->hold_trail = 3;
  if (!switched && vp.x > hp.x) switch_transport();
}

// ---- arming ----

void angar::reset_angar(bike::_Ttype kind) {
  decor = false;
  // A vehicle still held here was never handed over, so it is destroyed before a new one is made.
  if (eng::object* old = newBike.try_get()) eng::destroy(old);
  newBike = nullptr;
  switched = false;
  const instance_content* ic = S::IC.try_get();
  if (!ic) return;
  const player* pl = S::PL.try_get();
  const biker* rider = pl ? pl->Hero_biker.try_get() : nullptr;
  const eng::prefab* own = nullptr;
  if (rider)
    own = kind == bike::_Ttype::air     ? rider->special_transport.air
          : kind == bike::_Ttype::water ? rider->special_transport.water
                                        : rider->special_transport.ground;
  // The rider's own vehicle of this kind wins over the shared template; a kind that is neither air
  // nor water falls through to the ground one.
  const eng::prefab* tpl = own                           ? own
                           : kind == bike::_Ttype::air   ? ic->transport.plane
                           : kind == bike::_Ttype::water ? ic->transport.boat
                                                         : ic->transport.bike;
  if (!tpl) return;
  eng::object* v = eng::instantiate(*tpl, transform().position());
  if (!v) return;
  // The waiting vehicle is sized for the rider who will mount it; without a player or rider it
  // keeps its own scale.
  if (pl && rider) v->transform.set_local_scale(vec3(pl->bikers_scale * rider->b_scale));
  newBike = v;
}

// ---- flags ----

void angar::control_flags() {
  const float t = eng::time::now();
  const float dt = eng::time::delta_time();
  // The x position shifts the phase of the sine, so flags at different places do not swing in
  // step.
  for (const eng::ref<eng::object>& r : flags)
    if (eng::object* f = r.try_get())
      f->transform.set_local_euler_angles(
          vec3(90, 0, wind_angle + 90 + 10 * std::sin(12.5f * t + f->transform.position().x)));
  // The first segment swings by a sum of sines, and each later one eases towards three times the
  // angle of the segment before it. Walking from the front matters: a segment follows its
  // predecessor's angle of this same frame.
  for (std::size_t i = 0; i < Socks.size(); ++i) {
    _Socks& s = Socks[i];
    if (i == 0)
      s.ang = vec3(std::sin(7.5f * t) + 1.5f * (std::sin(7.5f * t) + std::sin(5.75f * t) - 0.25f) +
                       std::sin(8.25f * t),
                   5 * std::sin(7.5f * t + 1.15f) + 2 * std::sin(5.5f * t + 1.25f), 0);
    else
      s.ang = mathf::lerp(s.ang, 3.0f * Socks[i - 1].ang, 5 * dt);
    // The 90 degrees are added only on output; kept in s.ang, they would be tripled from one
    // segment to the next.
    if (eng::object* g = s.go.try_get()) g->transform.set_euler_angles(s.ang + vec3(90, 0, 0));
  }
}

// ---- the swap ----

void angar::switch_transport() {
  player* pl = S::PL.try_get();
  NUI_menu* nui = S::NUI.try_get();
  const levels* lv = S::LVLS.try_get();
  // The ice warning is marked as given and saved at once, so it does not return at the next
  // hangar.
  if (pl && lv && lv->cur_zone_type == levels::zones_types::ice && !pl->help.first_ice_drift) {
    if (nui) {
      nui->call_plane_girl({"kiwi_ice_drift_danger"}, NUI_menu::_plane_girl_mode::online_message,
                           NUI_kiwi::_Atype::ooy);
      nui->slomo_timer = 2;
    }
    pl->help.first_ice_drift = true;
    if (_save_load* sl = S::SL.try_get()) sl->save_help();
  }
  // When both hints apply, this one comes second and leaves slomo_timer at 1 instead of 2.
  if (pl && !pl->help.main_game && nui) {
    nui->call_plane_girl({"kiwi_mt10_help_start"}, NUI_menu::_plane_girl_mode::online_hold,
                         NUI_kiwi::_Atype::smile);
    nui->slomo_timer = 1;
  }
  // Set before the early return below, so a hangar with nothing to hand over does not repeat the
  // swap and its hints every frame.
  switched = true;
  biker* rider = pl ? pl->Hero_biker.try_get() : nullptr;
  eng::object* nv = newBike.try_get();
  // A hangar armed without a vehicle template has nothing to hand over: the hero rides on.
  if (!rider || !nv) return;
  // The old vehicle is fetched before rider->bike is overwritten, since its speed and movement
  // flag are copied below; it is destroyed only after that.
  eng::object* old = rider->bike.try_get();
  bike* ob = old ? old->get_component<bike>() : nullptr;
  rider->bike = nv;
  rider->biker2bike();
  pl->update_hero_scripts();
  bike* b = nv->get_component<bike>();
  const bool plane = b && b->Ttype == bike::_Ttype::air;
  if (_audio* au = S::AU.try_get()) au->play(plane ? au->BIKE.plane_takeoff : au->BIKE.start);
  if (eng::object* sh = rider->shadow.try_get()) sh->set_active(!plane);
  // A rider flashed by a hit before the hangar comes out of it untinted.
  if (eng::renderer* mr = rider->MeshR.try_get()) mr->material().set_color("_TintColor", eng::color::white());
  if (b) {
    b->auto_drift = true;
    b->cur_movement_angle = 0;
    // Movement and speed carry over from the old vehicle; without one the new vehicle may move but
    // starts from speed 0.
    b->movement_enable = ob ? ob->movement_enable : true;
    b->god = true;
    b->cur_movement_speed = ob ? ob->cur_movement_speed : 0;
  }
  if (old) eng::destroy(old);
  // The rider now holds the vehicle. Emptying the reference keeps the next reset_angar() from
  // destroying it under the hero.
  newBike = nullptr;
  pl->set_AI(&rider->game_object(), false);
  if (_audio* au = S::AU.try_get()) au->switch_drift_loop();
}

}  // namespace game
