#pragma once
// The pieces a test world of the hero is built from: the player, the pool, the template registry, spare
// hearts and the hero seated on a vehicle. Each test's fixture builds only what its cases read, inside
// one t.build, in the order its scene needs (a ground laid before the player keeps the physics order the
// game has); the pool's contents stay the fixture's own, since which effects exist is what many cases test.
#include <vector>

#include "content/templates/vehicles/rider_templates.h"
#include "content/templates/vehicles/vehicle_templates.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/object.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "engine/test/test_runner.h"
#include "game/core/S.h"
#include "game/core/instance_content.h"
#include "game/core/player.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/vehicles/bike.h"
#include "game/vehicles/biker.h"

namespace game::hero_test {

// A static box named and tagged as the road pieces name theirs.
inline eng::object* box(const char* name, eng::vec3 center, eng::vec3 size, eng::vec3 euler = eng::vec3(0.0f),
                        const char* tag = "Untagged") {
  eng::object* o = eng::scene::create_object(name);
  o->tag = tag;
  o->transform.set_position(center);
  o->transform.set_euler_angles(euler);
  o->add_component<eng::box_collider>()->set_size(size);
  return o;
}

// n switched-off objects in a pool list, as the pool keeps its effects until one is asked for.
template <class List>
void park(List& list, const char* name, int n) {
  for (int i = 0; i < n; ++i) {
    eng::object* o = eng::scene::create_object(name);
    o->set_active(false);
    list.push_back(o);
  }
}

struct hero_world {
  eng::test_runner t;
  player* pl = nullptr;
  pool* po = nullptr;
  eng::object* rider = nullptr;
  eng::object* vehicle = nullptr;
  std::vector<eng::object*> hearts;

  hero_world() = default;
  hero_world(const hero_world&) = delete;
  hero_world& operator=(const hero_world&) = delete;
  ~hero_world() {
    S::PL = nullptr;
    S::POOL = nullptr;
    S::IC = nullptr;
    S::LVLS = nullptr;
    S::cam_root = nullptr;
  }

  bike& b() { return *vehicle->get_component<bike>(); }
  biker& r() { return *rider->get_component<biker>(); }

  // These run inside the fixture's t.build.
  void add_player() {
    pl = eng::scene::create_object("player")->add_component<player>();
    S::PL = pl;
  }
  void add_pool() {
    po = eng::scene::create_object("pool")->add_component<pool>();
    S::POOL = po;
  }
  void add_templates() {
    auto* ic = eng::scene::create_object("instance_content")->add_component<instance_content>();
    content::fill_vehicle_templates(*ic);
    S::IC = ic;
  }
  void add_hearts(int n) {
    for (int i = 0; i < n; ++i) hearts.push_back(eng::scene::create_object("heart"));
  }

  // After the build: the default rider seated on `v` and made the player's hero, then one frame.
  void seat(eng::object* v, eng::vec3 at) {
    vehicle = v;
    rider = eng::instantiate(content::default_rider(), at);
    r().bike = vehicle;
    r().biker_do = biker::_biker_do::ride_bike;
    r().biker2bike();
    pl->Hero = rider;
    pl->Hero_biker = &r();
    pl->Hero_bike = &b();
    pl->HeroBikeT = vehicle;
  }
  void seat(const eng::prefab& tpl, eng::vec3 at) { seat(eng::instantiate(tpl, at), at); }

  void give_hearts(int n) {
    pl->hero_lifes.clear();
    for (int i = 0; i < n; ++i) pl->hero_lifes.push_back(hearts[static_cast<std::size_t>(i)]);
  }

  // Full speed, straight along the given heading.
  void cruise(float angle = 0) {
    b().movement_enable = true;
    b().movement_angle = angle;
    b().cur_movement_angle = angle;
    b().cur_movement_speed = b().max_speed;
  }
};

}  // namespace game::hero_test
