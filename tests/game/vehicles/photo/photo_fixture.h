#pragma once
// A small photo world: the registry, an idle player whose hero vehicle is a plain object (or a parked
// motorbike), an idle run director, a pool with its ground strip and dirt plume, the camera rig's root and
// its my_camera, and the photocam with its camera, photo world and card as the main scene builds them.
#include <gtest/gtest.h>

#include "content/templates/road/road_looks.h"
#include "content/templates/vehicles/photo_world.h"
#include "engine/core/random.h"
#include "engine/fx/particle_system.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/test/test_runner.h"
#include "game/core/S.h"
#include "game/core/player.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/vehicles/my_camera.h"
#include "game/vehicles/photo.h"
#include "game/vehicles/photocam.h"

namespace photo_test {

struct world {
  eng::test_runner t;
  game::S* s = nullptr;
  game::player* pl = nullptr;
  game::levels* lv = nullptr;
  game::pool* po = nullptr;
  game::my_camera* rig = nullptr;
  game::photocam* pc = nullptr;
  eng::object* hero = nullptr;
  eng::object* dirt = nullptr;

  world() {
    t.build([&] {
      s = eng::scene::create_object("_S")->add_component<game::S>();
      lv = eng::scene::create_object("levels")->add_component<game::levels>();
      lv->set_enabled(false);
      s->ref_LVLS = lv;
      pl = eng::scene::create_object("player")->add_component<game::player>();
      pl->set_enabled(false);
      hero = eng::scene::create_object("hero_vehicle");
      pl->HeroBikeT = hero;
      s->ref_PL = pl;
      po = eng::scene::create_object("pool")->add_component<game::pool>();
      po->set_enabled(false);
      content::build_ground_strip(*po, 0);
      dirt = eng::scene::create_object("bike_dirt", &po->game_object());
      po->bike_dirt = dirt->add_component<eng::particle_system>();
      s->ref_POOL = po;
      eng::object* root = eng::scene::create_object("cam_root");
      rig = root->add_component<game::my_camera>();
      rig->set_enabled(false);
      s->ref_cam_root = root;
      s->ref_cam_root_s = rig;
      pc = eng::scene::create_object("photocam")->add_component<game::photocam>();
      content::build_photo(*pc, *po);
      s->ref_PC = pc;
    });
    t.step(1);
  }

  eng::camera& cam() const { return *pc->cam.try_get(); }
  eng::transform& cam_t() const { return pc->cam_root.try_get()->transform; }
  game::photo& card() const { return *pc->P.try_get(); }
  std::int64_t renders() const { return cam().frames_rendered(); }

  // A mission object carrying T as the director's current mission.
  template <class T>
  T* current_mission() {
    eng::object* m = eng::scene::create_object("mission");
    T* c = m->add_component<T>();
    c->set_enabled(false);
    lv->current_mission = m;
    return c;
  }
};

}  // namespace photo_test
