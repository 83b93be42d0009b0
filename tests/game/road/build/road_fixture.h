#pragma once
// A road under construction: a run director running a mission that feeds nothing by itself, a player
// with the default rider, the template registry's vehicles, a pool with the forest road dressing, and a
// camera rig, all published in the registry as the main scene does. Tests queue pieces by hand.
#include <gtest/gtest.h>

#include "content/templates/road/road_looks.h"
#include "content/templates/road/road_pieces.h"
#include "content/templates/vehicles/rider_templates.h"
#include "content/templates/vehicles/vehicle_templates.h"
#include "engine/core/random.h"
#include "engine/scene/object.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "engine/test/test_runner.h"
#include "game/core/S.h"
#include "game/core/instance_content.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/missions/mission.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/vehicles/my_camera.h"

namespace game {

class road_fixture : public ::testing::Test {
 protected:
  eng::test_runner t;
  eng::prefab quiet_mission{"quiet", [](eng::object& o) { o.add_component<mission>()->feed_road = false; }};
  levels* lv = nullptr;
  player* pl = nullptr;
  pool* po = nullptr;
  my_camera* cam = nullptr;
  instance_content* ic = nullptr;
  eng::object* scenery = nullptr;  // one of the scene's own top-level objects
  eng::object* sleeper = nullptr;  // a top-level object switched off before the first frame
  int zone = 0;                    // the look the road is dressed in

  void SetUp() override {
    t.build([&] {
      lv = eng::scene::create_object("levels")->add_component<levels>();
      lv->_missions = eng::scene::create_object("_missions");
      lv->missions_order = {&quiet_mission};
      pl = eng::scene::create_object("player")->add_component<player>();
      ic = eng::scene::create_object("instance_content")->add_component<instance_content>();
      content::fill_vehicle_templates(*ic);
      content::fill_road_pieces(*ic);
      po = eng::scene::create_object("pool")->add_component<pool>();
      content::build_ground_strip(*po, zone);
      content::fill_road_walls_and_decals(*po, zone);
      eng::object* root = eng::scene::create_object("cam_root");
      cam = root->add_component<my_camera>();
      scenery = eng::scene::create_object("scenery");
      sleeper = eng::scene::create_object("sleeper");
      sleeper->set_active(false);
      S::LVLS = lv;
      S::PL = pl;
      S::POOL = po;
      S::IC = ic;
      S::cam_root = root;
      S::cam_root_s = cam;
    });
    pl->current_skin = &content::default_rider();
    pl->help.main_game = true;
    pl->help.main_start = true;
    pl->current_zone = tovik::cod(1);
    pl->current_zone_part = tovik::cod(1);
    eng::random::clear_queue();
    // The first frames start the quiet mission, which clears the level (road at -15, fast mode).
    t.step(2);
    lv->set_water_border = 0;
    lv->water_border_new = 6;
  }
  void TearDown() override {
    eng::random::clear_queue();
    S::LVLS = nullptr;
    S::PL = nullptr;
    S::POOL = nullptr;
    S::IC = nullptr;
    S::cam_root = nullptr;
    S::cam_root_s = nullptr;
  }

  void queue(const eng::prefab* piece) { lv->Load_List.push_back(piece); }
  // Builds n plain pieces in fast mode.
  void build_fast(int n, const eng::prefab* piece = content::road_pieces().plain) {
    for (int i = 0; i < n; ++i) {
      lv->Load_List_fast = true;
      queue(piece);
      t.step();
    }
  }
  int walls_on_road() const {
    int n = 0;
    for (const auto& w : po->walls)
      if (const eng::object* o = w.try_get(); o && o->active_self() && o->transform.position().x > -100) ++n;
    return n;
  }
};

}  // namespace game
