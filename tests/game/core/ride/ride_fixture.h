#pragma once
// A small ride world: the registry, the player, a run director that stays idle (no tavern, no loader),
// the menu with the life, dead and game lists, a pool with three hearts and two parachutes, the camera
// rig of the scenes, a long flat road, and the hero seated on a motorbike at the origin.
#include <string>
#include <vector>

#include "content/scenes/ride_controls.h"
#include "content/templates/core/shop_riders.h"
#include "content/templates/vehicles/vehicle_templates.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/object.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "engine/test/test_runner.h"
#include "game/core/S.h"
#include "game/core/player.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/ui/NUI_elements.h"
#include "game/ui/NUI_menu.h"
#include "game/ui/ads_conrtoller.h"
#include "game/vehicles/bike.h"
#include "game/vehicles/biker.h"
#include "game/vehicles/my_camera.h"

namespace ride_test {

struct world {
  explicit world(std::uint64_t seed = 1) : runner(seed) {}

  eng::test_runner runner;
  game::S* s = nullptr;
  game::player* pl = nullptr;
  game::levels* lv = nullptr;
  game::NUI_menu* nui = nullptr;
  game::pool* po = nullptr;
  game::my_camera* cam = nullptr;
  eng::object* hero = nullptr;
  game::biker* hb = nullptr;
  game::bike* hv = nullptr;

  static eng::object* element(const char* name, game::NUI_menu::element_list& list) {
    eng::object* o = eng::scene::create_object(name);
    list.push_back(o->add_component<game::NUI_elements>());
    return o;
  }

  // Builds the world; with_hero puts the hero on its vehicle. Runs no frame.
  void build(bool with_hero = true) {
    runner.build([&] {
      eng::object* reg = eng::scene::create_object("_S");
      s = reg->add_component<game::S>();
      lv = eng::scene::create_object("levels")->add_component<game::levels>();
      // The director stays idle: no tavern, no loader steps.
      lv->set_enabled(false);
      s->ref_LVLS = lv;
      pl = eng::scene::create_object("player")->add_component<game::player>();
      pl->temp_infinity_lifes = false;
      pl->temp_infinity_gun = false;
      pl->temp_infinity_shield = false;
      pl->temp_x10_score = false;
      pl->help.main_game = true;
      pl->help.main_start = true;
      s->ref_PL = pl;
      nui = eng::scene::create_object("NUI")->add_component<game::NUI_menu>();
      for (const char* n : {"life_0", "life_1", "life_2"}) element(n, nui->elements.life);
      for (const char* n : {"dead_0", "dead_1", "dead_2"}) element(n, nui->elements.dead);
      for (const char* n : {"game_0", "game_1", "game_2"}) element(n, nui->elements.game);
      s->ref_NUI = nui;
      po = eng::scene::create_object("pool")->add_component<game::pool>();
      for (int i = 0; i < 3; ++i) {
        eng::object* h = eng::scene::create_object("heart_" + std::to_string(i));
        eng::scene::create_object("heart_mesh", h);
        h->set_active(false);
        po->heart_lifes.push_back(h);
      }
      for (int i = 0; i < 2; ++i) {
        eng::object* c = eng::scene::create_object("parasuit_" + std::to_string(i));
        c->set_active(false);
        po->parasuits.push_back(c);
      }
      eng::object* sr = eng::scene::create_object("shield_restart");
      sr->set_active(false);
      po->shield_restart = sr;
      s->ref_POOL = po;
      s->ref_ADS = eng::scene::create_object("ads")->add_component<game::ads_conrtoller>();
      content::build_camera_rig(*s);
      cam = s->ref_cam_root_s.try_get();

      eng::object* road = eng::scene::create_object("road");
      auto* box = road->add_component<eng::box_collider>();
      box->set_size(eng::vec3(4000, 1, 60));
      box->set_center(eng::vec3(0, -0.5f, 0));

      if (with_hero) {
        hero =
            eng::instantiate(*content::shop_riders()[0].rider, eng::vec3(0), eng::quat(1, 0, 0, 0), nullptr);
        eng::object* v = eng::instantiate(*content::vehicle_templates().bike, eng::vec3(0),
                                          eng::quat(1, 0, 0, 0), nullptr);
        hb = hero->get_component<game::biker>();
        hb->bike = v;
        hv = v->get_component<game::bike>();
        pl->Hero = hero;
        pl->bikers.push_back({hero, false, 0});
      }
    });
    if (with_hero) {
      pl->update_hero_scripts();
      hb->biker2bike();
      hb->biker_do = game::biker::_biker_do::ride_bike;
    }
  }

  // A rival on its own motorbike at p, steered by the rider list.
  eng::object* add_rival(eng::vec3 p, bool ai = true) {
    eng::object* r = eng::instantiate(*content::shop_riders()[1].rider, p, eng::quat(1, 0, 0, 0), nullptr);
    eng::object* v = eng::instantiate(*content::vehicle_templates().bike, p, eng::quat(1, 0, 0, 0), nullptr);
    auto* b = r->get_component<game::biker>();
    b->bike = v;
    b->biker2bike();
    b->biker_do = game::biker::_biker_do::ride_bike;
    pl->bikers.push_back({r, ai, 0});
    return r;
  }

  // Wakes a pooled heart and gives it to the hero, as a heart pickup would.
  eng::object* give_heart() {
    eng::object* h = po->add_life(hv ? hv->game_object().transform.position() : eng::vec3(0));
    if (h) pl->hero_lifes.push_back(h);
    return h;
  }

  bool shown(const game::NUI_menu::element_list& list, std::size_t i) const {
    const game::NUI_elements* e = list[i].try_get();
    return e && e->status;
  }

  // Wrecks the hero's vehicle as a wall would with no heart left.
  void wreck_hero() {
    hv->god_culldown = 0;
    hv->crash(eng::vec3(0));
  }
};

}  // namespace ride_test
