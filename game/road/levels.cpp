/*
 * Keeps a queue of mission templates and runs its head. next_mission removes the finished head,
 * has add_missions refill an empty queue, puts connector turns in front where the camera's heading
 * needs them, and instantiates the new head, which stays in the queue until the next switch. Zone
 * looks, road width and road loading are handed to zone_looks and road_loader, which work on this
 * object. start has to record the scene's roots before clear_levels runs, because active roots
 * missing from that list are destroyed.
 */
#include "game/road/levels.h"

// Index: helpers / queue filling / switching missions / camera turns, bonus swap, speed, width, meteors /
// crown and zone / supply-box counters / first frame, tavern and level reset

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/fx/particle_system.h"
#include "engine/input/input.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/settings/settings.h"
#include "game/core/S.h"
#include "game/core/_audio.h"
#include "game/core/_save_load.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/missions/mission.h"
#include "game/road/pool.h"
#include "game/road/road_loader.h"
#include "game/road/zone_looks.h"
#include "game/ui/NUI_menu.h"
#include "game/ui/zone_lable.h"
#include "game/vehicles/my_camera.h"

namespace game {

// ---- helpers ----

const eng::prefab* levels::role(const std::vector<const eng::prefab*>& list, std::size_t i,
                                std::string_view list_name) {
  // A missing or null template is logged and given back as null, which queue and insert_at skip,
  // so the queue gets shorter instead of holding an empty entry.
  if (i < list.size() && list[i]) return list[i];
  eng::log::error("levels: " + std::string(list_name) + "[" + std::to_string(i) +
                  "] is not set in the scene; that mission is left out");
  return nullptr;
}

mission* levels::mission_of(const eng::prefab* p) { return kind_of<mission>(p); }
mission* levels::mission_of(const eng::ref<eng::object>& o) { return kind_of<mission>(o); }

const eng::prefab* levels::random_turn() {
  // The upper bound is exclusive, so this picks entry 0 or 1.
  return role(turn_missions, static_cast<std::size_t>(eng::random::range(0, 2)), "turn_missions");
}

void levels::queue(const eng::prefab* p) {
  if (p) missions_order.push_back(p);
}

void levels::insert_at(std::size_t i, const eng::prefab* p) {
  if (!p) return;
  // An index past the end is treated as an append.
  if (i > missions_order.size()) i = missions_order.size();
  missions_order.insert(missions_order.begin() + static_cast<std::ptrdiff_t>(i), p);
}

// ---- queue filling ----

void levels::add_missions() {
  player* pl = S::PL.try_get();
  if (!pl) {
    eng::log::error("levels: no player; the mission queue stays empty");
    return;
  }
  // current_mission still refers to the mission that has just ended. With none, or with one that
  // opens a run, the zone part does not advance.
  const mission* running = mission_of(current_mission);
  if (running && !running->opens_run()) {
    // A zone part has ended.
    pl->current_zone_part += 1;
    // Parts run from 1 to 3: after part 3 the zone goes up by one and the part returns to 1. The
    // stored value is encoded, so it is decoded for the comparison.
    if (tovik::decod(pl->current_zone_part) > 3) {
      pl->current_zone += 1;
      pl->current_zone_part = tovik::cod(1);
    }
    // Saved after the roll-over, so the checkpoint holds the part about to begin.
    pl->set_checkpoint();
    // Queued before the missions below, so the new part opens with a corner.
    queue(random_turn());
    pool* p = S::POOL.try_get();
    if (const eng::object* hb = pl->HeroBikeT.try_get(); hb && p)
      p->add_miss_point(hb->transform.position() + eng::vec3(0.5f, 0, -0.5f));
    if (zone_lable* zl = S::ZL.try_get()) zl->print_zone_number();
  }
  airbox("set_special");
  // Read after the advance above, so it is the part being filled.
  const int P = tovik::decod(pl->current_zone_part);

  // Outside the main game the order is fixed, with no random block and no turns.
  if (!pl->help.main_game) {
    queue(role(basic_missions, 0, "basic_missions"));
    queue(role(bosses_missions, 0, "bosses_missions"));
    queue(role(bosses_missions, 2, "bosses_missions"));
    queue(role(bosses_missions, 3, "bosses_missions"));
    return;
  }
  // Applies just to the fill that follows a run-opening mission; later fills go on to the tests
  // below.
  if (start_from_race && running && running->opens_run()) {
    queue(role(all_missions, 4, "all_missions"));
    return;
  }
  if (start_from_flight) {
    queue(role(bosses_missions, 3, "bosses_missions"));
    return;
  }
  add_basic_missions();
  // Four basics a b c d become a b B T c d, where B is boss entry 0 and T a turn: the first insert
  // goes to index 2 of 4, the second to index 3 of 5. The closing entry and boss entry 3 follow. A
  // part outside 1 to 3 gets the basics alone.
  if (P >= 1 && P <= 3) {
    auto before_last_two = [this] { return missions_order.size() >= 2 ? missions_order.size() - 2 : 0; };
    insert_at(before_last_two(), role(bosses_missions, 0, "bosses_missions"));
    insert_at(before_last_two(), random_turn());
    // Part 1 closes with entry 1, part 2 with entry 4 and part 3 with entry 2.
    const std::size_t closing = P == 1 ? 1 : P == 2 ? 4 : 2;
    queue(role(bosses_missions, closing, "bosses_missions"));
    queue(role(bosses_missions, 3, "bosses_missions"));
  }
  if (start_from_middle) {
    // Drops at most four from the front: a b B T c d and two closing entries leave c d and the
    // closing two.
    const std::size_t n = missions_order.size() < 4 ? missions_order.size() : 4;
    missions_order.erase(missions_order.begin(), missions_order.begin() + static_cast<std::ptrdiff_t>(n));
  }
}

void levels::add_basic_missions() {
  const eng::prefab* b0 = role(basic_missions, 0, "basic_missions");
  const eng::prefab* b1 = role(basic_missions, 1, "basic_missions");
  std::vector<const eng::prefab*> block;
  block.reserve(4);
  // Two pairs, each holding entries 0 and 1 in random order, so before the replacement below the
  // same entry comes at most twice in a row.
  for (int pair = 0; pair < 2; ++pair) {
    if (eng::random::range(0, 2) == 1) {
      block.push_back(b1);
      block.push_back(b0);
    } else {
      block.push_back(b0);
      block.push_back(b1);
    }
  }
  // One random slot of the four gives way to entry 2: 0 1 1 0 with slot 2 becomes 0 1 2 0. A null
  // template is left in the block and dropped by queue.
  block[static_cast<std::size_t>(eng::random::range(0, 4))] = role(basic_missions, 2, "basic_missions");
  for (const eng::prefab* p : block) queue(p);
}

// Leaves missions_order alone, so the queued head can be started again.
void levels::clear_missions() {
  current_mission = nullptr;
  last_mission = nullptr;
  if (eng::object* parent = _missions.try_get())
    for (eng::transform* child : parent->transform.children()) eng::destroy(&child->game_object());
}

int levels::missions_order_count() const {
  int n = 0;
  // Connectors are left out of the count; an entry without a mission component is counted.
  for (const eng::prefab* p : missions_order)
    if (const mission* m = mission_of(p); !m || !m->is_connector()) ++n;
  return n;
}

// ---- switching missions ----

void levels::next_mission(bool clear) {
  // Each mission's rescue melody starts from its first note.
  if (_audio* au = S::AU.try_get()) au->cur_princess = 0;
  pool* p = S::POOL.try_get();
  if (p)
    if (eng::object* ruler = p->gbx_mission_ruller.try_get())
      ruler->transform.set_position(eng::vec3(ground_build_x, 0, 0));

  if (p) {
    // On a river 7 of 10 draws give close and the rest coast; elsewhere the four types are equally
    // likely.
    if (cur_zone_type == zones_types::river)
      p->border_type = eng::random::range(0, 10) < 7 ? pool::_border_type::close : pool::_border_type::coast;
    else
      p->border_type = static_cast<pool::_border_type>(eng::random::range(0, 4));
  }
  // A corner piece sets this rate to 0 on the approach, so a new mission restores it.
  if (eng::particle_system* w = water_prts.try_get()) w->emission_rate = 150;
  // Counts each switch, including connectors and the start of the first mission.
  cur_finished_mission_count += 1;

  std::vector<const eng::prefab*> turns;
  // Clearing empties current_mission, so finished below is null and the head is not removed:
  // next_mission(true) starts the same head again.
  if (clear) {
    clear_missions();
    clear_levels();
  }
  // Copied before current_mission is replaced; the steps below still need the finished mission.
  const eng::ref<eng::object> finished = current_mission;
  if (finished && !missions_order.empty()) missions_order.erase(missions_order.begin());
  // A finished mission is just switched off here and is destroyed at the following switch, so it
  // outlives its end by one mission.
  if (eng::object* old = last_mission.try_get()) eng::destroy(old);
  last_mission = finished;
  if (eng::object* f = finished.try_get()) f->set_active(false);

  // Must run while current_mission is still the finished one, since add_missions uses it to decide
  // whether a zone part has ended.
  if (missions_order.empty()) add_missions();
  if (!clear && finished && !missions_order.empty()) collect_turns(missions_order.front(), turns);
  const mission* fm = mission_of(finished);
  const bool finished_turn = fm && fm->is_connector();
  // Without this a finished connector could be followed by further turns before the mission it
  // leads to.
  if (finished_turn) turns.clear();
  // The supply-box counters step down once per real mission; connectors and run openers do not
  // count.
  if (!finished || (!finished_turn && !(fm && fm->opens_run()))) airbox("minus");
  // Each goes to the front, so the list ends up reversed: turns t1, t2 are queued as t2, t1, head.
  for (const eng::prefab* t : turns) insert_at(0, t);

  if (!missions_order.empty()) {
    // The swap replaces the queue's front, so it has to come before the front is instantiated.
    bonus_swap();
    start_head();
  } else {
    current_mission = nullptr;
    eng::log::error("levels: the mission queue is empty after filling it; no mission runs");
  }
  // Read again because turns or the bonus may have changed the front.
  const eng::prefab* head = missions_order.empty() ? nullptr : missions_order.front();
  // Looks at current_mission, so it has to follow start_head.
  long_boost_update();
  pending_road_width(head);
  meteor_level();
}

void levels::start_head() {
  // The queue must not be empty here; next_mission tests that first.
  const eng::prefab* head = missions_order.front();
  eng::object* m = eng::instantiate(*head, eng::vec3(0), eng::quat(1, 0, 0, 0), _missions.try_get());
  current_mission = m;
}

// ---- camera turns, bonus swap, speed, width, meteors ----

void levels::collect_turns(const eng::prefab* head, std::vector<const eng::prefab*>& out) {
  const my_camera* cam = S::cam_root_s.try_get();
  // Without a camera the heading is taken as 0.
  const float a = cam ? cam->camera_ang : 0.0f;
  if (const mission* m = mission_of(head)) {
    // The mission chooses its turns through these two functions, so templates are still looked up
    // and logged by role.
    const turn_picks picks{[this] { return random_turn(); },
                           [this](std::size_t i) { return role(turn_missions, i, "turn_missions"); }};
    m->turns_before(a, picks, out);
  }
  // role gives null for an unset template, and such entries must not reach the queue.
  std::erase(out, nullptr);
}

void levels::bonus_swap() {
  const player* pl = S::PL.try_get();
  if (!pl || !pl->help.main_game) return;
  const eng::prefab* head = missions_order.front();
  // A head that may not be replaced, such as one without a mission, does not move the counter.
  if (const mission* m = mission_of(head); !m || !m->bonus_may_replace()) return;
  bonus_miss_queue += 1;
  // The counter passes 5 on the sixth eligible mission, which becomes the bonus. It restarts even
  // if the bonus template is missing.
  if (bonus_miss_queue > 5) {
    if (const eng::prefab* bonus = role(basic_missions, 3, "basic_missions")) missions_order.front() = bonus;
    bonus_miss_queue = 0;
  }
  if (_save_load* sl = S::SL.try_get()) sl->save_score_lvl();
}

void levels::long_boost_update() {
  const mission* m = mission_of(current_mission);
  // Connectors and run openers keep the present speed.
  if (!m || m->is_connector() || m->opens_run()) return;
  const int b = eng::random::range(0, 2);
  // Gives 5.5 or 7, which the mission may change; outside the main game it is 5.5 regardless.
  const float wanted_plain = 5.5f + 1.5f * static_cast<float>(b);
  float wanted = m->road_speed(wanted_plain);
  const player* pl = S::PL.try_get();
  if (pl && !pl->help.main_game) wanted = 5.5f;
  // An equal speed needs no pad. Otherwise the sign tells the direction: going from 5.5 to 7
  // passes 1, and back passes -1. cur_lvl_speed itself is not changed here.
  if (wanted == cur_lvl_speed) return;
  if (pool* p = S::POOL.try_get()) p->add_long_bost(eng::vec3(0), wanted > cur_lvl_speed ? 1.0f : -1.0f);
}

void levels::pending_road_width(const eng::prefab* head) {
  // A new width of 3, 4.5 or 6 is drawn on every second call once the counter has run down.
  last_wb_set -= 1;
  if (last_wb_set <= 0) {
    last_wb_set = 2;
    set_water_border = 3 + 1.5f * static_cast<float>(eng::random::range(0, 3));
  }
  // The mission comes after the draw, so it can override the width.
  if (const mission* m = mission_of(head)) m->road_width(*this);
  // A width equal to water_border_new is dropped to 0.
  if (set_water_border == water_border_new) set_water_border = 0;
}

void levels::meteor_level() {
  const player* pl = S::PL.try_get();
  const int zone = pl ? tovik::decod(pl->current_zone) : 1;
  // The ceiling is 0 up to zone 2, 0.5 in zone 3 and 1 from zone 4. It is approached as the queue
  // empties: three entries left give 0.7, so zone 3 reaches 0.35.
  const float top = eng::mathf::clamp(static_cast<float>(zone - 2) * 0.5f, 0.0f, 1.0f);
  const float fill = eng::mathf::clamp01((10.0f - static_cast<float>(missions_order.size())) * 0.1f);
  meteor_global = eng::mathf::lerp(0.0f, top, fill);
}

// ---- crown and zone ----

void levels::new_crown_action() {
  if (NUI_menu* nui = S::NUI.try_get()) nui->open_crown_screen();
}

void levels::next_zone() {
  player* pl = S::PL.try_get();
  if (!pl) return;
  // The checkpoint is taken with part 1 of the new zone. The live part then goes to 0, because
  // add_missions adds one when the running mission ends and so arrives at part 1.
  pl->current_zone_part = tovik::cod(1);
  pl->current_zone += 1;
  pl->set_checkpoint();
  pl->current_zone_part = tovik::cod(0);
}

// ---- supply-box counters ----

void levels::airbox(std::string_view comand) {
  // An unknown command changes nothing. The minus command has no floor, so the counters may go
  // below zero.
  if (comand == "shield_per_zone") {
    shield_per_zone = eng::random::range_inclusive(2, 4);
  } else if (comand == "life_per_zone") {
    life_per_zone = eng::random::range_inclusive(3, 4);
  } else if (comand == "set_special") {
    special_per_zone = eng::random::range_inclusive(2, 5);
  } else if (comand == "reset") {
    life_per_zone = eng::random::range_inclusive(5, 6);
    shield_per_zone = eng::random::range_inclusive(4, 5);
    special_per_zone = eng::random::range_inclusive(2, 5);
  } else if (comand == "minus") {
    shield_per_zone -= 1;
    life_per_zone -= 1;
    special_per_zone -= 1;
  }
}

// ---- first frame, tavern and level reset ----

void levels::awake() {
  for (eng::object* o : eng::scene::find_all_with_tag("ground")) eng::destroy(o);
  const int t = static_cast<int>(cur_zone_type);
  // Types 1 to 5 serve as their own material index; other types use 0.
  cur_zone_Ground_Mat = t >= 1 && t <= 5 ? t : 0;
  // Zone changes edit these, never the shared materials the scene was made with.
  for (std::shared_ptr<eng::material>* m : {&reflect_material, &water_prts_material, &water_decal_material,
                                            &ground_material, &ground_decal_material, &border_material})
    if (*m) *m = std::make_shared<eng::material>((*m)->shader());
  // The renderer would otherwise still hold the shared material and miss later changes to the new
  // one.
  if (eng::renderer* r = water_prts_R.try_get(); r && water_prts_material)
    r->set_shared_material(water_prts_material);
  // These three are copied with their settings, while the six above take over just the shader.
  for (std::shared_ptr<eng::material>* m : {&walls_material, &turn_road_material, &water_back_material})
    if (*m) *m = std::make_shared<eng::material>(**m);
}

void levels::switch_zone_type(zones_types newType) { zone_looks::switch_zone_type(*this, newType); }

void levels::update() {
  meteor_controller();
  zone_looks::frame(*this, eng::time::delta_time());
  control_load_list();
  player* pl = S::PL.try_get();
  if (pl && pl->temp_hotkeys) {
    if (eng::input::get_key_down(eng::key_code::up_arrow))
      cur_head_size = eng::mathf::clamp(cur_head_size + 0.5f, 1.0f, 3.0f);
    if (eng::input::get_key_down(eng::key_code::down_arrow))
      cur_head_size = eng::mathf::clamp(cur_head_size - 0.5f, 1.0f, 3.0f);
  }
}

void levels::late_update() { update_waterborder(); }
void levels::update_waterborder() {
  zone_looks::update_waterborder(*this, eng::time::delta_time(), eng::time::now());
}
void levels::control_load_list() { road_loader::control_load_list(*this); }
void levels::add_way() { road_loader::add_way(*this); }
void levels::check_hero() { road_loader::check_hero(*this); }
void levels::mission_specials() { road_loader::mission_specials(*this); }

void levels::start() {
  WC.push_back(_way_construct{});
  // Records the roots active at the start; clear_hierarchy spares these and destroys other active
  // ones.
  for (eng::object* o : eng::scene::root_objects())
    if (o->active_self()) start_hierarchy_list.push_back(o);
  player* pl = S::PL.try_get();
  // Without a saved checkpoint the player's zone and part stay as they are.
  if (pl && eng::settings::has_key("checkpoint_zone")) {
    if (_save_load* sl = S::SL.try_get()) sl->load_checkpoint();
    pl->current_zone = pl->checkpoint_zone;
    pl->current_zone_part = pl->checkpoint_zone_part;
  }
  // A queue filled beforehand skips the tavern. No mission runs yet, so next_mission keeps the
  // first entry and starts it.
  if (missions_order.empty()) {
    goto_tavern();
  } else {
    switch_zone_type(cur_zone_type);
    next_mission(false);
  }
  old_zone_Ground_Mat = cur_zone_Ground_Mat;
}

void levels::goto_tavern() {
  // A looping track (the tavern's intro, the race's) fades out; the rotation comes back with the menu.
  if (_audio* au = S::AU.try_get())
    if (const eng::audio_source* ms = au->MUSIC.musicSource.try_get(); ms && ms->loop) {
      au->MUSIC.culldown = true;
      au->MUSIC.play = false;
    }
  player* pl = S::PL.try_get();
  if (pl) {
    pl->extra_life = false;
    pl->extra_life_used = false;
    pl->flight_checkpoint_timer = 0;
  }
  Load_List_fast = true;
  flight_bonus_mission = false;
  NUI_menu* nui = S::NUI.try_get();
  if (nui) nui->clear_plane_girl();
  fire_walls_float = 0;
  airbox_ground_culldown = 0;
  water_border_update_x = 0;
  // The next run begins at the checkpoint, not where the last one ended.
  if (pl) {
    pl->current_zone = pl->checkpoint_zone;
    pl->current_zone_part = pl->checkpoint_zone_part;
  }
  if (zone_lable* zl = S::ZL.try_get()) zl->hide_panel();
  if (pl) pl->current_score = tovik::cod(0);
  if (!zone_queue.empty()) {
    const int n = static_cast<int>(zone_queue.size());
    // Zones repeat through the queue: with five entries, zone 7 gives 6 % 5 = 1. The remainder of
    // a negative number is negative in C++, so zone 0 gives -1, which is shifted to the last
    // entry.
    int i = (tovik::get_zone_N() - 1) % n;
    if (i < 0) i += n;
    switch_zone_type(zone_queue[static_cast<std::size_t>(i)]);
  }
  eng::time::set_time_scale(1);
  if (nui) {
    nui->elements_close_all();
    nui->pause_timer = -1;
    nui->pause = false;
  }
  if (my_camera* cam = S::cam_root_s.try_get()) cam->current_post = 0;
  if (pool* p = S::POOL.try_get()) p->clear_pool("");
  cur_lvl_speed = 5.5f;
  if (pl) pl->reset_cur_upgrades();
  way_list = {};
  // With no current mission, next_mission does not remove the entry queued below, and the
  // non-empty queue keeps add_missions from running.
  current_mission = nullptr;
  last_mission = nullptr;
  if (eng::object* parent = _missions.try_get())
    for (eng::transform* child : parent->transform.children()) eng::destroy(&child->game_object());
  missions_order = {};
  queue(role(all_missions, 0, "all_missions"));
  next_mission(false);
}

void levels::clear_levels() {
  if (NUI_menu* nui = S::NUI.try_get()) {
    nui->time_scale = 1;
    nui->time_scaleGO = 1;
  }
  way_list = {};
  // Building starts 15 behind the origin, where the camera rig is put below, so there is road
  // under the view from the start.
  ground_build_x = -15;
  Load_List_step = 0;
  if (player* pl = S::PL.try_get()) {
    pl->Hero = nullptr;
    pl->controlable = true;
    pl->Hero_shield_active = 0;
    // The objects are destroyed before the list is emptied, as the list is the way to reach them
    // here. Hearts are just switched off.
    for (const player::_bikers& b : pl->bikers)
      if (eng::object* go = b.GO.try_get()) eng::destroy(go);
    pl->bikers = {};
    for (const eng::ref<eng::object>& h : pl->hero_lifes)
      if (eng::object* o = h.try_get()) o->set_active(false);
    pl->hero_lifes = {};
  }
  for (eng::transform* child : game_object().transform.children()) eng::destroy(&child->game_object());
  for (eng::object* o : eng::scene::find_all_with_tag("bike")) eng::destroy(o);
  clear_hierarchy();
  Load_List_fast = true;
  // The rig follows the hero again from the origin, with the first overlay.
  if (my_camera* cam = S::cam_root_s.try_get()) {
    cam->look_at = my_camera::_look_at::Hero;
    cam->game_object().transform.set_position(eng::vec3(0));
    cam->camera_speed = 0;
    cam->set_post(1);
    cam->current_post = 0;
    cam->camera_speed = 0;
  }
  Load_List = {};
}

void levels::clear_hierarchy() {
  for (eng::object* o : eng::scene::root_objects()) {
    // Inactive roots are spared, and ones already marked are not destroyed twice.
    if (!o->active_self() || o->destroy_marked()) continue;
    bool kept = false;
    for (const eng::ref<eng::object>& r : start_hierarchy_list)
      if (r == o) {
        kept = true;
        break;
      }
    if (!kept) eng::destroy(o);
  }
}

}  // namespace game
