// Hearts and the extra-heart offer, the shield and the respawn, the advert rewards.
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

// ---- hearts and the extra-heart offer ----

player::hit_variant player::hit_variant::wall() {
  // The flash shows when this hit ends in a wreck, since flash is not set to never here.
  hit_variant v;
  v.flash_on_wreck = true;
  return v;
}

// Keeps the wall rules but puts the flash at the contact point instead of beside the vehicle.
player::hit_variant player::hit_variant::wall_contact(vec3 at) {
  hit_variant v = wall();
  v.has_flash_at = true;
  v.flash_at = at;
  return v;
}

player::hit_variant player::hit_variant::flying_bomb(vec3 blow_from, const bike& vehicle) {
  hit_variant v;
  v.skip_god = true;
  v.flash = flash_when::never;
  v.burn = true;
  const vec3 d = vehicle.game_object().transform.position() - blow_from;
  v.has_wreck_vel = true;
  v.wreck_vel = 2.0f * mathf::normalized(vec3(0.1f * d.x, 0.25f * d.y, d.z)) + 0.9f * vehicle.bike_velocity;
  return v;
}

// Sets in_hand, so hit_rule clears a running invulnerability and skips its test for a wrecked
// vehicle. A hero with hearts still pays with a heart instead of wrecking.
player::hit_variant player::hit_variant::bomb_in_hand() {
  hit_variant v;
  v.flash = flash_when::never;
  v.in_hand = true;
  v.burn = true;
  return v;
}

player::hit_variant player::hit_variant::sword() {
  hit_variant v;
  v.skip_god = true;
  v.flash_on_wreck = true;
  return v;
}

// Starts from sword(), so the god exemption and the flash on a wreck carry over. The vehicle's
// whole velocity is kept under the throw.
player::hit_variant player::hit_variant::sword_wave(const bike& vehicle, bool from_left) {
  hit_variant v = sword();
  v.has_wreck_vel = true;
  // Thrown up and away from the side the wave comes from.
  v.wreck_vel = vehicle.bike_velocity + vec3(0, 3.5f, from_left ? 3.5f : -3.5f);
  return v;
}

// below_half ties the flash to the invulnerability left before the hit: a first contact at 0
// flashes, a repeated one at 0.8 does not.
player::hit_variant player::hit_variant::train_car() {
  hit_variant v;
  v.flash = flash_when::below_half;
  return v;
}

// With never, hit_rule shows no flash for any outcome, a wreck included.
player::hit_variant player::hit_variant::lava() {
  hit_variant v;
  v.flash = flash_when::never;
  return v;
}

player::hit_variant player::hit_variant::bullet_hole() {
  hit_variant v;
  v.skip_god = true;
  v.flash = flash_when::never;
  return v;
}

// Passing false silences every flash, the one on a wreck included.
player::hit_result player::hit_rule(bike& vehicle, bool flash) {
  hit_variant v;
  if (!flash) v.flash = hit_variant::flash_when::never;
  return hit_rule(vehicle, v);
}

// Settles a hit in order: ignored, absorbed by a running invulnerability, paid for with a heart,
// or a wreck. Only the hero can pay with hearts; other vehicles have just god_culldown between
// them and the wreck.
player::hit_result player::hit_rule(bike& vehicle, const hit_variant& how) {
  // Tested before anything is changed, so an exempt vehicle neither catches fire nor has its
  // invulnerability touched.
  if (how.skip_god && vehicle.god) return hit_result::ignored;
  // A bomb in the hand hits a wrecked vehicle too and ignores a running invulnerability.
  if (how.in_hand)
    vehicle.god_culldown = 0;
  else if (vehicle.crashed())
    return hit_result::ignored;
  // Only the hero meets the burning hazards (the bombs): its rider catches fire.
  if (how.burn && Hero_bike.try_get() == &vehicle)
    if (biker* b = Hero_biker.try_get()) b->burning = 1;

  // Read after the bomb in hand has cleared the value and before the hit renews it, because the
  // below_half tests need the time left at the moment of impact.
  const float god_before = vehicle.god_culldown;
  auto show_flash = [&] {
    if (pool* po = S::POOL.try_get())
      po->add_hit_obstacle(
          how.has_flash_at ? how.flash_at : vehicle.game_object().transform.position() + vec3(0.2f, 0.5f, 0));
  };
  const bool hero = Hero_bike.try_get() == &vehicle;
  const bool hearts = hero && !hero_lifes.empty();
  if (hearts || vehicle.god_culldown > 0) {
    hit_result r = hit_result::protected_hit;
    // A heart is spent only when no invulnerability is running, so several contacts in quick
    // succession cost one heart.
    if (vehicle.god_culldown <= 0) {
      destroy_life();
      r = hit_result::heart_lost;
      if (how.flash == hit_variant::flash_when::heart_lost) show_flash();
    }
    if (how.flash == hit_variant::flash_when::below_half && god_before < 0.5f) show_flash();
    // A lost heart gives a full 1.0. A protected hit only keeps the time within 0.3 to 1: 0.1
    // becomes 0.3, while 0.7 stays, so constant contact cannot wear the protection out.
    vehicle.god_culldown = vehicle.god_culldown > 0 ? mathf::clamp(vehicle.god_culldown, 0.3f, 1.0f) : 1.0f;
    return r;
  }
  vehicle.crash(how.has_wreck_vel ? how.wreck_vel : vehicle.bike_velocity);
  // never overrides flash_on_wreck. A below_half hit that reaches this point flashes, since a
  // wreck means no invulnerability was left.
  if ((how.flash_on_wreck && how.flash != hit_variant::flash_when::never) ||
      (how.flash == hit_variant::flash_when::below_half && god_before < 0.5f))
    show_flash();
  return hit_result::wrecked;
}

// Takes the front heart with the full show of a loss: sound, dropped weapon and minus-heart
// effect. With no hearts it does nothing, so callers need not check first.
void player::destroy_life() {
  if (hero_lifes.empty()) return;
  if (_audio* au = S::AU.try_get()) au->play(au->FX.hero_crash);
  if (biker* b = Hero_biker.try_get()) b->drop_weapon();
  if (pool* po = S::POOL.try_get())
    if (eng::object* v = HeroBikeT.try_get()) po->add_minus_heart(v->transform.position());
  if (hero_lifes.empty()) return;  // the gun drop may have reset the run
  // The heart is read from the front of the list, so it has to be burst before its entry is
  // erased.
  kill_heart(hero_lifes.front().try_get());
  hero_lifes.erase(hero_lifes.begin());
}

// Moves the hearts as a chain: the first eases toward the hero and each later one toward the heart
// before it. When the ride stops they circle the hero instead. Hero must exist, which
// control_hero_lives checks before calling.
void player::heart_follow() {
  eng::object* hero = Hero.try_get();
  const vec3 hp = hero->transform.position();
  const biker* b = Hero_biker.try_get();
  const bike* v = Hero_bike.try_get();
  const eng::object* vo = HeroBikeT.try_get();
  const levels* lv = S::LVLS.try_get();
  const float lvl_speed = lv ? lv->cur_lvl_speed : 5.5f;
  const bool riding =
      hero->active_self() && vo && vo->active_self() && b && b->biker_do != biker::_biker_do::crash;
  const int n = static_cast<int>(hero_lifes.size());
  // Counts the hearts left to circle. While the life screen shows and no shield runs, heart 0 is
  // set aside for spending.
  int m = n;
  if (Hero_shield_active <= 0 && (life_screen_element(0) || life_screen_element(1))) --m;

  // Keeps the chain near the road when the hero is far above it. A height of 2 gives 2.25, but 500
  // clamps to 10, becomes 10.25 and falls back to 0.
  float base_y = mathf::clamp(hp.y, 0.0f, 10.0f) + 0.25f;
  if (base_y > 10) base_y = 0;
  const vec3 base(hp.x, base_y, hp.z);

  for (int i = 0; i < n; ++i) {
    eng::object* h = hero_lifes[static_cast<std::size_t>(i)].try_get();
    if (!h) continue;
    const eng::object* prev = i > 0 ? hero_lifes[static_cast<std::size_t>(i - 1)].try_get() : nullptr;
    vec3 target = i == 0 || !prev ? base : prev->transform.position();
    float rate = i == 0 ? 0.5f * lvl_speed : lvl_speed;
    float scale = 0.8f;
    bool unscaled = false;
    if (!(riding && v && v->cur_movement_speed >= 1)) {
      if (i == 0 && m != n) {
        // The heart offered for spending flies to its place on the life screen.
        const my_camera* cam = S::cam_root_s.try_get();
        const eng::object* root = cam ? cam->extralife_root.try_get() : nullptr;
        const eng::object* rig = S::cam_root.try_get();
        // An unused offer goes to its place under the camera. Any other heart being spent goes to
        // a point 10 units off the rig, at height 6.
        if (extra_life && !extra_life_used && root) {
          target = root->transform.position();
        } else if (rig) {
          target = rig->transform.position() - 10.0f * rig->transform.right();
          target.y = 6;
        }
        // Unscaled time keeps this heart moving at the same pace even if the game's time scale is
        // changed behind the screen.
        rate = 5;
        scale = 5;
        unscaled = true;
      } else {
        // Spaces the hearts evenly: with m = 3 the step is 120. If heart 0 is set aside, hearts 1
        // to 3 take 120, 240 and 360, which still fills the ring. The time term turns it.
        const int step = m > 0 ? 360 / m : 360;
        const float a = static_cast<float>(i * step) + 50 * eng::time::now();
        target = vec3(hp.x + 0.75f * tovik::Sin(a), 1, hp.z + 0.75f * tovik::Cos(a));
        rate = 2;
      }
    }
    const float dt = unscaled ? eng::time::unscaled_delta_time() : eng::time::delta_time();
    // Each frame covers a share of the remaining distance, so hearts slow down as they arrive:
    // rate 5 with a frame of 0.02 s covers a tenth.
    h->transform.set_position(mathf::lerp(h->transform.position(), target, rate * dt));
    if (h->child_count() > 0) {
      eng::transform& c = *h->child(0);
      c.set_local_scale(vec3(mathf::lerp(c.local_scale().x, scale, 3 * dt)));
    }
  }
}

// Runs the hearts for one frame. While the hero has hearts it only moves them; with none left, a
// wreck may bring a free heart or the single advert offer.
void player::control_hero_lives() {
  const float dt = eng::time::delta_time();
  eng::object* hero = Hero.try_get();
  bike* v = Hero_bike.try_get();

  if (hero_get_woman > 0) {
    hero_get_woman -= dt;
    // The phase drains from 1 at 20 a second, which spaces the bursts at least about 0.05 s apart.
    hero_get_woman_phase -= 20 * dt;
    if (hero_get_woman_phase < 0) {
      hero_get_woman_phase = 1;
      pool* po = S::POOL.try_get();
      eng::object* vo = HeroBikeT.try_get();
      if (po && vo) po->add_hearts(vo->transform.position() + vec3(0, 0.5f, 0));
    }
  }

  // A heart destroyed by someone else is dropped from the list (in place: no allocation).
  std::erase_if(hero_lifes, [](const eng::ref<eng::object>& h) { return !h; });

  if (!hero_lifes.empty() && hero) {
    heart_follow();
    return;
  }

  const mission* m = running_mission();
  const bool hearts_off = m && !m->hearts_on();
  const bool wrecked = v && v->crashed();
  pool* po = S::POOL.try_get();
  // The pool may hand back a heart that is already listed; it is then not added twice, or one
  // object would count as two hearts. The result tells whether the pool gave one at all.
  auto add_heart = [&](vec3 at) -> bool {
    eng::object* h = po ? po->add_life(at) : nullptr;
    if (h && !tovik::GO_in_list(hero_lifes, h)) hero_lifes.push_back(h);
    return h != nullptr;
  };

  // The unlimited hearts arrive only after a wreck, so the usual life screen in control_bikers
  // still opens for them.
  if (temp_infinity_lifes && hero && !hearts_off && wrecked && Hero_shield_active <= 0)
    add_heart(hero->transform.position());

  const ads_conrtoller* ads = S::ADS.try_get();
  if (!ads || extra_life || temp_infinity_lifes || !help.main_game || !hero || !wrecked || hearts_off) return;
  if ((m && m->restarts_without_run_end()) || Hero_shield_active > 0 || dead_screen_shown()) return;
  // An advert that is not ready ends only this frame's attempt; the conditions are asked again on
  // the next one.
  if (!ads->RewardedIsReady()) return;
  const int score = tovik::decod(current_score);
  const int best = tovik::decod(max_score);
  const biker* hb = Hero_biker.try_get();
  // The offer is kept for runs worth saving. With a best of 20, a score of 16 passes because it
  // exceeds 15, and 15 does not; from 21 up the best no longer matters.
  const bool worth = (m && m->extra_life_worth()) || score >= 21 ||
                     static_cast<float>(score) > 0.75f * static_cast<float>(best) ||
                     (upgrades.cur_megabomb && hb && hb->enable_gun);
  if (!worth) return;
  const my_camera* cam = S::cam_root_s.try_get();
  const eng::object* root = cam ? cam->extralife_root.try_get() : nullptr;
  // The heart starts 100 units away along z, and heart_follow then flies it in.
  const vec3 at = (root ? root->transform.position() : hero->transform.position()) + vec3(0, 0, 100);
  // The offer counts only once its heart is on show: a pool with no free heart leaves it for a later
  // frame instead of spending the run's one offer on nothing.
  if (!add_heart(at)) return;
  // extra_life blocks a second offer, while the unset extra_life_used tells heart_follow to bring
  // the heart to the life screen.
  extra_life = true;
  extra_life_used = false;
}

// ---- shield and respawn ----

void player::Control_shield() {
  if (!Hero) return;
  const float dt = eng::time::delta_time();
  // Refilled before the countdown below, so it never drops into the last second that triggers a
  // restart.
  if (temp_infinity_shield) Hero_shield_active = 10;
  bike* v = Hero_bike.try_get();
  if (temp_hotkeys && v && eng::input::get_key_down(eng::key_code::caps_lock)) {
    v->god_culldown = 1;
    v->culldown_color = eng::color::white();
  }
  // Renewing the invulnerability every frame makes hits count as protected, so no heart is spent.
  // The last renewal outlives the shield itself, which softens its end.
  if (Hero_shield_active > 0) {
    Hero_shield_active -= dt;
    if (v) {
      v->culldown_color = eng::color::white();
      v->god_culldown = 1;
    }
  }
  eng::object* shield = Hero_shield.try_get();
  if (shield && v) {
    const vec3 vp = v->game_object().transform.position();
    // A restart under the shield parks the vehicle at height 500; the shield then stays where it
    // was instead of following it up.
    if (vp.y < 500) {
      const my_camera* cam = S::cam_root_s.try_get();
      const vec3 back = cam ? cam->wiev_vec : vec3(0, 0, -1);
      shield->transform.set_position(vp + vec3(0, 0.4f, 0) + 10.0f * back);
    }
    const vec3 e = shield->transform.euler_angles();
    shield->transform.set_euler_angles(vec3(e.x, mathf::repeat(e.y + 100 * dt, 360), e.z));
    // Solid while the invulnerability is full, then blinking with the sine as it runs down. A
    // parachute or a culldown_color with red above 1 hides it.
    const bool on = v->god_culldown > 0 && v->culldown_color.r <= 1 && !v->parachute &&
                    (v->god_culldown >= 1 || tovik::Sin(v->god_culldown * 2000) >= 0);
    if (shield->active_self() != on) shield->set_active(on);
  }
  // A wreck under the shield is repaired in its last second, because control_bikers skips the
  // hero's rules while the shield runs.
  if (Hero_shield_active > 0 && Hero_shield_active < 1 && v && v->crashed())
    crash_restart(Hero.try_get(), true);
}

// Puts a downed rider back on the road: clears the down state, finds a point, resets the vehicle
// and then tells the mission. shield_on replaces the parachute drop with a start from height 500.
// A rider without a vehicle is only reactivated and seated.
void player::crash_restart(eng::object* rider, bool shield_on) {
  if (!rider) return;
  // Without this, control_bikers would see an expired timer and restart the rider again on the
  // next frame.
  for (_bikers& e : bikers)
    if (e.GO.try_get() == rider) {
      e.crash_timer = 0;
      break;
    }
  biker* br = rider->get_component<biker>();
  bike* v = br ? br->vehicle() : nullptr;
  eng::object* vo = v ? &v->game_object() : nullptr;
  rider->set_active(true);
  if (v) v->show_meshs(true);

  float ref_x = rider->transform.position().x;
  const bool is_hero = rider == Hero.try_get();
  if (is_hero) {
    // Both latches are cleared so that the next wreck can open its screens again.
    hero_life_screen_opened_ = false;
    hero_dead_rule_done_ = false;
    for (int i = 0; i < rider->child_count(); ++i) {
      eng::object& c = rider->child(i)->game_object();
      if (c.name == "parasuit(Clone)") {
        eng::scene::destroy(&c);
        break;
      }
    }
    // The hero comes back where the camera is; other riders return near their own x.
    if (const eng::object* root = S::cam_root.try_get()) ref_x = root->transform.position().x;
  }

  // 4. The respawn point: each stage is the rule of one mission, asked in this fixed order until one
  // settles the point; the trick left behind is asked of the mission before.
  levels* lv = S::LVLS.try_get();
  pool* po = S::POOL.try_get();
  mission* cur = lv ? levels::mission_of(lv->current_mission) : nullptr;
  const mission* left = lv ? levels::mission_of(lv->last_mission) : nullptr;
  respawn_ctx at_{};
  at_.ref_x = ref_x;
  for (respawn_stage st : {respawn_stage::general, respawn_stage::flight, respawn_stage::trick}) {
    if (at_.placed) break;
    if (cur) cur->respawn(st, at_);
  }
  if (!at_.placed) {
    // By default the way line decides; a turn piece may land the rider beside its corner.
    at_.P = tovik::way_V3_by_X(at_.ref_x + 2);
    if (cur) cur->respawn(respawn_stage::turn_piece, at_);
  }
  // The way-line point does not set placed, so these two stages may still replace it.
  if (!at_.placed && cur) cur->respawn(respawn_stage::race, at_);
  if (!at_.placed && left) left->respawn(respawn_stage::previous_trick, at_);
  const vec3 P = at_.P;
  const bool from_hangar = at_.from_hangar;

  // 5. The heading leads back toward the way line.
  const float heading_ref = tovik::way_V3_by_X(P.x + 2).z;

  // 6-8. The vehicle back on the road.
  if (vo && v) {
    vo->set_active(true);
    vec3 at(P.x, 5, P.z);
    // The vehicle type is tested before shield_on, so an air vehicle starts at height 0 with a
    // full invulnerability even under the shield. Without any special case the start is at height
    // 5.
    if (v->Ttype == bike::_Ttype::air) {
      at = vec3(P.x, 0, P.z);
      v->god_culldown = 1;
      v->culldown_color = eng::color::white();
    } else if (shield_on) {
      at = vec3(P.x, 500, P.z);
      if (eng::object* sr = po ? po->shield_restart.try_get() : nullptr) {
        // Switched off first so that it activates afresh even if an earlier restart left it on.
        sr->set_active(false);
        sr->transform.set_position(vec3(P.x, 0, P.z));
        sr->set_active(true);
      }
    } else if (from_hangar) {
      at = vec3(P.x, 0, P.z);
    }
    vo->transform.set_position(at);
    vo->transform.set_local_scale(vec3(bikers_scale * br->b_scale));
    // Both velocities are cleared so the tumbling of the wreck does not carry into the new ride.
    eng::rigidbody* rb = v->RB.try_get();
    ride_physics::set_angular_velocity(rb, vec3(0.0f));
    ride_physics::set_velocity(rb, vec3(0.0f));
    ride_physics::set_kinematic(rb, true);
    if (eng::collider* c = ride_physics::own_collider(*vo)) {
      c->set_enabled(true);
      ride_physics::set_trigger(c, true);
    }
    v->movement_enable = true;
    v->jump = 0;
  }

  // 9. Seated, heading back toward the way line.
  if (br) {
    br->biker2bike();
    br->biker_do = biker::_biker_do::ride_bike;
  }
  if (!v) return;
  v->cur_movement_speed = 0;
  // A rider above the way line in z gets 45, the same sign steer_rival uses to bring z down.
  const float heading = P.z > heading_ref ? 45.0f : -45.0f;
  v->movement_angle = heading;
  v->cur_movement_angle = heading;

  // 10. A parachute brings it down, except for a plane and under the shield.
  if (eng::object* old = v->parachute.try_get())
    if (po) po->clear_parasuit(old);
  // Cleared even without a pool, since Control_shield hides the shield while this is set.
  v->parachute = nullptr;
  if (v->Ttype != bike::_Ttype::air && !shield_on && po)
    if (eng::object* chute = po->get_parasuit()) {
      chute->transform.set_position(vo->transform.position());
      chute->transform.set_parent(&vo->transform, true);
      chute->transform.set_local_position(chute->transform.local_position() - vec3(0.25f, 0, 0));
      v->parachute = chute;
      if (is_hero) {
        const vec3 vp = vo->transform.position();
        po->add_plane_shadow(vec3(vp.x, 0, vp.z), static_cast<float>(eng::random::range_inclusive(0, 359)));
      }
    }

  // 11. Upright on its heading.
  vo->transform.set_euler_angles(vec3(0, v->cur_movement_angle, 0));
  // The physics body gets the same pose as the transform, so the two agree after the move.
  ride_physics::place(v->RB.try_get(), vo->transform.position(), vo->transform.rotation());
  v->instability_timer = 0;

  // 12. The boat's wake starts again under it.
  if (v->Ttype == bike::_Ttype::water) {
    const vec3 vp = vo->transform.position();
    // Up to nine wake pieces are gathered at one point, with a quarter of the heading: 45 gives
    // 11.25.
    const std::size_t n = std::min<std::size_t>(v->boat_wave.size(), 9);
    for (std::size_t i = 0; i < n; ++i) {
      bike::_boat_wave& w = v->boat_wave[i];
      w.POS = vec3(vp.x, -0.25f, vp.z);
      w.ang = v->cur_movement_angle * 0.25f;
      if (eng::object* wo = w.GO.try_get()) {
        wo->transform.set_position(w.POS);
        wo->transform.set_euler_angles(vec3(-90, w.ang, 0));
      }
    }
  }

  // 13. The mission's own restart (the lava run starts over).
  if (cur) cur->on_respawned(P);
}

// ---- advert rewards ----

void player::add_extra_life() {
  // Spends the offered heart directly rather than through destroy_life, so the weapon is not
  // dropped and no loss is shown. extra_life stays set, which keeps control_hero_lives from
  // offering again.
  if (analytic* an = S::ANAL.try_get()) an->ad_rewarded("extralife");
  NUI_menu* nui = S::NUI.try_get();
  if (nui) nui->time_scale = 1;
  if (!hero_lifes.empty()) {
    kill_heart(hero_lifes.front().try_get());
    hero_lifes.erase(hero_lifes.begin());
  }
  if (nui) nui->open_game();
  crash_restart(Hero.try_get(), false);
  if (nui) nui->clear_plane_girl();
  // Brings back the gun state saved in old_enable_gun, after the respawn has finished.
  if (biker* b = Hero_biker.try_get()) b->enable_gun = b->old_enable_gun;
  extra_life_used = true;
  if (_audio* au = S::AU.try_get()) au->play_speed(au->SPECIAL.take_airbox, 1.5f);
}

// Ends the run when the offer is turned down. Clearing extra_life would allow a new offer, but
// control_hero_lives makes none while the dead screen shows.
void player::no_extra_life() {
  NUI_menu* nui = S::NUI.try_get();
  if (nui) nui->clear_plane_girl();
  extra_life = false;
  extra_life_used = false;
  destroy_life();
  if (nui) nui->open_dead_screen();
  // The run has ended here: the down timer's own run-end rule must not open the screen again.
  hero_dead_rule_done_ = true;
}

void player::restart_race4ad() {
  if (analytic* an = S::ANAL.try_get()) an->ad_rewarded("restart_race");
  if (levels* lv = S::LVLS.try_get()) {
    // Set before the save call, so the new starting point is in place when it runs.
    lv->start_from_race = true;
    if (_save_load* sl = S::SL.try_get()) sl->save_start_from();
  }
  press = true;
}

}  // namespace game
