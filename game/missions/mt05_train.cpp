/*
 * Runs the train raid: it composes a list of cars by level, builds them as a chain behind the
 * cabin, and lets the hero deal with them one at a time from the tail forward. control_train does
 * most of the work each frame: it picks the current car, sets the head's speed from the hero's
 * place, and hands over to the code for that kind of car. Bombs come in through bomb_flying and
 * bomb_to_point, which switch parts of cars off or lower cur_life; control_train notices the
 * result on a later pass and moves on. At zero life finale takes over until the wreck is blown up.
 */
#include "game/missions/mt05_train.h"

// Index: helpers / composition and start / building the train / the frame / the current car / the cabin /
// bombs / hooks

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/fx/particle_system.h"
#include "engine/input/input.h"
#include "engine/physics/raycast_hit.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "game/combat/bomb.h"
#include "game/core/S.h"
#include "game/core/_audio.h"
#include "game/core/_save_load.h"
#include "game/core/instance_content.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/missions/mt05_base.h"
#include "game/missions/mt05_cabin.h"
#include "game/missions/mt05_gaz.h"
#include "game/missions/mt05_hostage.h"
#include "game/missions/mt05_tower.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/ui/NUI_elements.h"
#include "game/ui/NUI_kiwi.h"
#include "game/ui/NUI_menu.h"
#include "game/ui/zone_lable.h"
#include "game/vehicles/bike.h"
#include "game/vehicles/biker.h"
#include "game/vehicles/burning.h"
#include "game/vehicles/my_camera.h"
#include "game/vehicles/photocam.h"

namespace game {
namespace {

using eng::mathf;
using eng::vec3;

// The link set by Build_new_train comes first; child 5 is the fallback for a car without a live
// link. Null in, null out.
eng::object* content_of(const eng::object* car) {
  if (!car) return nullptr;
  if (const mt05_base* b = car->get_component<mt05_base>())
    if (eng::object* c = b->content.try_get()) return c;
  return child_of(car, 5);
}

bool on(const eng::object* o) { return o && o->active_self(); }

// With no camera this gives 0, which is none of the angles 90, 180 and 270 that the code below
// compares with.
float cam_ang() {
  const my_camera* c = S::cam_root_s.try_get();
  return c ? c->camera_ang : 0.0f;
}

eng::object* hero() {
  player* pl = S::PL.try_get();
  return pl ? pl->Hero.try_get() : nullptr;
}

bike* hero_bike() {
  player* pl = S::PL.try_get();
  return pl ? pl->Hero_bike.try_get() : nullptr;
}

bool riding() {
  player* pl = S::PL.try_get();
  const biker* b = pl ? pl->Hero_biker.try_get() : nullptr;
  return b && b->biker_do == biker::_biker_do::ride_bike;
}

// The hero can fight: riding, no parachute, its object on.
bool hero_ready() {
  const eng::object* h = hero();
  const bike* v = hero_bike();
  return riding() && h && h->active_self() && !(v && v->parachute);
}

bool is_prison(std::string_view k) { return k == "part_prison"; }

bool passes(float before, float after, float mark) { return before <= mark && after > mark; }

NUI_menu* nui() { return S::NUI.try_get(); }

}  // namespace

// Names a car by its content, since the bases are alike; an empty view means no content was found
// and matches none of the kinds.
std::string_view mt05_train::kind_of_car(const eng::object* car_base) {
  const eng::object* c = content_of(car_base);
  if (!c) return {};
  return eng::template_name(c->name);
}

mission::steer mt05_train::hazard_steer(const bike& v, const vec3& dir) const {
  if (dir.x <= 0.01f) return steer::plain;
  const vec3 p = v.game_object().transform.position();
  for (const eng::ref<eng::object>& r : Train) {
    const eng::object* car = r.try_get();
    if (!car || !car->active_in_hierarchy() || !base_of(car)) continue;
    const vec3 c = car->transform.position();
    // The car's length and the next second's ride ahead; a hand's width beside its flank.
    if (c.x + mt05_base::half_x + 0.5f < p.x || c.x - mt05_base::half_x > p.x + 5) continue;
    const float dz = p.z - c.z;
    // dz is the rider's side of the car and dir.z the drift. With dz 1, a drift of -0.2 closes in
    // and asks for a turn, while 0.2 leads away and is kept.
    if (std::fabs(dz) > mt05_base::half_z + 1.2f) continue;
    // Straight on (the first moments of a start) is no way out either: a turn picks a side.
    return dir.z * dz <= 0 ? steer::turn : steer::keep;
  }
  return steer::plain;
}

// Writes z only when it returns true. The search runs from 1 behind the given point to 15 ahead,
// and best shrinks with each find, so the smallest x wins whatever order the hostages come in.
bool mt05_train::line_aim(const vec3& at, float& z) const {
  // The nearest leap ahead, from the jump to the end of the catch window.
  float best = 15;
  bool found = false;
  for (const mt05_hostage* h : eng::scene::find_objects_of_type<mt05_hostage>()) {
    if (h->jump < 1 || h->jump >= 2) continue;
    const vec3 p = h->game_object().transform.position();
    if (p.x < at.x - 1 || p.x - at.x >= best) continue;
    best = p.x - at.x;
    z = h->jump_to.z;
    found = true;
  }
  return found;
}

mt05_base* mt05_train::base_of(const eng::object* car) {
  return car ? car->get_component<mt05_base>() : nullptr;
}

// The train's lane by camera angle: -2.5 at 90 degrees, 2.5 at the others.
float mt05_train::lane() { return cam_ang() == 90 ? -2.5f : 2.5f; }

// The cabin is whatever stands first in Train, which is why compose puts its template in front and
// Build_new_train keeps the order. Null before the train is built and once the object is gone.
eng::object* mt05_train::cabin() const { return Train.empty() ? nullptr : Train.front().try_get(); }

bool mt05_train::cabin_current() const {
  const eng::object* c = cabin();
  return c && cur_train_prt.try_get() == c;
}

bool mt05_train::armoured() const { return on(child_of(content_of(cabin()), 11)); }

// ---- composition and start ----

void mt05_train::compose() {
  // Defaults for the easiest level, set before the early return so that a missing player or
  // registry still leaves valid values.
  max_life = 1;
  covsh = false;
  tower_max_bomb = 1;
  fire_count = 1;
  player* pl = S::PL.try_get();
  const instance_content* ic = S::IC.try_get();
  if (!pl || !ic) return;
  const auto& t = ic->train;
  const int L = pl->get_lvl_train();
  auto shuffle = [](std::vector<const eng::prefab*>& v) {
    // Swaps each place with a random one at or below it; the upper bound is exclusive, so i + 1
    // lets a car stay where it is.
    for (int i = static_cast<int>(v.size()) - 1; i > 0; --i)
      std::swap(v[static_cast<std::size_t>(i)], v[static_cast<std::size_t>(eng::random::range(0, i + 1))]);
  };
  std::vector<const eng::prefab*> cars;
  // Up to level 1 the order is fixed: cabin, tower, prison.
  if (L <= 1) {
    cars = {t.c_tower, t.c_prizon};
  } else if (L == 2) {
    covsh = true;
    tower_max_bomb = 2;
    cars = {t.c_prizon, t.c_gaz, t.c_tower};
    shuffle(cars);
  } else if (L == 3) {
    covsh = true;
    max_life = 2;
    tower_max_bomb = 2;
    fire_count = 2;
    cars = {t.c_container, t.c_prizon, t.c_prizon, t.c_tower, t.c_tower};
    shuffle(cars);
  } else {
    covsh = true;
    max_life = 3;
    tower_max_bomb = L >= 5 ? 3 : 2;
    fire_count = L >= 5 ? 3 : 2;
    if (L >= 5) GR_land = GR_land_walls;
    if (eng::random::range(0, 3) == 0) cars.push_back(t.c_container);
    // From level 4 the counts are random: one to three prisons and one or two towers, with a
    // container in one raid out of three.
    for (int n = eng::random::range_inclusive(1, 3); n > 0; --n) cars.push_back(t.c_prizon);
    for (int n = eng::random::range_inclusive(1, 2); n > 0; --n) cars.push_back(t.c_tower);
    shuffle(cars);
    // The gas cars go in after the shuffle so that they stay in one run. The place is drawn from 0
    // to size - 1, so at least one car follows the run: with three cars it lands before the first,
    // second or third.
    const int gas = eng::random::range_inclusive(1, 3);
    const int at = eng::random::range(0, static_cast<int>(cars.size()));
    cars.insert(cars.begin() + at, static_cast<std::size_t>(gas), t.c_gaz);
  }
  for (const eng::prefab* c : cars)
    if (c && c == t.c_prizon) pl->cur_stat.bad = tovik::cod(tovik::decod(pl->cur_stat.bad) + 1);
  // Inserted last, after shuffling and gas placement, so that nothing can get in front of the
  // cabin.
  cars.insert(cars.begin(), t.c_cabin);
  Build_Train = cars;
}

void mt05_train::start() {
  // Set before compose, which replaces it with the walled ground from level 5 on.
  GR_land = GR_land_NOwalls;
  if (zone_lable* zl = S::ZL.try_get()) zl->print_train_lable();
  const levels* lv = S::LVLS.try_get();
  if (const instance_content* ic = S::IC.try_get())
    Train_base =
        lv && lv->cur_zone_type == levels::zones_types::river ? ic->train.b_water : ic->train.b_ground;
  if (!Train_base) eng::log::error("train raid: no car templates in the registry; the raid hands over");
  if (generate_by_lvl) compose();
  // Without covsh the cabin has a single life and its clock runs at half speed, so a drop place
  // comes up half as often. This has to precede the copy into cur_life.
  if (!covsh) {
    max_life = 1;
    try_hit_speed *= 0.5f;
  }
  cur_life = max_life;
  switch (start_cam_angle) {
    case _start_angle::random:
      start_camera_angle = eng::random::range(0, 2) == 0 ? 90.0f : 270.0f;
      break;
    case _start_angle::deg90:
      start_camera_angle = 90;
      break;
    case _start_angle::deg270:
      start_camera_angle = 270;
      break;
  }
  // Called last, with the camera angle and the car list already settled.
  mission::start();
}

void mt05_train::on_destroy() {
  // The ramp came from the pool, so it is switched off rather than destroyed.
  if (eng::object* t = tramplin.try_get()) t->set_active(false);
}

// ---- building the train ----

void mt05_train::Build_new_train() {
  // Builds once: a second call with cars already standing does nothing.
  if (!Train.empty() || Build_Train.empty()) return;
  levels* lv = S::LVLS.try_get();
  if (!lv || !Train_base) return;
  if (bike* v = hero_bike()) v->speed_UP = 0;
  const float z = lane();
  const bool river = lv->cur_zone_type == levels::zones_types::river;
  const std::size_t n = Build_Train.size();
  eng::object* prev = nullptr;
  for (std::size_t i = 0; i < n; ++i) {
    const eng::prefab* tpl = Build_Train[i];
    if (!tpl) continue;
    eng::object* base = eng::instantiate(*Train_base);
    eng::object* content = eng::instantiate(*tpl);
    if (!base || !content) continue;
    content->transform.set_parent(&base->transform, false);
    content->transform.set_local_position(vec3(0));
    // In a run of gas cars only the front one keeps its valve. The check starts at index 2 because
    // the cabin holds 0, so a car at 1 has no gas car before it. control_gaz passes over the same
    // cars.
    if (tpl->name() == "part_gaz" && i >= 2 && Build_Train[i - 1] && Build_Train[i - 1]->name() == "part_gaz")
      if (eng::object* valve = child_of(child_of(content, 1), 5)) valve->set_active(false);
    mt05_base* mb = base->get_component<mt05_base>();
    if (mb) {
      mb->content = content;
      mb->part_length = part_length;
      mb->z_coord = z;
    }
    // mt05_tower copies this into its counter in start, so it has to be written here, right after
    // the car is created.
    if (mt05_tower* tw = content->get_component<mt05_tower>()) tw->max_bomb = tower_max_bomb;
    // Cars are laid from the front back, one part_length apart: of four cars the cabin stands 4
    // lengths past the base point and the last car 1.
    base->transform.set_position(
        vec3(lv->ground_build_x - 15 + part_length * static_cast<float>(n - i), river ? -0.4f : 0.0f, z));
    // The first car built becomes the head and has no Tparent; each later one is tied to the car
    // before it. Cutting one such link is how control_gaz splits the train.
    if (i == 0 || !prev) {
      if (mt05_cabin* cb = content->get_component<mt05_cabin>()) {
        CB = cb;
        if (eng::object* s = cb->covsh.try_get()) s->set_active(covsh);
        if (eng::object* s = cb->shields.try_get()) s->set_active(covsh);
      }
    } else if (mb) {
      mb->Tparent = prev;
    }
    prev = base;
    Train.push_back(base);
  }
}

void mt05_train::eyes_off(bool rnd) {
  eng::object* holder = child_of(content_of(cabin()), 1);
  if (!holder) return;
  // The count is taken first because every release shortens the child list. For the same reason
  // child 0 is taken each time: the next eye moves into its place.
  const int n = holder->child_count();
  for (int k = 0; k < n; ++k) {
    // Draws of 0 to 4 out of ten go on, so about half the passes release an eye. finale later
    // calls without rnd for those that are left.
    if (rnd && eng::random::range(0, 10) > 4) continue;
    eng::object* eye = child_of(holder, 0);
    if (!eye) break;
    eye->transform.set_local_scale(vec3(1.1f));
    // Detached with the world pose kept, so the eye stays where it was and is not destroyed along
    // with the cabin.
    eye->transform.set_parent(nullptr, true);
  }
}

void mt05_train::tramplin_null() {
  if (eng::object* t = tramplin.try_get()) {
    const eng::object* h = hero();
    // A ramp within 12 of the hero may still be in use, so it stays on; it is forgotten either
    // way, which lets the next gas car ask for its own.
    if (!h || std::fabs(t->transform.position().x - h->transform.position().x) > 12) t->set_active(false);
  }
  tramplin = nullptr;
}

// ---- the frame ----

void mt05_train::update() {
  control_train();
  life_pips();
  feed_train();
}

void mt05_train::feed_train() {
  levels* lv = S::LVLS.try_get();
  const eng::object* root = S::cam_root.try_get();
  // One piece at a time: nothing is queued while another waits or before the camera nears the end
  // of the built road.
  if (!lv || !root || !lv->Load_List.empty()) return;
  const float rx = root->transform.position().x;
  if (rx <= lv->ground_build_x - lv->ground_update_offset) return;
  // A train that cannot be built (nothing composed, or no car templates) leaves nothing to raid: the
  // mission hands over rather than feeding open road for ever.
  if (Train.empty() && (Build_Train.empty() || !Train_base)) {
    finish();
    return;
  }
  // An armoured cabin is fought with the camera at 180, so one turn piece is queued when the cabin
  // becomes current. covsh_turn then holds the feed back, so that no straight road follows, until
  // the angle has changed.
  if (!Train.empty() && cabin_current() && cur_life > 0 && covsh && cam_ang() != 180) {
    if (covsh_turn) return;
    covsh_turn = true;
    if (pool* po = S::POOL.try_get())
      for (float d : {6.0f, 12.0f, 18.0f})
        if (rx + 3 + d < lv->ground_build_x)
          po->add_short_boost(vec3(rx + 3 + d, 0, eng::random::range(-3.0f, 3.0f)), false);
    const eng::prefab* turn = cam_ang() == 90 ? GR_land_turn_L : GR_land_turn_R;
    if (turn) lv->Load_List.push_back(turn);
    return;
  }
  const eng::object* cab = cabin();
  const eng::object* h = hero();
  // The level's own ground, walled from level 5, is used once the hero is ahead of the cabin;
  // alongside the cars the road stays open.
  const bool behind = cab && h && cab->transform.position().x < h->transform.position().x;
  const eng::prefab* piece = behind && GR_land ? GR_land : GR_land_NOwalls;
  if (!piece) piece = next_ground();
  if (piece) lv->Load_List.push_back(piece);
}

void mt05_train::life_pips() {
  NUI_menu* n = nui();
  const eng::object* h = hero();
  const eng::object* cab = cabin();
  if (!n || cam_ang() != 180 || !h || !hero_bike() || !cab || n->pause) return;
  // The pips are left alone until the camera faces the cabin and the hero is less than 11 ahead of
  // it.
  if (h->transform.position().x >= cab->transform.position().x + 11) return;
  const auto& dead = n->elements.dead;
  if (dead.size() > 1)
    if (const NUI_elements* d = dead[1].try_get(); d && d->game_object().active_self()) return;
  const auto& pips = n->elements.ene_lifes;
  if (pips.empty()) return;
  NUI_elements* panel = pips[0].try_get();
  if (panel) {
    if (cur_life >= 1) panel->game_object().set_active(true);
    panel->status = cur_life >= 1;
  }
  for (std::size_t k = 1; k < pips.size() && k <= 3; ++k) {
    NUI_elements* e = pips[k].try_get();
    if (!e) continue;
    // Pip k stands for life k: with cur_life 2, pips 1 and 2 are on. Pip 3 goes off once, as its
    // status guards the branch, and presses the panel on that frame.
    if (static_cast<int>(k) <= cur_life) {
      e->game_object().set_active(true);
      e->status = true;
    } else if (e->status) {
      if (panel) panel->press_this();
      e->status = false;
    }
  }
}

// Called on every frame after the last life is gone. It keeps the cabin crawling and tops up
// god_culldown until the hero is more than 8 ahead, then blows the train up and hands over.
void mt05_train::finale() {
  bike* v = hero_bike();
  const eng::object* h = hero();
  eng::object* cab = cabin();
  if (v && v->god_culldown < 0.1f) v->god_culldown = 1;
  if (mt05_base* b = base_of(cab)) b->speed_need = 1;
  if (!cab || !h || h->transform.position().x <= cab->transform.position().x + 8) return;
  if (v) v->god_culldown = 1;
  // Has to come before the cars are destroyed, or the eyes still attached would go with them.
  eyes_off(false);
  if (const eng::object* root = S::cam_root.try_get())
    if (my_camera* c = root->get_component<my_camera>()) c->shake.phase = 1;
  const vec3 p = cab->transform.position();
  if (pool* po = S::POOL.try_get())
    for (const vec3& d : {vec3(3, 1.2f, 1.8f), vec3(3.5f, 2, 0), vec3(2.75f, 1, -2), vec3(1.5f, 1.75f, 1.25f),
                          vec3(1, 1.25f, -1.5f)})
      po->add_bang(p + d, true, false);
  for (const eng::ref<eng::object>& car : Train)
    if (eng::object* c = car.try_get()) eng::destroy(c);
  cur_train_prt = nullptr;
  if (player* pl = S::PL.try_get()) {
    pl->flight_checkpoint_timer = 0.5f;
    pl->check_checkpoint_type = player::_CPtype::flight;
  }
  if (levels* lv = S::LVLS.try_get()) lv->meteor_wait_timer = 25;
  if (NUI_menu* n = nui()) n->close_elements(n->elements.ene_lifes);
  finish();
}

// ---- the current car ----

void mt05_train::release_car() {
  if (eng::object* t = tramplin.try_get()) t->set_active(false);
  tramplin = nullptr;
  old_train_prts.push_back(cur_train_prt);
  cur_train_prt = nullptr;
}

// As release_car, but a ramp near the hero is left standing, since the rider may be on it.
void mt05_train::pass_car() {
  tramplin_null();
  old_train_prts.push_back(cur_train_prt);
  cur_train_prt = nullptr;
}

void mt05_train::control_train() {
  eng::object* h = hero();
  if (Train.empty() || !h) return;
  // Runs before the cars' own code because it zeroes the fire and smoke that cabin_guns turns on
  // again later in the same frame.
  control_cabin_effects();
  const float dt = eng::time::delta_time();
  const float hx = h->transform.position().x;
  eng::object* cab = cabin();
  mt05_base* head = base_of(cab);
  bike* v = hero_bike();
  if (cur_life > 0) {
    if (eng::object* cur = cur_train_prt.try_get()) {
      float b = 0;
      const std::string_view k = kind_of_car(cur);
      if (k == "part_tower") b = 1;
      if (cur == cab) b = cabin_lead();
      // b is how far ahead of the car the hero should ride. Level with that point the head wants
      // 5.5; 3 past it gives 8.5, and from 5.5 behind it the train stops to wait.
      if (head) head->speed_need = mathf::clamp(hx - (cur->transform.position().x + b), -5.5f, 5.5f) + 5.5f;
      if (head && (!riding() || (v && v->parachute) || !h->active_self())) head->speed_need = 0;
      // A hero who falls back loses the car without its going on the old list, so it can be chosen
      // again. The cabin is kept.
      if ((!riding() || hx < cur->transform.position().x - 0.75f * part_length) && cur != cab)
        cur_train_prt = nullptr;
    } else {
      cur_train_prt = nullptr;
      if (photocam* pc = S::PC.try_get()) pc->prepare_shot("train_side");
      if (riding())
        for (auto it = Train.rbegin(); it != Train.rend(); ++it) {
          eng::object* car = it->try_get();
          if (!car || tovik::GO_in_list(old_train_prts, *it)) continue;
          if (hx > car->transform.position().x - 0.5f * part_length) cur_train_prt = car;
          break;
        }
      if (head) {
        // With no current car the train keeps to a slow 2.5, so the hero can catch up.
        head->speed_need = 2.5f;
        head->speed = std::max(head->speed, 2.5f);
      }
    }
  } else {
    finale();
    if (Train.empty() || !cabin()) return;
  }
  if (!riding()) tramplin_null();

  if (eng::object* cur = cur_train_prt.try_get(); cur && cur_life > 0) {
    const std::string_view k = kind_of_car(cur);
    eng::object* content = content_of(cur);
    if (k == "part_cabin") {
      control_cabin();
    } else if (is_prison(k)) {
      // The hostage is one of the content's children, so a count of three or fewer means she was
      // caught or fell. During the leap she still counts, and the car stays current.
      if (content && content->child_count() <= 3) release_car();
    } else if (k == "part_tower") {
      if (!on(child_of(content, 1))) release_car();
    } else if (k == "part_gaz") {
      control_gaz(*cur, dt);
    }
    // Read again, because the branches above may have dropped the car. Any other car resets the
    // timer, so the next container starts from 0.
    if (eng::object* c2 = cur_train_prt.try_get(); c2 && kind_of_car(c2) == "part_container")
      control_container(*c2, dt);
    else
      contain_timer = 0;
  }

  // A train that ran away from the hero stops in its lane and waits.
  if (cab && head && cur_life > 0 &&
      cab->transform.position().x > hx + part_length * static_cast<float>(Train.size()) + 15) {
    head->speed_need = 0;
    head->speed = 0;
    const float z = lane();
    for (const eng::ref<eng::object>& car : Train)
      if (mt05_base* b = base_of(car.try_get())) b->z_coord = z;
    vec3 p = cab->transform.position();
    p.z = z;
    cab->transform.set_position(p);
  }
}

void mt05_train::control_gaz(eng::object& car, float dt) {
  eng::object* h = hero();
  bike* v = hero_bike();
  eng::object* content = content_of(&car);
  mt05_gaz* gz = content ? content->get_component<mt05_gaz>() : nullptr;
  eng::object* tank = child_of(content, 1);
  if (!h || !v || !gz) {
    release_car();
    return;
  }
  const vec3 hp = h->transform.position();
  const vec3 cp = car.transform.position();
  // Riding low, under 1.8, past z 3 on the train's own side is a crash; a rider up at tank height
  // is spared.
  if (hp.y < 1.8f && !v->crashed()) {
    if ((cp.z < 0 && hp.z < -3) || (cp.z >= 0 && hp.z > 3)) {
      v->crash(v->bike_velocity);
      if (pool* po = S::POOL.try_get()) po->add_hit_obstacle(v->game_object().transform.position());
    }
  }
  if (!on(tank)) {
    release_car();
    return;
  }
  mt05_base* mb = base_of(&car);
  // The rider counts as on the tank when either wheel ray meets the tank or something under it.
  auto ray_on_tank = [&] {
    for (const eng::raycast_hit* r : {&v->hit_B, &v->hit_F}) {
      const eng::object* o = r->object.try_get();
      if (o && tank && (o == tank || o->transform.is_child_of(&tank->transform))) return true;
    }
    return false;
  };
  if (eng::object* ramp = tramplin.try_get()) {
    player* pl = S::PL.try_get();
    const float rx = ramp->transform.position().x;
    if (pl && !pl->help.train_gaz_help && v->game_object().transform.position().x > rx - 15) {
      pl->help.train_gaz_help = true;
      if (_save_load* sl = S::SL.try_get()) sl->save_help();
      if (NUI_menu* n = nui()) {
        n->call_plane_girl_str("kiwi_mt05_gas_help", NUI_menu::_plane_girl_mode::online_message,
                               NUI_kiwi::_Atype::passion);
        n->slomo_timer = 2;
      }
      if (pool* po = S::POOL.try_get()) po->get_help_arrow(cp, vec3(0.35f, 2, 0), &car);
    }
    // 0.01 is the start signal: the unscrewing below needs a value above 0, and the give-up test
    // needs exactly 0.
    if (cp.x > rx + 1 && !on(child_of(tank, 0)) && ray_on_tank() && gz->switch_off == 0)
      gz->switch_off = 0.01f;
    // The car has settled in its lane and is 10 past the ramp with the valve untouched, so the
    // jump was missed and the car is passed.
    if (mb && std::fabs(mb->z_coord - cp.z) < 0.5f && cp.x > rx + 10 && gz->switch_off == 0) {
      pass_car();
      return;
    }
  } else if (riding()) {
    if (gz->to_bang == 0) {
      int i = 0;
      for (std::size_t j = 0; j < Train.size(); ++j)
        if (Train[j].try_get() == &car) i = static_cast<int>(j);
      const bool after_gas =
          i >= 1 && kind_of_car(Train[static_cast<std::size_t>(i - 1)].try_get()) == "part_gaz";
      if (i >= 1 && !after_gas) {
        const levels* lv = S::LVLS.try_get();
        const float zc = mb ? mb->z_coord : cp.z;
        const float y = lv && lv->cur_zone_type == levels::zones_types::river ? -0.3f : 0.0f;
        // The ramp stands across the road and points at the train: a car at z 2.5 gives a ramp at
        // -1.75 turned by -45, 14 ahead of the hero.
        if (pool* po = S::POOL.try_get())
          tramplin =
              po->add_tramplin_x150(vec3(hp.x + 14, y, zc * -0.7f), mathf::clamp(zc, -1.0f, 1.0f) * -45);
      } else {
        // Of a run of gas cars only the front one, the one with a valve, can be unscrewed.
        pass_car();
        return;
      }
    } else {
      // The fuse is already burning, so no ramp is offered and the car is left to explode.
      release_car();
      return;
    }
  }
  if (gz->switch_off > 0 && cur_train_prt.try_get() == &car) {
    if (ray_on_tank()) {
      // From 0.01 the valve is out after about 0.28 seconds on the tank; a burning fuse stops the
      // progress.
      if (gz->to_bang == 0 && gz->switch_off < 1) gz->switch_off = mathf::clamp01(gz->switch_off + 3.5f * dt);
      unscrew += 3 * dt;
      if (unscrew > 1) {
        unscrew = 0;
        if (_audio* au = S::AU.try_get()) au->play(au->TRAIN.unscrew);
      }
    } else {
      // Leaves the sound clock half full, so the next contact is heard after a sixth of a second
      // instead of a third.
      unscrew = 0.5f;
    }
    if (gz->switch_off >= 1 && mb) {
      // The test on Tparent limits the slowdown to the frame of the uncoupling, since the link is
      // cleared right after it. Cars behind keep their own links to this one.
      if (mb->Tparent) v->speed_UP = -0.75f;
      mb->Tparent = nullptr;
      mb->speed_need = 0;
      if (cp.x < hp.x - 2) pass_car();
    }
  }
}

void mt05_train::control_container(eng::object& car, float dt) {
  const eng::object* h = hero();
  eng::object* cargo = child_of(content_of(&car), 1);
  if (!on(cargo)) {
    pass_car();
    contain_timer = 0;
    return;
  }
  // A timer of 0 marks the first frame, which offers a single drop place on the side the hero
  // rides, at z 3.15 or -3.15. The hero then has 2 seconds before the container is passed.
  if (contain_timer == 0 && h) {
    const vec3 hp = h->transform.position();
    const float a = mathf::clamp((hp.z - car.transform.position().z) * 100, -1.0f, 1.0f) * 90;
    if (pool* po = S::POOL.try_get()) po->add_bomb_drop_place(vec3(hp.x + 8, 0, a * 0.035f), a);
  }
  contain_timer = mathf::clamp01(contain_timer + 0.5f * dt);
  if (contain_timer >= 1) {
    pass_car();
    contain_timer = 0;
  }
}

// ---- the cabin ----

float mt05_train::cabin_lead() const {
  const float t = try_hit_timer;
  float b = t >= 1 ? 6.0f : 4.0f;
  if (armoured()) {
    if (cam_ang() != 180) return 15;
    if (t > 0.4f && t < 0.6f) b = 8;
    if (t > 0.6f && t < 0.8f) b = -2;
    if (t > 0.8f && t < 1) b = 6;
  }
  return b;
}

void mt05_train::control_cabin_effects() {
  mt05_cabin* cb = CB.try_get();
  if (!cb) return;
  for (auto* list : {&cb->fire, &cb->smoke})
    for (const auto& r : *list)
      if (eng::particle_system* ps = r.try_get()) ps->emission_rate = 0;
  eng::mesh_renderer* dirt = cb->covsh_dirt_mesh.try_get();
  if (!dirt) return;
  eng::material& m = dirt->material();
  eng::vec2 off = m.get_texture_offset("_MainTex");
  off.y = 0.3f;
  if (cabin_current() && cam_ang() == 180)
    if (const eng::object* s = cb->covsh.try_get())
      off.y = mathf::clamp(s->transform.position().y + 0.3f, 0.0f, 0.3f);
  m.set_texture_offset("_MainTex", off);
}

void mt05_train::control_cabin() {
  eng::object* cab = cabin();
  eng::object* C = content_of(cab);
  mt05_base* cb_base = base_of(cab);
  eng::object* h = hero();
  if (!cab || !C || !h) return;
  const float dt = eng::time::delta_time();
  player* pl = S::PL.try_get();
  pool* po = S::POOL.try_get();
  const vec3 cp = cab->transform.position();

  // The developer key destroys the cabin.
  if (pl && pl->temp_hotkeys && eng::input::get_key_down(eng::key_code::backspace)) {
    if (eng::object* body = child_of(C, 1))
      if (eng::renderer* r = body->get_component<eng::renderer>()) r->set_enabled(false);
    eyes_off(true);
    if (po) {
      po->add_bang(cp + vec3(2, 1.5f, -1.5f), true, false);
      po->add_skeleton_bones(cp + vec3(2, 1.5f, 0), 10);
    }
    tovik::add_cur_score("bang_train_cabin");
    cur_life = 0;
    if (cb_base) {
      // A cabin at z 0 has no side, so 0.1 picks one; the clamp then works as the sign times 0.75.
      const float z = cb_base->z_coord == 0 ? 0.1f : cb_base->z_coord;
      cb_base->z_coord = mathf::lerp(z, z + mathf::clamp(1000 * z, -0.75f, 0.75f), dt);
    }
    return;
  }

  mt05_cabin* cb = CB.try_get();
  float& t = try_hit_timer;
  // The hero is down. A gun attack starts over but the clock stays at 1; an earlier stage returns
  // to 0. covsh glides back to rest meanwhile.
  if (!hero_ready()) {
    if (t >= 1) {
      train_attak_timer = 0;
      train_shot_timer = 0;
    } else {
      t = 0;
    }
    if (eng::object* s = cb ? cb->covsh.try_get() : nullptr)
      s->transform.set_local_position(
          mathf::lerp(s->transform.local_position(), vec3(-0.115f, 0, 0), 2 * dt));
  }

  // The eyes: a rolling shake after a hit, else they follow the hero.
  eyeshock = mathf::clamp01(eyeshock - dt);
  const float s = eng::time::now();
  const vec3 hp = h->transform.position();
  const vec3 Cp = C->transform.position();
  if (eyeshock > 0)
    eyevec = mathf::lerp(
        eyevec, vec3(0, 35 * std::sin(1700 * s * mathf::deg2rad), 35 * std::cos(1700 * s * mathf::deg2rad)),
        10 * dt * mathf::clamp01(2 * eyeshock));
  else
    eyevec = mathf::lerp(
        eyevec,
        vec3(0, 5 * mathf::clamp(Cp.x - hp.x + 6, -3.0f, 3.0f), 5 * mathf::clamp(Cp.z - hp.z, -3.0f, 3.0f)),
        5 * dt);
  if (cb)
    for (const auto* e : {&cb->eye_l, &cb->eye_r})
      if (eng::object* o = e->try_get()) o->transform.set_local_euler_angles(eyevec);

  const bool arm = armoured();
  // During the ram the cabin overtakes the hero, so the first test would fail and freeze the
  // clock; the second keeps it running from 0.5 to 1.
  const bool gate = (hp.x > cp.x + 2 && hero_ready()) || (arm && t > 0.5f && t < 1);
  if (!gate) return;
  if (t == 0)
    if (photocam* pc = S::PC.try_get()) pc->prepare_shot("train_cabin");
  const float before = t;
  t = mathf::clamp01(t + try_hit_speed * dt);
  _audio* au = S::AU.try_get();
  // One drop place for each run of the clock. After a hit the clock resumes at 0.8, so the next
  // bomb is offered only after the guns have fired.
  if (passes(before, t, 0.3f)) {
    if (po) {
      vec3 at = tovik::way_V3_by_X(0);
      if (const eng::object* root = S::cam_root.try_get())
        at = tovik::way_V3_by_X(root->transform.position().x + 10);
      po->add_bomb_drop_place(at, 180);
    }
    if (arm && au) au->play(au->TRAIN.start_drill);
  }
  if (passes(before, t, 0.9f) && arm && au) au->play(au->TRAIN.stop_drill);
  if (t < 1) {
    if (arm && t > 0.35f && t < 0.95f && pl && pl->enable_sound && au) au->drift_loop_volume = 1.75f;
    const bool ram = arm && t > 0.5f && t < 1;
    speed_down_timer = mathf::clamp01(speed_down_timer + speed_down_speed * dt);
    if (speed_down_timer >= 1) {
      speed_down_timer = 0;
      if (!ram && po)
        if (const eng::object* root = S::cam_root.try_get())
          po->add_short_boost(tovik::way_offroad_V3_by_X(root->transform.position().x + 10), true);
    }
    // The cabin moves over to the hero's line once it is more than 1.25 off. During the ram it
    // holds its line, so the hero can steer clear.
    if (!ram && cb_base && std::fabs(cb_base->z_coord - hp.z) > 1.25f)
      cb_base->z_coord = mathf::clamp(hp.z, -2.5f, 2.5f);
    if (arm && cb)
      if (eng::object* sc = cb->covsh.try_get()) {
        // Lowers covsh between 0.3 and 0.5, from y 0 to -0.6. The branch below raises it from -0.6
        // back to 0 between 0.8 and 1; in between it stays down.
        if (t > 0.3f && t < 0.5f) {
          const float u = t - 0.3f;
          sc->transform.set_local_position(vec3(u - 0.115f, -3 * u, 0));
        } else if (t > 0.8f && t < 1) {
          const float w = 1 - t;
          sc->transform.set_local_position(vec3(w - 0.115f, -3 * w, 0));
        }
      }
    return;
  }
  // Without armour there are no guns, so the clock simply starts again. With armour it rests at 1
  // until cabin_guns sets it back to 0.
  if (!arm) {
    t = 0;
    return;
  }
  cabin_guns(*cab, dt);
}

void mt05_train::cabin_guns(eng::object& cab, float dt) {
  const eng::object* h = hero();
  const my_camera* cam = S::cam_root_s.try_get();
  mt05_base* cb_base = base_of(&cab);
  mt05_cabin* cb = CB.try_get();
  if (!h || !cam) return;
  const vec3 hp = h->transform.position();
  const vec3 cp = cab.transform.position();
  // Waits for the camera to have settled at 180, within about 2.6 degrees. Together with the test
  // below, the guns work while the hero is 5.5 to 7 ahead, around the lead of 6 that cabin_lead
  // asks for.
  if (!(hp.x < cp.x + 7 && std::cos((cam->camera_ang - cam->camera_ang2) * mathf::deg2rad) > 0.999f &&
        cam->camera_ang == 180))
    return;
  if (cb_base) cb_base->z_coord = 0;
  if (hp.x <= cp.x + 5.5f) return;
  float& a = train_attak_timer;
  NUI_menu* n = nui();
  const bool paused = n && n->pause;
  _audio* au = S::AU.try_get();
  if (a == 0) {
    if (photocam* pc = S::PC.try_get()) pc->prepare_shot("train_cabin");
    fire_offset = vec3(0, 0, hp.z);
    fire_type = eng::random::range(0, 3);
  }
  const float before = a;
  a = mathf::clamp01(a + train_attak_speed * dt);
  // A burst takes 0.23 of every 0.29, so bursts end at 0.23, 0.52 and 0.81. fire_count 1 or 2 cuts
  // to the smoke after the first or second; 3 runs through.
  if (a < 0.85f && ((fire_count == 1 && a > 0.23f) || (fire_count == 2 && a > 0.52f))) a = 0.85f;
  if (passes(before, a, 0.85f) || (before < 0.85f && a >= 0.85f))
    if (au) au->play(au->TRAIN.stop_fire);
  auto set_rate = [](const eng::ref<eng::particle_system>& r, float rate) {
    if (eng::particle_system* ps = r.try_get()) ps->emission_rate = rate;
  };
  if (a < 0.85f) {
    train_shot_timer = mathf::clamp01(train_shot_timer + train_shot_speed * dt);
    const float r = std::fmod(a, 0.29f);
    const bool firing = r < 0.23f;
    const float s = eng::time::now();
    // The type is drawn again on each frame of the pause and the last draw holds. Past 0.8 it is
    // left alone, so the smoke comes from the barrels that fired last.
    if (!firing && a < 0.8f) {
      fire_type = eng::random::range(0, 3);
      fire_offset = vec3(0, 0, hp.z);
      if (fire_type == 2) fire_offset = vec3(0, 0, hp.z + eng::random::range(-1.0f, 1.0f));
    }
    // The line of holes runs out from the cabin during a burst, from 3 to about 7, and with the
    // triple guns to 8.75, so it reaches a hero riding 5.5 to 7 ahead.
    float dx = mathf::clamp(17.5f * r + 3, 0.0f, 10.0f);
    if (fire_type == 0)
      fire_offset =
          mathf::lerp(fire_offset, vec3(0, 0, hp.z + mathf::clamp(1000 * hp.z, -2.0f, 2.0f)), 0.35f * dt);
    else if (fire_type == 1) {
      fire_offset = mathf::lerp(fire_offset, vec3(0, 0, hp.z), 0.25f * dt);
      dx = mathf::clamp(25 * r + 3, 0.0f, 10.0f);
    } else
      fire_offset = mathf::lerp(fire_offset, vec3(0, 0, hp.z + std::sin(3 * s)), 0.5f * dt);
    const vec3 p = cp + fire_offset + vec3(dx, 0, 0);
    if (firing && cb) {
      if (fire_type == 0) {
        set_rate(cb->fire[0], 15);
        set_rate(cb->fire[2], 15);
      } else if (fire_type == 1) {
        for (const auto& f : cb->fire) set_rate(f, 15);
      } else {
        set_rate(cb->fire[1], 15);
      }
    }
    if (train_shot_timer >= 1) {
      train_shot_timer = 0;
      // The shot timer has already been reset, so pauses and a paused menu lose shots rather than
      // saving them up.
      if (firing && !paused) {
        if (au) au->play_rnd(au->FX.shot_missing);
        if (pool* po = S::POOL.try_get()) {
          if (fire_type == 0) {
            po->add_train_bullet_holes(p + vec3(0, 0, -2));
            po->add_train_bullet_holes(p + vec3(0, 0, 2));
          } else if (fire_type == 1) {
            po->add_train_bullet_holes(p + vec3(0, 0, -3));
            po->add_train_bullet_holes(p);
            po->add_train_bullet_holes(p + vec3(0, 0, 3));
          } else {
            po->add_train_bullet_holes(p);
          }
        }
      }
    }
  } else if (cb) {
    fire_offset = vec3(0.0f);
    if (fire_type == 0) {
      set_rate(cb->smoke[0], 10);
      set_rate(cb->smoke[2], 10);
    } else if (fire_type == 1) {
      for (const auto& f : cb->smoke) set_rate(f, 10);
    } else {
      set_rate(cb->smoke[1], 10);
    }
  }
  // The end of the smoke returns both clocks to 0, and the cycle begins again with a new drop
  // place.
  if (a >= 1) {
    try_hit_timer = 0;
    a = 0;
  }
}

// ---- bombs ----

void mt05_train::cabin_hit(bomb& b, bool with_obstacles) {
  eng::object* cab = cabin();
  if (!cab || cur_life <= 0) return;
  cur_life -= 1;
  // A megabomb takes two lives but stops at zero: 3 becomes 1, while 2 and 1 both become 0.
  if (b.megabomb && cur_life >= 1) cur_life -= 1;
  if (mt05_base* mb = base_of(cab)) mb->speed *= 0.5f;
  const vec3 p = cab->transform.position();
  pool* po = S::POOL.try_get();
  if (po) po->add_bang(p + vec3(2, 1.5f, 1.5f), true, b.megabomb);
  // Every hit leaves the engine burning in one more place (the boiler, the cab's roof, the chimney's
  // foot); the fires ride with it until the train is blown up.
  if (eng::object* C = content_of(cab)) {
    static constexpr std::array<vec3, 3> spots{vec3(0.4f, 1.9f, 0.3f), vec3(-1.0f, 2.4f, -0.3f),
                                               vec3(0.8f, 1.95f, -0.35f)};
    // The first loss gives index 0: with 3 lives, 2 left is 0 and 1 left is 1. The remainder keeps
    // longer lives within the three spots.
    const auto hits = static_cast<std::size_t>(std::max(max_life - cur_life - 1, 0));
    burning::set_on_fire(*C, spots[hits % spots.size()], 1.3f);
  }
  b.check_megabomb();
  if (with_obstacles) b.check_obstacles();
  eyeshock = 1;
  if (cur_life >= 1) {
    // Puts the clock at the end of the ram, so a cabin that survives drops back and goes on to its
    // guns.
    try_hit_timer = 0.8f;
    tovik::add_cur_score("hit_train_cabin");
    return;
  }
  // The last life is gone: the body is hidden and some eyes fly off, but the cabin object stays,
  // since finale still needs its position.
  if (NUI_menu* n = nui()) n->slomo_timer = 1;
  if (eng::object* body = child_of(content_of(cab), 1))
    if (eng::renderer* r = body->get_component<eng::renderer>()) r->set_enabled(false);
  eyes_off(true);
  if (po) {
    po->add_bang(p + vec3(2, 1.5f, -1.5f), true, b.megabomb);
    po->add_skeleton_bones(p + vec3(2, 1.5f, 0), 10);
  }
  tovik::add_cur_score("bang_train_cabin");
}

void mt05_train::car_hit(bomb& b, eng::object& car) {
  eng::object* content = content_of(&car);
  const std::string_view k = kind_of_car(&car);
  b.bang();
  eng::object* live = child_of(content, 1);
  // The bomb has gone off in any case, but a car whose child 1 is already off gives no second
  // score.
  if (!on(live)) return;
  pool* po = S::POOL.try_get();
  const vec3 cp = content->transform.position();
  auto decor = [&](vec3 at) {
    if (po) po->add_bang(at, true, b.megabomb);
  };
  if (k == "part_cabin") {
    cabin_hit(b, false);
  } else if (k == "part_gaz") {
    // Lights the fuse only; mt05_gaz carries it to the explosion.
    if (mt05_gaz* g = content->get_component<mt05_gaz>()) g->to_bang = 0.5f;
  } else if (is_prison(k)) {
    // Fewer than four children means the hostage has already gone, so the empty cage is spared.
    if (content->child_count() < 4) return;
    if (NUI_menu* n = nui())
      n->call_plane_girl({"kiwi_mt05_kill_girl"}, NUI_menu::_plane_girl_mode::online_short,
                         NUI_kiwi::_Atype::shock);
    live->set_active(false);
    if (eng::object* g = child_of(content, 2))
      if (mt05_hostage* hs = g->get_component<mt05_hostage>()) {
        // Past 2 she goes straight into her fall, which is measured from jump_from. Her own
        // message at 2 is skipped, as it was given above.
        hs->jump = 2.01f;
        hs->jump_from = g->transform.position();
      }
    decor(cp + vec3(0, 1.5f, 0));
    b.check_megabomb();
  } else if (k == "part_container") {
    tovik::add_cur_score("bang_train_container");
    live->set_active(false);
    b.check_megabomb();
    for (const vec3& d : {vec3(-1, 1.5f, -1), vec3(1, 1.5f, -1), vec3(-1, 1.5f, 1), vec3(1, 1.5f, 1)})
      decor(cp + d);
  } else if (k == "part_tower") {
    // control_train sees this part switched off and releases the car.
    live->set_active(false);
    if (player* pl = S::PL.try_get()) pl->cur_stat.skulls = tovik::cod(tovik::decod(pl->cur_stat.skulls) + 1);
    b.check_megabomb();
    const vec3 at = car.transform.position() + vec3(0, 2.5f, 0);
    decor(at);
    if (po) po->add_skeleton_bones(at, 10);
    tovik::add_cur_score("bang_train_tower");
  }
}

void mt05_train::bomb_flying(bomb& b) {
  if (!b.droped || b.banged > 0) return;
  eng::object* cab = cabin();
  if (!cab) return;
  const vec3 bp = b.transform().position();
  const vec3 cp = cab->transform.position();
  const bool arm = armoured();
  // A directed bomb bounces off the armoured cabin. With the hero more than 1 ahead it becomes a
  // to_point bomb thrown in front of the cabin, and the cabin loses half its speed; otherwise it
  // is turned away to the side it came from.
  if (arm && b.BOMBtype == bomb::_Btype::directed && std::fabs(cp.x + 0.89f - bp.x) < 0.7f * part_length &&
      std::fabs(cp.z - bp.z) < 0.5f * part_length) {
    if (_audio* au = S::AU.try_get()) au->play_rnd(au->FX.ricochet);
    pool* po = S::POOL.try_get();
    const eng::object* h = hero();
    if (h && h->transform.position().x > cp.x + 1) {
      b.BOMBtype = bomb::_Btype::to_point;
      b.life = 1;
      b.droped_from = bp;
      b.direct = cp + vec3(5, 2, 0);
      if (po) po->add_hit_obstacle(bp);
      if (mt05_base* mb = base_of(cab)) mb->speed *= 0.5f;
    } else {
      b.life = 0.3f;
      b.direct.z = -b.direct.z;
      b.transform().set_position(vec3(bp.x, bp.y, cp.z + mathf::clamp((bp.z - cp.z) * 1000, -1.8f, 1.8f)));
      if (po) po->add_hit_obstacle(b.transform().position());
    }
    return;
  }
  // With armour on, the cabin at index 0 is left out, so it can be hurt only through
  // bomb_to_point.
  const int last = arm ? 1 : 0;
  for (int i = static_cast<int>(Train.size()) - 1; i >= last; --i) {
    eng::object* car = Train[static_cast<std::size_t>(i)].try_get();
    if (!car || b.excluded(car)) continue;
    const vec3 p = car->transform.position();
    if (std::fabs(p.x - bp.x) < 0.5f * part_length && std::fabs(p.z - bp.z) < 0.5f * part_length)
      car_hit(b, *car);
  }
}

void mt05_train::bomb_to_point(bomb& b) {
  eng::object* cab = cabin();
  if (!cab) return;
  const vec3 cp = cab->transform.position();
  vec3 bp = b.transform().position();
  // Keeps the bomb at least 2 ahead of the cabin's centre, so a cabin that drives into it pushes
  // it along until its life runs out.
  if (bp.x < cp.x + 2) {
    bp.x = cp.x + 2;
    b.transform().set_position(bp);
  }
  if (b.life <= 0 && std::fabs(cp.x - bp.x) < 0.75f * part_length &&
      std::fabs(cp.z - bp.z) < 0.6f * part_length)
    cabin_hit(b, true);
}

// ---- hooks ----

bool mt05_train::aim_point(const vec3& /*from*/, vec3& at) const {
  const eng::object* cur = cur_train_prt.try_get();
  if (!cur || cur_life <= 0) return false;
  at = cur->transform.position();
  return true;
}

void mt05_train::way_bounds(float& hi, float& lo) const {
  const eng::object* car = cabin();
  const eng::object* h = hero();
  if (!car || !h || car->transform.position().x <= h->transform.position().x) return;
  // While the cabin is ahead, the way is kept off the train's side: at 90 degrees the train runs
  // at z -2.5, so the lower bound becomes 1; otherwise the upper one becomes -1.
  if (cam_ang() == 90)
    lo = 1;
  else
    hi = -1;
}

void mt05_train::road_width(levels& lv) const {
  lv.last_wb_set = 2;
  lv.set_water_border = 4.5f;
}

void mt05_train::turns_before(float camera_ang, const turn_picks& t,
                              std::vector<const eng::prefab*>& out) const {
  // No turn is offered at 90 or 270, the angles the raid starts with; feed_train queues the one to
  // the cabin itself.
  if (camera_ang != 90 && camera_ang != 270) out.push_back(t.random());
}

bool mt05_train::camera_pull(float hero_x) const {
  const eng::object* car = cur_train_prt.try_get();
  return car && cabin_current() && hero_x > car->transform.position().x + 2;
}

eng::object* mt05_train::photo_subject(std::string_view mode) const {
  return mode == "train_cabin" ? cabin() : nullptr;
}

bool mt05_train::corner_pads() const { return cabin_current(); }

void mt05_train::on_corner_taken() {
  // Sends every car still alive to x -30 on the centre line.
  for (const auto& car : Train)
    if (eng::object* c = car.try_get()) c->transform.set_position(vec3(-30, 0, 0));
}

}  // namespace game
