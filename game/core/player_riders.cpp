// The riders on the road: the entries, the hero's scripts, the frame step of every rider.
#include "game/core/player.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "engine/services/services.h"
#include "engine/ui/rect_transform.h"
#include "game/core/S.h"
#include "game/core/_audio.h"
#include "game/core/_save_load.h"
#include "game/core/instance_content.h"
#include "game/core/player_parts.h"
#include "game/core/press_release.h"
#include "game/core/tovik.h"
#include "game/missions/mission.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/ui/NUI_elements.h"
#include "game/ui/NUI_menu.h"
#include "game/ui/ads_conrtoller.h"
#include "game/ui/analytic.h"
#include "game/ui/zone_lable.h"
#include "game/ui/zone_progressor.h"
#include "game/vehicles/bike.h"
#include "game/vehicles/biker.h"
#include "game/vehicles/my_camera.h"
#include "game/vehicles/photocam.h"
#include "game/vehicles/ride_physics.h"

namespace game {

using eng::mathf;
using eng::vec3;
using namespace player_parts;

// ---- riders on the road ----

player::_bikers* player::entry_of(const eng::object* B) {
  // Casting const away is sound here because this overload is called on a player that is not
  // const.
  return const_cast<_bikers*>(static_cast<const player*>(this)->entry_of(B));
}

// Finds an entry by its rider or by that rider's vehicle, so callers may pass either. Null is
// refused first, or it could match a rider with no vehicle. The pointer leads into bikers and is
// good only until the list changes.
const player::_bikers* player::entry_of(const eng::object* B) const {
  if (!B) return nullptr;
  for (const _bikers& b : bikers) {
    const eng::object* go = b.GO.try_get();
    if (!go) continue;
    if (go == B || tovik::bbike(const_cast<eng::object*>(go)) == B) return &b;
  }
  return nullptr;
}

void player::set_AI(eng::object* B, bool set_to) {
  // An object that belongs to no entry is silently left alone.
  if (_bikers* b = entry_of(B)) b->AI = set_to;
}

void player::switch_biker_AI(eng::object* B, bool ai) { set_AI(B, ai); }

// Creates a rider steered by the game and, where possible, its vehicle. Null means no rider was
// made; a returned rider may still lack a vehicle.
eng::object* player::add_rival(const eng::prefab& skin, vec3 at) {
  const levels* lv = S::LVLS.try_get();
  const instance_content* ic = S::IC.try_get();
  if (!lv || !ic) return nullptr;
  // Changed before either object is created, so rider and vehicle are both lowered by the same
  // half unit.
  if (lv->cur_zone_type == levels::zones_types::river) at.y -= 0.5f;
  eng::object* rider = eng::instantiate(skin, at);
  if (!rider) return nullptr;
  // Listed before the vehicle is made, so even a rider left without one is tracked by
  // control_bikers.
  bikers.push_back(_bikers{rider, true, 0});
  biker* b = rider->get_component<biker>();
  const biker::_special_transport own = b ? b->special_transport : biker::_special_transport{};
  const eng::prefab* vt = nullptr;
  // The ground material picks the kind of vehicle, and a rider's own model takes precedence over
  // the shared one.
  switch (lv->cur_zone_Ground_Mat) {
    case 3:
      vt = own.water ? own.water : ic->transport.boat;
      break;
    case 5:
      vt = own.air ? own.air : ic->transport.plane;
      break;
    default:
      vt = own.ground ? own.ground : ic->transport.bike;
      break;
  }
  if (!vt || !b) return rider;
  eng::object* vehicle = eng::instantiate(*vt, at);
  if (!vehicle) return rider;
  b->biker_do = biker::_biker_do::ride_bike;
  // The vehicle has to be linked before biker2bike, which takes no argument and works from the
  // rider's own state.
  b->bike = vehicle;
  b->biker2bike();
  vehicle->transform.set_local_scale(vec3(bikers_scale * b->b_scale));
  return rider;
}

// An unknown object counts as not steered by the game, the same answer as for an entry with AI
// off.
bool player::get_AI(eng::object* B) const {
  const _bikers* b = entry_of(B);
  return b && b->AI;
}

// Refreshes the cached links from Hero to its script and vehicle. They are cleared first, so a
// failure halfway leaves null rather than a link to the previous hero. Run it after the hero or
// its vehicle changes, since the hit and heart rules compare against these.
void player::update_hero_scripts() {
  Hero_biker = nullptr;
  Hero_bike = nullptr;
  HeroBikeT = nullptr;
  eng::object* hero = Hero.try_get();
  if (!hero) return;
  biker* b = hero->get_component<biker>();
  Hero_biker = b;
  eng::object* v = b ? b->bike.try_get() : nullptr;
  if (!v) return;
  Hero_bike = v->get_component<bike>();
  HeroBikeT = v;
}

// Removes the current hero completely, then has the levels check for one. The vehicle is looked up
// through the rider, so it goes first.
void player::reload_hero() {
  if (eng::object* hero = Hero.try_get()) {
    auto it =
        std::find_if(bikers.begin(), bikers.end(), [&](const _bikers& b) { return b.GO.try_get() == hero; });
    if (it != bikers.end()) bikers.erase(it);
    if (eng::object* v = tovik::bbike(hero)) eng::scene::destroy(v);
    eng::scene::destroy(hero);
    Hero = nullptr;
  }
  if (levels* lv = S::LVLS.try_get()) lv->check_hero();
}

// Detaches the hero from any parent and resets its scale to 1 before seating it, so nothing from
// the old parent remains in its size.
void player::player_to_bike() {
  eng::object* hero = Hero.try_get();
  biker* b = Hero_biker.try_get();
  if (!hero || !b) return;
  hero->transform.set_parent(nullptr, true);
  hero->transform.set_local_scale(vec3(1));
  b->biker_do = biker::_biker_do::ride_bike;
  if (eng::animation* a = b->anim()) a->play("on_bike_stay");
  b->biker2bike();
}

void player::control_hero() {
  if (!Hero || !temp_hotkeys) return;
  bike* v = Hero_bike.try_get();
  if (!v) return;
  // If both keys go down in one frame, the second test wins and the speed change is -1.
  if (eng::input::get_key_down(eng::key_code::up_arrow)) v->speed_UP = 1;
  if (eng::input::get_key_down(eng::key_code::down_arrow)) v->speed_UP = -1;
}

// Decides whether the down timer runs. A missing object is not down, because dead entries are
// swept separately.
bool player::rider_down(const _bikers& e) const {
  const eng::object* go = e.GO.try_get();
  if (!go) return false;
  const biker* b = go->get_component<biker>();
  const eng::object* v = b ? b->bike.try_get() : nullptr;
  // A wrecked vehicle throws its seated rider; one whose rider was not seated (climbing on, standing by)
  // counts as down too, or nothing would ever bring it back.
  const bike* vb = v ? v->get_component<bike>() : nullptr;
  return !go->active_self() || (v && !v->active_self()) || (b && b->biker_do == biker::_biker_do::crash) ||
         (vb && vb->crashed());
}

// Uses the list entry when there is one; a hero not in bikers is judged from its own object and
// script.
bool player::hero_down() const {
  const eng::object* hero = Hero.try_get();
  if (!hero) return false;
  for (const _bikers& e : bikers)
    if (e.GO.try_get() == hero) return rider_down(e);
  const biker* b = hero->get_component<biker>();
  const eng::object* v = b ? b->bike.try_get() : nullptr;
  return !hero->active_self() || (v && !v->active_self()) || (b && b->biker_do == biker::_biker_do::crash);
}

// Advances every rider by one frame: clears those left behind, then runs the timers that lead to a
// screen, a respawn or further steering. rider_down feeds the timer and crash_restart sets it back
// to zero.
void player::control_bikers() {
  const float dt = eng::time::delta_time();
  eng::object* hero = Hero.try_get();

  // 1. Riders left behind (rivals whose steering was switched off).
  if (hero) {
    const float hx = hero->transform.position().x;
    for (_bikers& e : bikers) {
      eng::object* go = e.GO.try_get();
      if (!go || go == hero || e.AI || go->destroy_marked()) continue;
      // Only riders more than 10 units behind go: with the hero at x 50, one at 39 is removed and
      // one at 40 stays.
      if (hx <= go->transform.position().x + 10) continue;
      if (biker* b = go->get_component<biker>()) {
        // The ball and the vehicle are reached through the rider's script, so they are destroyed
        // before the rider.
        if (eng::object* ball = b->phus_ball.try_get()) eng::scene::destroy(ball);
        if (eng::object* v = b->bike.try_get()) eng::scene::destroy(v);
      }
      eng::scene::destroy(go);
    }
  }

  // 2. One dead entry is swept a frame.
  auto dead = std::find_if(bikers.begin(), bikers.end(), [](const _bikers& e) { return !e.GO; });
  if (dead != bikers.end()) bikers.erase(dead);

  // 3. Down timers, the hero's screens, rival steering and respawn. The list may change under a respawn
  //    or a screen (a level reset empties it): walk by index and stop once it is gone.
  for (std::size_t i = 0; i < bikers.size(); ++i) {
    _bikers& e = bikers[i];
    eng::object* go = e.GO.try_get();
    if (!go) continue;
    biker* b = go->get_component<biker>();
    bike* v = b ? b->vehicle() : nullptr;
    const bool is_hero = go == hero;
    // A hero steered by the game is exempt from hits marked skip_god; handing control back ends
    // that.
    if (is_hero && v) v->god = e.AI;

    if (rider_down(e)) e.crash_timer += dt;
    const float t = e.crash_timer;

    // A hero under AI passes this block and is steered and respawned like a rival, without any
    // screens.
    if (!e.AI) {
      if (!is_hero) continue;
      // A zero timer means the hero has not been down since the last restart, so both rules are
      // armed again.
      if (t <= 0) {
        hero_life_screen_opened_ = false;
        hero_dead_rule_done_ = false;
      }
      if (Hero_shield_active > 0) continue;
      const bool hearts = !hero_lifes.empty();
      // The rules fire once the time has passed rather than only in the frame it passes: a heart offered
      // after 0.75 s (an advert that became ready late) still opens the life screen, and a shield that
      // ran out over a wreck still lets the run end, so the hero is never left down for good.
      if (t > 1.25f && !hearts && !hero_dead_rule_done_) {
        hero_dead_rule_done_ = true;
        const mission* m = running_mission();
        if ((m && m->restarts_without_run_end()) || !help.main_game) {
          crash_restart(go, false);
        } else if (NUI_menu* nui = S::NUI.try_get()) {
          nui->open_dead_screen();
        }
      } else if (t > 0.75f && hearts && !hero_life_screen_opened_) {
        hero_life_screen_opened_ = true;
        if (NUI_menu* nui = S::NUI.try_get()) nui->open_life_screen();
      }
      continue;
    }

    if (b && v && b->biker_do != biker::_biker_do::crash && v->movement_enable && b->seated()) steer_rival(e);
    // The entry is looked up again by index and compared with the rider before its timer is
    // trusted. A rider down for more than 1.5 s returns without the shield.
    if (i < bikers.size() && bikers[i].GO.try_get() == go && bikers[i].crash_timer > 1.5f)
      crash_restart(go, false);
  }
}

// Turns a rival toward the way line by switching between two fixed angles. The entry must have a
// live rider with a script and a vehicle, as checked by control_bikers.
void player::steer_rival(_bikers& e) {
  eng::object* go = e.GO.try_get();
  biker* b = go->get_component<biker>();
  bike* v = b->vehicle();
  const vec3 p = go->transform.position();
  // Looks ahead of the rider, and farther when cur_speed_UP is larger, so turns begin before the
  // bend.
  const float target = tovik::way_V3_by_X(p.x + 2.5f + v->cur_speed_UP).z;
  const float old = v->movement_angle;
  // Within 0.25 of the target the old angle stays, which prevents constant flipping. For a target
  // of 1, z 0.7 gives -45, 1.3 gives 45 and 0.9 changes nothing.
  if (p.z < target - 0.25f) v->movement_angle = -45;
  if (p.z > target + 0.25f) v->movement_angle = 45;
  if (const levels* lv = S::LVLS.try_get(); lv && lv->water_border_phase > 0.1f) {
    // Tested last so the border outranks the way line. With a border of 4, z above 2.5 or below
    // -2.5 turns the rider back toward the middle.
    if (p.z > lv->water_border - 1.5f) v->movement_angle = 45;
    if (p.z < 1.5f - lv->water_border) v->movement_angle = -45;
  }
  // Compared with the angle on entry, so the sound plays on a real change of direction and not
  // every frame.
  if (v->movement_angle != old) turn_sound(*v);
}

}  // namespace game
