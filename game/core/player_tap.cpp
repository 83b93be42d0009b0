// The tap and the player's frame step.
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

// ---- tap and frame ----

void player::press_this() { press = true; }

// Keeps one action at a time: a second call before update() has run the first replaces it. The
// count of 1 makes the next update() invoke it.
void player::set_requested_event(std::function<void()> action) {
  request_event = 1;
  requested_event = eng::event_list<>();
  requested_event.add_listener(std::move(action));
}

// One tap can start the bike, turn it, spend a heart or put away the arrow, depending on the
// state. It does nothing without a hero, while control is off or while paused.
void player::player_action() {
  eng::object* hero = Hero.try_get();
  if (!hero || !controlable || paused()) return;
  eng::object* arrow = boom_arrow.try_get();
  const eng::object* sight = shot_target.try_get();
  const bool arrow_on = arrow && arrow->active_self();
  const bool aiming = sight && sight->active_self();

  // A visible arrow or sight keeps the tap from steering or restarting; only the arrow test at the
  // end can still use it.
  if (!arrow_on && !aiming) {
    biker* b = Hero_biker.try_get();
    bike* v = Hero_bike.try_get();
    if (b && b->biker_do == biker::_biker_do::stay) b->biker_do = biker::_biker_do::ride_bike;
    if (v && !v->crashed()) {
      // A tap on a standing bike only sets it moving; the heading changes from the next tap on.
      if (!v->movement_enable) {
        v->movement_enable = true;
      } else if (!named_wall(v->hit_F) && !named_wall(v->hit_B)) {
        turn_sound(*v);
        v->set_autodrift(false);
        v->movement_angle += 90;
        // Keeps the heading on two values: -45 becomes 45, and 45 becomes 135, which is over the
        // limit and falls back to -45.
        if (v->movement_angle > 45) v->movement_angle = -45;
      }
    }
    // Once the hero is down, the same tap buys a restart, but only if the front heart's first
    // child is scaled above 2, the life screen element is present and the dead screen is not yet
    // shown.
    if (hero_down() && !hero_lifes.empty() && first_child_scale(hero_lifes.front().try_get()) > 2 &&
        !dead_screen_shown() && life_screen_element(0))
      spend_heart_and_restart();
  }

  // The arrow closes only once its second child has moved past x = 2.4; an earlier tap leaves it
  // up. The count is tested first because child 1 must exist.
  if (arrow_on && arrow->child_count() > 1 && arrow->child(1)->local_position().x > 2.4f)
    arrow->set_active(false);
}

// Pays with the front heart and restarts the hero after a crash. With no hearts left the payment
// is skipped but the restart still happens, so callers must check for a heart first, as
// player_action() does.
void player::spend_heart_and_restart() {
  NUI_menu* nui = S::NUI.try_get();
  if (nui) nui->time_scale = 1;
  if (_audio* au = S::AU.try_get()) au->play_speed(au->SPECIAL.take_airbox, 1.5f);
  if (!hero_lifes.empty()) {
    // The heart object is dealt with before its reference is erased; after the erase the next
    // heart is at the front, where player_action() looks.
    kill_heart(hero_lifes.front().try_get());
    hero_lifes.erase(hero_lifes.begin());
  }
  if (nui) nui->open_game();
  crash_restart(Hero.try_get(), false);
  if (nui) nui->clear_plane_girl();
}

void player::update() {
  // 1. The deferred action of an advert result, one frame after it was handed over.
  if (request_event >= 1) {
    --request_event;
    if (request_event == 0) {
      // Moved out first: the action may hand over the next one.
      eng::event_list<> action = std::move(requested_event);
      // Emptied before the invoke, not after: an action that calls set_requested_event() fills
      // this list again, and clearing it later would lose the new action.
      requested_event = eng::event_list<>();
      action.invoke();
    }
  }
  // Fetched after the deferred action, which may have changed the hero's bike.
  bike* v = Hero_bike.try_get();

  // 2. Developer: a heart.
  if (temp_hotkeys && v && hero_lifes.size() <= 2 && eng::input::get_key_down(eng::key_code::tab))
    if (pool* po = S::POOL.try_get())
      if (eng::object* h = po->add_life(v->game_object().transform.position()))
        if (!tovik::GO_in_list(hero_lifes, h)) hero_lifes.push_back(h);

  // 3. The pending checkpoint.
  check_checkpoint_timer();

  // 4, 5. Developer: the gun, and a stop.
  if (temp_hotkeys && Hero) {
    if (eng::input::get_key_down(eng::key_code::w))
      if (biker* b = Hero_biker.try_get()) b->enable_gun = true;
    if (eng::input::get_key_down(eng::key_code::left_control) && v) v->movement_enable = false;
  }

  // 6. The dizziness indicator over the hero.
  if (biker* b = Hero_biker.try_get()) {
    pool* po = S::POOL.try_get();
    // The status follows the dizziness, but the spin and placing below depend on phase, so the
    // indicator keeps following the hero after the status drops for as long as phase is above
    // zero.
    if (NUI_elements* helix = po ? po->helix.try_get() : nullptr) {
      const bool dizzy = v && v->instability > 0 && !v->crashed();
      helix->status = dizzy;
      if (dizzy) helix->game_object().set_active(true);
      if (helix->phase > 0) {
        eng::transform& ht = helix->game_object().transform;
        const vec3 e = ht.local_euler_angles();
        // One full turn a second, backwards, wrapped into 0 to 360: at 0.25 s the angle is -90,
        // which becomes 270.
        ht.set_local_euler_angles(vec3(e.x, e.y, mathf::repeat(eng::time::now() * -360, 360)));
        eng::object* bt = HeroBikeT.try_get();
        const eng::camera* cam = eng::camera::main();
        eng::object* area = po->addscore.try_get();
        auto* rect = area ? area->get_component<eng::rect_transform>() : nullptr;
        if (bt && cam && rect) {
          // Goes from a point 1.6 above the bike to the screen, then into the world position on
          // the score area's rectangle. If the second step fails, the indicator stays where it
          // was.
          const vec3 sp = cam->world_to_screen_point(bt->transform.position() + vec3(0, 1.6f, 0));
          vec3 wp;
          if (rect->screen_point_to_world(eng::vec2(sp.x, sp.y), wp)) ht.set_position(wp);
        }
      }
    }
    // Set again every frame, so the gun comes back on even if something has switched it off.
    if (temp_infinity_gun) b->enable_gun = true;
  }

  // 7, 8. The riders and the hearts.
  control_hero();
  control_bikers();
  control_hero_lives();

  // 9. Developer: a wreck.
  if (eng::input::get_mouse_button_down(2) && Hero && controlable && temp_hotkeys)
    if (bike* hv = Hero_bike.try_get(); hv && !hv->parachute) {
      hv->god_culldown = 0;
      hv->crash(hv->bike_velocity);
    }
}

}  // namespace game
