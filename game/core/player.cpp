// Index: help-flag table / progression / links to parts still growing / riders on the road / tap and
// frame / hearts and the extra-heart offer / shield and respawn / advert rewards / run start and
// checkpoints / settings and rate prompt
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

const std::array<player::_help::field, 24>& player::_help::fields() {
  static const std::array<field, 24> f{{
      {"language", &_help::language},
      {"first_education_finished", &_help::first_education_finished},
      {"main_start", &_help::main_start},
      {"main_game", &_help::main_game},
      {"mt08_first_bdp", &_help::mt08_first_bdp},
      {"mt08_warning", &_help::mt08_warning},
      {"mt09_first_start", &_help::mt09_first_start},
      {"mt10_first", &_help::mt10_first},
      {"mt01_first", &_help::mt01_first},
      {"mt01_drift", &_help::mt01_drift},
      {"crown_screen", &_help::crown_screen},
      {"mt09_sword", &_help::mt09_sword},
      {"airbox", &_help::airbox},
      {"king", &_help::king},
      {"king_foot", &_help::king_foot},
      {"speed_up", &_help::speed_up},
      {"mt05_take_she", &_help::mt05_take_she},
      {"wof", &_help::wof},
      {"crown_screen_all_crowns", &_help::crown_screen_all_crowns},
      {"first_start_ignor_load", &_help::first_start_ignor_load},
      {"train_gaz_help", &_help::train_gaz_help},
      {"first_shot_place", &_help::first_shot_place},
      {"first_shot_attack", &_help::first_shot_attack},
      {"first_ice_drift", &_help::first_ice_drift},
  }};
  return f;
}

player::_cur_stat::_cur_stat()
    : skulls(tovik::cod(0)), stars(tovik::cod(0)), good(tovik::cod(0)), bad(tovik::cod(0)) {}

void player::awake() {
  if (!game_object().get_component<press_release>()) game_object().add_component<press_release>();
  game_version = "V " + eng::application::version();

  // The shop list: by rising price, equal prices in scene order. Riders priced at the number of
  // upgrades or more, and riders not offered on this platform, are dropped. Every stored shop index
  // (the race rival, the shop's selection) refers to this list.
  std::vector<_skin> shop;
  shop.reserve(skins_SHOP.size());
  const int n = static_cast<int>(crown_UPG.size());
  for (int price = 0; price < n; ++price)
    for (const _skin& s : skins_SHOP)
      if (s.crowns == price && s.android_enable) shop.push_back(s);
  skins_SHOP = std::move(shop);
  keep_one_rider_owned();

  score_lvl = tovik::cod(score_lvl);
  total_score = tovik::cod(total_score);
  current_score = tovik::cod(current_score);
  checkpoint_zone = tovik::cod(checkpoint_zone);
  checkpoint_zone_part = tovik::cod(checkpoint_zone_part);
  crown_count = tovik::cod(crown_count);
  max_score = tovik::cod(max_score);
}

// General, flight and train share it: one level per crown until the last upgrade is in reach, then
// any of the five.
int player::mission_level() {
  const int c = tovik::decod(crown_count);
  const int n = static_cast<int>(crown_UPG.size());
  if (c < n - 1) return c + 1;
  return eng::random::range_inclusive(1, 5);
}

int player::get_lvl_general() { return mission_level(); }
int player::get_lvl_plane() { return mission_level(); }
int player::get_lvl_train() { return mission_level(); }
int player::get_lvl_duel() { return tovik::get_zone_N(); }

int player::get_cur_heroism_score() const {
  int owned = 0;
  for (const _skin& s : skins_SHOP)
    if (s.status) ++owned;
  int i = owned - 1;
  const int last = static_cast<int>(heroism.size()) - 1;
  if (i > last) i = last;
  // With no rider owned (a scene or a store that breaks the invariant) the step would be -1, which
  // is no step of the ladder: the first step stands in.
  return i < 0 ? 0 : i;
}

bool player::keep_one_rider_owned() {
  if (skins_SHOP.empty()) return false;
  for (const _skin& s : skins_SHOP)
    if (s.status) return false;
  skins_SHOP.front().status = true;
  eng::log::warning("player: no shop rider owned; the first one is given");
  return true;
}

void player::check_new_skins_enable() {
  if (new_skins_enable || heroism.empty()) return;
  const int target = heroism[static_cast<std::size_t>(get_cur_heroism_score())].score_need;

  const _skin* candidate = nullptr;
  for (const _skin& s : skins_SHOP)
    if (!s.status) {
      candidate = &s;
      break;
    }
  if (!candidate) return;
  if (tovik::decod(crown_count) < candidate->crowns) return;
  // Wide: a stored total near the int limit must not overflow the sum.
  if (static_cast<long long>(tovik::decod(current_score)) + tovik::decod(total_score) < target) return;

  new_skins_enable = true;
  if (levels* lv = S::LVLS.try_get()) {
    lv->start_from_race = true;
    if (_save_load* sl = S::SL.try_get()) sl->save_start_from();
  }
  if (NUI_menu* nui = S::NUI.try_get()) {
    auto& game_list = nui->elements.game;
    if (game_list.size() > 2)
      if (NUI_elements* e = game_list[2].try_get()) {
        e->status = true;
        e->game_object().set_active(true);
      }
  }
  if (_audio* au = S::AU.try_get()) au->play(au->GUI.crown_plus);
}

void player::get_race_opponent() {
  levels* lv = S::LVLS.try_get();
  if (!lv) return;
  const int crowns = tovik::decod(crown_count);
  int candidates = 0;
  for (const _skin& s : skins_SHOP)
    if (!s.status && s.crowns <= crowns) ++candidates;
  lv->start_from_race_npc = 0;
  if (candidates > 0) {
    int pick = eng::random::range(0, candidates);
    for (std::size_t i = 0; i < skins_SHOP.size(); ++i) {
      const _skin& s = skins_SHOP[i];
      if (s.status || s.crowns > crowns) continue;
      if (pick-- == 0) {
        lv->start_from_race_npc = static_cast<int>(i);
        break;
      }
    }
  }
  if (_save_load* sl = S::SL.try_get()) sl->save_opponent();
}

void player::set_upgrades() {
  for (const _crown_UPG& u : crown_UPG) {
    const eng::object* go = u.GO.try_get();
    if (!go) continue;
    const std::string& key = go->name;
    if (key == "01upd_gun") upgrades.gun = u.status;
    if (key == "02upg_megabomb") upgrades.megabomb = u.status;
    if (key == "03upd_lifeX2") upgrades.lifeX2 = u.status;
    if (key == "04upd_roulette") upgrades.roulette = u.status;
    if (key == "05upd_shield_speedup") upgrades.shield_speed_up = u.status;
    if (key == "06upd_lifeX3") upgrades.lifeX3 = u.status;
  }
  hero_max_life = 1;
  if (upgrades.lifeX2) hero_max_life = 2;
  if (upgrades.lifeX3) hero_max_life = 3;

  // The tavern's bonus heart is handed out once, and never into a race or the first-run tutorial.
  levels* lv = S::LVLS.try_get();
  if (!lv || !lv->start_with_life) return;
  const mission* m = levels::mission_of(lv->current_mission);
  const bool in_race = m && m->restarts_without_run_end();
  if (in_race || !help.main_game || lv->start_from_race) return;
  lv->start_with_life = false;
  if (_save_load* sl = S::SL.try_get()) sl->save_start_from();
}

void player::reset_cur_upgrades() { upgrades.cur_megabomb = false; }

// ---- links to parts still growing ----
// Sounds, the way line, the hero builder and a few pool spawners belong to classes that are still being
// completed; each call reaches the real operation as soon as its class carries it and otherwise does the
// smallest sound thing, so the run plays meanwhile.
namespace {

using eng::mathf;
using eng::vec3;

void turn_sound(const bike& v) {
  if (_audio* au = S::AU.try_get()) au->play_rnd(v.instability > 0 ? au->BIKE.oil : au->BIKE.turn_moto);
}

// Bursts a heart: its own component plays the burst once hearts carry one; until then it is switched
// off, which returns it to the pool.
void kill_heart(eng::object* h) {
  if (h) h->set_active(false);
}

bool shown(const NUI_menu::element_list& list, std::size_t i) {
  if (i >= list.size()) return false;
  const NUI_elements* e = list[i].try_get();
  return e && e->status && e->game_object().active_self();
}

bool life_screen_element(std::size_t i) {
  const NUI_menu* nui = S::NUI.try_get();
  return nui && shown(nui->elements.life, i);
}

bool dead_screen_shown() {
  const NUI_menu* nui = S::NUI.try_get();
  return nui && shown(nui->elements.dead, 1);
}

bool paused() {
  const NUI_menu* nui = S::NUI.try_get();
  return nui && nui->pause;
}

// The running mission, whose rules the respawn and the hearts ask.
const mission* running_mission() {
  const levels* lv = S::LVLS.try_get();
  return lv ? levels::mission_of(lv->current_mission) : nullptr;
}

bool named_wall(const eng::raycast_hit& h) {
  const eng::object* o = h.object.try_get();
  return o && o->name == "wall";
}

float first_child_scale(const eng::object* heart) {
  if (!heart || heart->child_count() == 0) return 0;
  return heart->child(0)->local_scale().x;
}

}  // namespace

// ---- riders on the road ----

player::_bikers* player::entry_of(const eng::object* B) {
  return const_cast<_bikers*>(static_cast<const player*>(this)->entry_of(B));
}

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
  if (_bikers* b = entry_of(B)) b->AI = set_to;
}

void player::switch_biker_AI(eng::object* B, bool ai) { set_AI(B, ai); }

bool player::get_AI(eng::object* B) const {
  const _bikers* b = entry_of(B);
  return b && b->AI;
}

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
  if (eng::input::get_key_down(eng::key_code::up_arrow)) v->speed_UP = 1;
  if (eng::input::get_key_down(eng::key_code::down_arrow)) v->speed_UP = -1;
}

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

bool player::hero_down() const {
  const eng::object* hero = Hero.try_get();
  if (!hero) return false;
  for (const _bikers& e : bikers)
    if (e.GO.try_get() == hero) return rider_down(e);
  const biker* b = hero->get_component<biker>();
  const eng::object* v = b ? b->bike.try_get() : nullptr;
  return !hero->active_self() || (v && !v->active_self()) || (b && b->biker_do == biker::_biker_do::crash);
}

void player::control_bikers() {
  const float dt = eng::time::delta_time();
  eng::object* hero = Hero.try_get();

  // 1. Riders left behind (rivals whose steering was switched off).
  if (hero) {
    const float hx = hero->transform.position().x;
    for (_bikers& e : bikers) {
      eng::object* go = e.GO.try_get();
      if (!go || go == hero || e.AI || go->destroy_marked()) continue;
      if (hx <= go->transform.position().x + 10) continue;
      if (biker* b = go->get_component<biker>()) {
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
    if (is_hero && v) v->god = e.AI;

    if (rider_down(e)) e.crash_timer += dt;
    const float t = e.crash_timer;

    if (!e.AI) {
      if (!is_hero) continue;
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
    if (i < bikers.size() && bikers[i].GO.try_get() == go && bikers[i].crash_timer > 1.5f)
      crash_restart(go, false);
  }
}

void player::steer_rival(_bikers& e) {
  eng::object* go = e.GO.try_get();
  biker* b = go->get_component<biker>();
  bike* v = b->vehicle();
  const vec3 p = go->transform.position();
  const float target = tovik::way_V3_by_X(p.x + 2.5f + v->cur_speed_UP).z;
  const float old = v->movement_angle;
  if (p.z < target - 0.25f) v->movement_angle = -45;
  if (p.z > target + 0.25f) v->movement_angle = 45;
  if (const levels* lv = S::LVLS.try_get(); lv && lv->water_border_phase > 0.1f) {
    if (p.z > lv->water_border - 1.5f) v->movement_angle = 45;
    if (p.z < 1.5f - lv->water_border) v->movement_angle = -45;
  }
  if (v->movement_angle != old) turn_sound(*v);
}

// ---- tap and frame ----

void player::press_this() { press = true; }

void player::set_requested_event(std::function<void()> action) {
  request_event = 1;
  requested_event = eng::event_list<>();
  requested_event.add_listener(std::move(action));
}

void player::player_action() {
  eng::object* hero = Hero.try_get();
  if (!hero || !controlable || paused()) return;
  eng::object* arrow = boom_arrow.try_get();
  const eng::object* sight = shot_target.try_get();
  const bool arrow_on = arrow && arrow->active_self();
  const bool aiming = sight && sight->active_self();

  if (!arrow_on && !aiming) {
    biker* b = Hero_biker.try_get();
    bike* v = Hero_bike.try_get();
    if (b && b->biker_do == biker::_biker_do::stay) b->biker_do = biker::_biker_do::ride_bike;
    if (v && !v->crashed()) {
      if (!v->movement_enable) {
        v->movement_enable = true;
      } else if (!named_wall(v->hit_F) && !named_wall(v->hit_B)) {
        turn_sound(*v);
        v->set_autodrift(false);
        v->movement_angle += 90;
        if (v->movement_angle > 45) v->movement_angle = -45;
      }
    }
    if (hero_down() && !hero_lifes.empty() && first_child_scale(hero_lifes.front().try_get()) > 2 &&
        !dead_screen_shown() && life_screen_element(0))
      spend_heart_and_restart();
  }

  if (arrow_on && arrow->child_count() > 1 && arrow->child(1)->local_position().x > 2.4f)
    arrow->set_active(false);
}

void player::spend_heart_and_restart() {
  NUI_menu* nui = S::NUI.try_get();
  if (nui) nui->time_scale = 1;
  if (_audio* au = S::AU.try_get()) au->play_speed(au->SPECIAL.take_airbox, 1.5f);
  if (!hero_lifes.empty()) {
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
      requested_event = eng::event_list<>();
      action.invoke();
    }
  }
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
    if (NUI_elements* helix = po ? po->helix.try_get() : nullptr) {
      const bool dizzy = v && v->instability > 0 && !v->crashed();
      helix->status = dizzy;
      if (dizzy) helix->game_object().set_active(true);
      if (helix->phase > 0) {
        eng::transform& ht = helix->game_object().transform;
        const vec3 e = ht.local_euler_angles();
        ht.set_local_euler_angles(vec3(e.x, e.y, mathf::repeat(eng::time::now() * -360, 360)));
        eng::object* bt = HeroBikeT.try_get();
        const eng::camera* cam = eng::camera::main();
        eng::object* area = po->addscore.try_get();
        auto* rect = area ? area->get_component<eng::rect_transform>() : nullptr;
        if (bt && cam && rect) {
          const vec3 sp = cam->world_to_screen_point(bt->transform.position() + vec3(0, 1.6f, 0));
          vec3 wp;
          if (rect->screen_point_to_world(eng::vec2(sp.x, sp.y), wp)) ht.set_position(wp);
        }
      }
    }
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

// ---- hearts and the extra-heart offer ----

player::hit_result player::hit_rule(bike& vehicle, bool flash) {
  if (vehicle.crashed()) return hit_result::ignored;
  const bool hero = Hero_bike.try_get() == &vehicle;
  const bool hearts = hero && !hero_lifes.empty();
  if (hearts || vehicle.god_culldown > 0) {
    hit_result r = hit_result::protected_hit;
    if (vehicle.god_culldown <= 0) {
      destroy_life();
      r = hit_result::heart_lost;
      if (flash)
        if (pool* po = S::POOL.try_get())
          po->add_hit_obstacle(vehicle.game_object().transform.position() + vec3(0.2f, 0.5f, 0));
    }
    vehicle.god_culldown = vehicle.god_culldown > 0 ? mathf::clamp(vehicle.god_culldown, 0.3f, 1.0f) : 1.0f;
    return r;
  }
  vehicle.crash(vehicle.bike_velocity);
  return hit_result::wrecked;
}

void player::destroy_life() {
  if (hero_lifes.empty()) return;
  if (_audio* au = S::AU.try_get()) au->play(au->FX.hero_crash);
  if (biker* b = Hero_biker.try_get()) b->drop_weapon();
  if (pool* po = S::POOL.try_get())
    if (eng::object* v = HeroBikeT.try_get()) po->add_minus_heart(v->transform.position());
  if (hero_lifes.empty()) return;  // the gun drop may have reset the run
  kill_heart(hero_lifes.front().try_get());
  hero_lifes.erase(hero_lifes.begin());
}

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
  int m = n;
  if (Hero_shield_active <= 0 && (life_screen_element(0) || life_screen_element(1))) --m;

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
        if (extra_life && !extra_life_used && root) {
          target = root->transform.position();
        } else if (rig) {
          target = rig->transform.position() - 10.0f * rig->transform.right();
          target.y = 6;
        }
        rate = 5;
        scale = 5;
        unscaled = true;
      } else {
        const int step = m > 0 ? 360 / m : 360;
        const float a = static_cast<float>(i * step) + 50 * eng::time::now();
        target = vec3(hp.x + 0.75f * tovik::Sin(a), 1, hp.z + 0.75f * tovik::Cos(a));
        rate = 2;
      }
    }
    const float dt = unscaled ? eng::time::unscaled_delta_time() : eng::time::delta_time();
    h->transform.set_position(mathf::lerp(h->transform.position(), target, rate * dt));
    if (h->child_count() > 0) {
      eng::transform& c = *h->child(0);
      c.set_local_scale(vec3(mathf::lerp(c.local_scale().x, scale, 3 * dt)));
    }
  }
}

void player::control_hero_lives() {
  const float dt = eng::time::delta_time();
  eng::object* hero = Hero.try_get();
  bike* v = Hero_bike.try_get();

  if (hero_get_woman > 0) {
    hero_get_woman -= dt;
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
  auto add_heart = [&](vec3 at) -> bool {
    eng::object* h = po ? po->add_life(at) : nullptr;
    if (h && !tovik::GO_in_list(hero_lifes, h)) hero_lifes.push_back(h);
    return h != nullptr;
  };

  if (temp_infinity_lifes && hero && !hearts_off && wrecked && Hero_shield_active <= 0)
    add_heart(hero->transform.position());

  const ads_conrtoller* ads = S::ADS.try_get();
  if (!ads || extra_life || temp_infinity_lifes || !help.main_game || !hero || !wrecked || hearts_off) return;
  if ((m && m->restarts_without_run_end()) || Hero_shield_active > 0 || dead_screen_shown()) return;
  if (!ads->RewardedIsReady()) return;
  const int score = tovik::decod(current_score);
  const int best = tovik::decod(max_score);
  const biker* hb = Hero_biker.try_get();
  const bool worth = (m && m->extra_life_worth()) || score >= 21 ||
                     static_cast<float>(score) > 0.75f * static_cast<float>(best) ||
                     (upgrades.cur_megabomb && hb && hb->enable_gun);
  if (!worth) return;
  const my_camera* cam = S::cam_root_s.try_get();
  const eng::object* root = cam ? cam->extralife_root.try_get() : nullptr;
  const vec3 at = (root ? root->transform.position() : hero->transform.position()) + vec3(0, 0, 100);
  // The offer counts only once its heart is on show: a pool with no free heart leaves it for a later
  // frame instead of spending the run's one offer on nothing.
  if (!add_heart(at)) return;
  extra_life = true;
  extra_life_used = false;
}

// ---- shield and respawn ----

void player::Control_shield() {
  if (!Hero) return;
  const float dt = eng::time::delta_time();
  if (temp_infinity_shield) Hero_shield_active = 10;
  bike* v = Hero_bike.try_get();
  if (temp_hotkeys && v && eng::input::get_key_down(eng::key_code::caps_lock)) {
    v->god_culldown = 1;
    v->culldown_color = eng::color::white();
  }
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
    if (vp.y < 500) {
      const my_camera* cam = S::cam_root_s.try_get();
      const vec3 back = cam ? cam->wiev_vec : vec3(0, 0, -1);
      shield->transform.set_position(vp + vec3(0, 0.4f, 0) + 10.0f * back);
    }
    const vec3 e = shield->transform.euler_angles();
    shield->transform.set_euler_angles(vec3(e.x, mathf::repeat(e.y + 100 * dt, 360), e.z));
    const bool on = v->god_culldown > 0 && v->culldown_color.r <= 1 && !v->parachute &&
                    (v->god_culldown >= 1 || tovik::Sin(v->god_culldown * 2000) >= 0);
    if (shield->active_self() != on) shield->set_active(on);
  }
  if (Hero_shield_active > 0 && Hero_shield_active < 1 && v && v->crashed())
    crash_restart(Hero.try_get(), true);
}

void player::crash_restart(eng::object* rider, bool shield_on) {
  if (!rider) return;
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
    hero_life_screen_opened_ = false;
    hero_dead_rule_done_ = false;
    for (int i = 0; i < rider->child_count(); ++i) {
      eng::object& c = rider->child(i)->game_object();
      if (c.name == "parasuit(Clone)") {
        eng::scene::destroy(&c);
        break;
      }
    }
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
    if (v->Ttype == bike::_Ttype::air) {
      at = vec3(P.x, 0, P.z);
      v->god_culldown = 1;
      v->culldown_color = eng::color::white();
    } else if (shield_on) {
      at = vec3(P.x, 500, P.z);
      if (eng::object* sr = po ? po->shield_restart.try_get() : nullptr) {
        sr->set_active(false);
        sr->transform.set_position(vec3(P.x, 0, P.z));
        sr->set_active(true);
      }
    } else if (from_hangar) {
      at = vec3(P.x, 0, P.z);
    }
    vo->transform.set_position(at);
    vo->transform.set_local_scale(vec3(bikers_scale * br->b_scale));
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
  const float heading = P.z > heading_ref ? 45.0f : -45.0f;
  v->movement_angle = heading;
  v->cur_movement_angle = heading;

  // 10. A parachute brings it down, except for a plane and under the shield.
  if (eng::object* old = v->parachute.try_get())
    if (po) po->clear_parasuit(old);
  v->parachute = nullptr;
  if (v->Ttype != bike::_Ttype::air && !shield_on && po)
    if (eng::object* chute = po->get_parasuit()) {
      chute->transform.set_position(vo->transform.position());
      chute->transform.set_parent(&vo->transform, true);
      chute->transform.set_local_position(chute->transform.local_position() - vec3(0.25f, 0, 0));
      v->parachute = chute;
      if (is_hero) {
        const vec3 vp = vo->transform.position();
        po->add_plane_shadow(vec3(vp.x, 0, vp.z), eng::random::range_inclusive(0, 359));
      }
    }

  // 11. Upright on its heading.
  vo->transform.set_euler_angles(vec3(0, v->cur_movement_angle, 0));
  ride_physics::place(v->RB.try_get(), vo->transform.position(), vo->transform.rotation());
  v->instability_timer = 0;

  // 12. The boat's wake starts again under it.
  if (v->Ttype == bike::_Ttype::water) {
    const vec3 vp = vo->transform.position();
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
  if (biker* b = Hero_biker.try_get()) b->enable_gun = b->old_enable_gun;
  extra_life_used = true;
  if (_audio* au = S::AU.try_get()) au->play_speed(au->SPECIAL.take_airbox, 1.5f);
}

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
    lv->start_from_race = true;
    if (_save_load* sl = S::SL.try_get()) sl->save_start_from();
  }
  press = true;
}

// ---- run start and checkpoints ----

void player::leave_tavern() {
  if (zone_progressor* zp = S::ZP.try_get()) zp->set_zp();
  if (NUI_menu* nui = S::NUI.try_get()) nui->clear_plane_girl();
  new_skins_enable = false;
  const levels* lv = S::LVLS.try_get();
  if (lv && lv->start_from_race && help.main_game)
    if (zone_lable* zl = S::ZL.try_get()) zl->hide_panel();
  leave_tavern_go();
}

void player::leave_tavern_go() {
  levels* lv = S::LVLS.try_get();
  NUI_menu* nui = S::NUI.try_get();
  _save_load* sl = S::SL.try_get();
  const bool race_start = lv && lv->start_from_race && help.main_game;
  if (!race_start && nui) nui->open_game();
  cur_stat.stars = tovik::cod(0);
  cur_stat.skulls = tovik::cod(0);
  cur_stat.bad = tovik::cod(0);
  cur_stat.good = tovik::cod(0);
  if (lv) lv->first_GR = true;
  if (_audio* au = S::AU.try_get(); au && race_start) au->play_rnd(au->BIKE.speed_up);
  if (lv) {
    lv->meteor_wait_timer = eng::random::range(10.0f, 20.0f);
    lv->meteor_attak_timer = eng::random::range(2.0f, 10.0f);
  }
  set_upgrades();
  if (lv) lv->cur_finished_mission_count = 0;
  current_score = tovik::cod(0);
  if (!upgrades.roulette && lv) {
    lv->start_from_wheel_of_fortune = false;
    if (sl) sl->save_start_from();
  }

  if (race_start) {
    controlable = false;
    lv->next_mission(false);
  } else if (upgrades.roulette && lv && lv->start_from_wheel_of_fortune && help.main_game) {
    if (zone_lable* zl = S::ZL.try_get()) zl->hide_panel();
    if (nui) nui->open_elements(nui->elements.wheel_of_fortune);
    if (pool* po = S::POOL.try_get()) po->hide_maincontrol();
    controlable = false;
  } else {
    if (photocam* pc = S::PC.try_get()) pc->prepare_shot("on_start");
    if (bike* v = Hero_bike.try_get()) {
      v->movement_enable = true;
      v->movement_angle = -45;
      v->speed_UP = 1;
      v->cur_movement_angle = 0;
    }
    controlable = true;
    if (my_camera* cam = S::cam_root_s.try_get()) cam->look_at = my_camera::_look_at::Hero;
    if (lv) {
      lv->next_mission(false);
      lv->airbox("reset");
    }
  }

  if (lv && lv->start_from_race)
    if (nui) nui->elements_close_all();
  if (biker* b = Hero_biker.try_get()) b->biker_do = biker::_biker_do::ride_bike;
}

void player::set_checkpoint() {
  checkpoint_zone = current_zone;
  checkpoint_zone_part = current_zone_part;
  if (_save_load* sl = S::SL.try_get()) sl->save_checkpoint();
}

void player::check_checkpoint_timer() {
  if (flight_checkpoint_timer <= 0) return;
  flight_checkpoint_timer -= eng::time::delta_time();
  if (flight_checkpoint_timer > 0) return;
  if (levels* lv = S::LVLS.try_get()) {
    lv->start_from_middle = false;
    lv->start_from_flight = false;
    if (check_checkpoint_type == _CPtype::middle) lv->start_from_middle = true;
    if (check_checkpoint_type == _CPtype::flight) lv->start_from_flight = true;
  }
  if (_save_load* sl = S::SL.try_get()) sl->save_start_from();
  eng::log::info(check_checkpoint_type == _CPtype::middle ? "middle" : "flight");
  if (pool* po = S::POOL.try_get())
    if (const eng::object* v = HeroBikeT.try_get())
      po->add_miss_point(v->transform.position() + vec3(0.5f, 0, -0.5f));
  if (zone_lable* zl = S::ZL.try_get()) zl->print_check_point();
}

namespace {
// The lessons a finished first run marks as given, and a repeat of the lessons gives again.
constexpr bool player::_help::*kLessons[] = {&player::_help::main_start,   &player::_help::main_game,
                                             &player::_help::mt08_warning, &player::_help::mt09_first_start,
                                             &player::_help::mt10_first,   &player::_help::mt08_first_bdp,
                                             &player::_help::mt01_first,   &player::_help::mt01_drift,
                                             &player::_help::airbox,       &player::_help::king,
                                             &player::_help::speed_up,     &player::_help::king_foot};
}  // namespace

void player::fin_education() {
  for (bool _help::*f : kLessons) help.*f = true;
  help.first_education_finished = true;
  if (_save_load* sl = S::SL.try_get()) sl->save_help();
}

void player::repeat_education() {
  for (bool _help::*f : kLessons) help.*f = false;
  if (levels* lv = S::LVLS.try_get()) lv->goto_tavern();
}

// ---- settings and rate prompt ----
namespace {

// A switch shows its state by the turn of its first child: face up when on, turned over when off.
void show_switch(const NUI_menu::element_list& list, std::size_t i, bool on) {
  if (i >= list.size()) return;
  const NUI_elements* e = list[i].try_get();
  if (!e || e->game_object().child_count() == 0) return;
  e->game_object().child(0)->set_local_euler_angles(on ? vec3(0, 180, 0) : vec3(0));
}

// The wall of a pooled turn piece: its descendant named "wall". To do: the turn piece's own `wall` field
// (gr_pointers_turn_ground) replaces the search once the pool holds turn-piece components.
eng::object* turn_wall(const eng::ref<eng::object>& r) {
  eng::object* t = r.try_get();
  eng::transform* w = t ? t->transform.find("wall") : nullptr;
  return w ? &w->game_object() : nullptr;
}

void mute_music(bool mute) {
  _audio* au = S::AU.try_get();
  if (eng::audio_source* src = au ? au->MUSIC.musicSource.try_get() : nullptr) src->mute = mute;
}

}  // namespace

void player::start() {
  default_resolution = eng::vec2(eng::screen::width(), eng::screen::height());
  set_sets();
  if (current_zone == 1) {
    current_zone = checkpoint_zone;
    current_zone_part = checkpoint_zone_part;
  }
  if (eng::object* a = boom_arrow.try_get()) a->set_active(false);
}

void player::set_sets() {
  if (const NUI_menu* nui = S::NUI.try_get()) {
    const auto& el = nui->elements;
    show_switch(el.credits, 0, enable_sound);
    show_switch(el.credits, 1, enable_music);
    show_switch(el.pause, 0, enable_sound);
    show_switch(el.pause, 1, enable_music);
    show_switch(el.credits, 11, auto_rotation);
    show_switch(el.credits, 13, full_resolution);
  }

  // With auto-rotation the piece steers the hero round the corner and a wall hit is an ordinary one;
  // without it the corner must be met on the right diagonal, and its wall wrecks.
  if (const pool* po = S::POOL.try_get())
    for (const auto& t : po->gr_turn)
      if (eng::object* w = turn_wall(t)) w->tag = auto_rotation ? "crash" : "crash_fall";

  // The low resolution is half the start size, kept in whole pixels.
  const int full_w = static_cast<int>(default_resolution.x);
  const int full_h = static_cast<int>(default_resolution.y);
  const int w = eng::screen::width();
  if (full_resolution) {
    if (w != full_w) eng::screen::set_resolution(full_w, full_h, true);
  } else if (w != full_w / 2) {
    eng::screen::set_resolution(full_w / 2, full_h / 2, true);
  }

  mute_music(!enable_music);

  if (_save_load* sl = S::SL.try_get()) sl->save_sets();
}

void player::change_sound() {
  enable_sound = !enable_sound;
  set_sets();
}

void player::change_music() {
  enable_music = !enable_music;
  set_sets();
}

void player::change_autorotation() {
  auto_rotation = !auto_rotation;
  set_sets();
}

void player::change_full_resolution() {
  full_resolution = !full_resolution;
  set_sets();
}

void player::mute_game() {
  player* pl = S::PL.try_get();
  if (!pl) pl = this;
  pl->enable_sound = false;
  pl->enable_music = false;
  mute_music(true);
}

void player::unmute_game() {
  _save_load* sl = S::SL.try_get();
  if (!sl) {
    eng::log::warning("player: no store to take the sound settings from; they stay as they are");
  } else {
    enable_sound = sl->load_bool("enable_sound");
    enable_music = sl->load_bool("enable_music");
  }
  mute_music(!enable_music);
}

void player::Rate_btn(std::string_view btn_command) {
  NUI_menu* nui = S::NUI.try_get();
  _save_load* sl = S::SL.try_get();
  auto open_second = [&](NUI_kiwi::_Atype mood) {
    if (!nui) return;
    nui->open_rate_menu2();
    nui->call_plane_girl_str("kiwi_rate_ask_second", NUI_menu::_plane_girl_mode::online_hold, mood);
  };
  auto clear_guide = [&] {
    if (nui) nui->clear_plane_girl();
  };
  auto main_menu = [&] {
    if (nui) nui->auto_open_menu();
  };
  auto store_rated = [&] {
    rate.rated = true;
    if (sl) sl->save_rate();
  };

  if (btn_command == "yes1") {
    open_second(NUI_kiwi::_Atype::smile);
  } else if (btn_command == "no1") {
    open_second(NUI_kiwi::_Atype::ooy);
  } else if (btn_command == "later") {
    rate.later = true;
    if (sl) sl->save_rate();
    clear_guide();
    main_menu();
  } else if (btn_command == "no2") {
    clear_guide();
    main_menu();
    store_rated();
  } else if (btn_command == "yes2") {
    clear_guide();
    if (eng::services::is_openable_scheme(store_page))
      eng::services::links().open(store_page);
    else
      eng::log::warning("player: the store page is not an http or https address; nothing opens");
    // The run-end screen's rate button goes away once the player has rated.
    if (nui && nui->elements.dead.size() > 6)
      if (NUI_elements* e = nui->elements.dead[6].try_get()) e->status = false;
    if (pool* po = S::POOL.try_get())
      if (eng::object* block = po->temp_block_screen.try_get()) block->set_active(true);
    if (sl) sl->save_help();
    main_menu();
    store_rated();
  } else {
    eng::log::warning("player: unknown rate button command \"" + std::string(btn_command) + "\"");
  }
}

}  // namespace game
