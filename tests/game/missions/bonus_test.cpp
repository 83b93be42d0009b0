// The bonus mission on the ride world: its first piece (the start, the boxes, the guide's line), the win
// on the wall that completes the count while the fireball is renewed, the ring draining when the fire
// ends short, and its end once the hero is past the start with no fire left.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/templates/road/road_looks.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "game/combat/air_box_2.h"
#include "game/core/get_string.h"
#include "game/core/tovik.h"
#include "game/missions/mt01_route.h"
#include "game/missions/mt06_bonus.h"
#include "game/road/walls_crash.h"
#include "game/ui/NUI_elements.h"
#include "tests/game/core/ride/ride_fixture.h"

namespace {

using eng::vec3;
using game::mt06_bonus;

const eng::prefab& bonus_tpl() {
  static const eng::prefab p("mt06_bonus", [](eng::object& o) { o.add_component<mt06_bonus>(); });
  return p;
}
const eng::prefab& route_tpl() {
  static const eng::prefab p("mt01_route", [](eng::object& o) { o.add_component<game::mt01_route>(); });
  return p;
}

// The bonus running, its first piece built to x 55 (so it starts at 50), a route after it, walls in the
// pool, the fireball effect switched off, the ring on a material of its own and the hero at x 40.
struct bonus_world {
  ride_test::world w;
  mt06_bonus* m = nullptr;
  eng::object* mission_obj = nullptr;
  eng::object* fire = nullptr;
  eng::material* ring = nullptr;
  game::get_string* said = nullptr;

  bonus_world() {
    w.build();
    w.runner.build([&] {
      w.element("indicator_0", w.nui->elements.indicators);
      said = eng::scene::create_object("girl_text")->add_component<game::get_string>();
      w.nui->plane_girl_text = said;
      content::fill_road_walls_and_decals(*w.po, 0, 6, 0);
      for (int i = 0; i < 3; ++i) {
        eng::object* b = eng::scene::create_object("airbox_bonus");
        b->set_active(false);
        w.po->_airbox_bonus.push_back(b->add_component<game::air_box_2>());
      }
      fire = eng::scene::create_object("fire_speedUP");
      fire->set_active(false);
      w.po->fire_speedUP = fire;
      auto* r = eng::scene::create_object("ring")->add_component<eng::mesh_renderer>();
      r->set_shared_material(std::make_shared<eng::material>("unlit"));
      w.po->circle_progress_mat = r;
      ring = &r->material();
      w.lv->_missions = eng::scene::create_object("_missions");
      eng::object* o = eng::instantiate(bonus_tpl(), w.lv->_missions.try_get());
      m = o->get_component<mt06_bonus>();
      mission_obj = o;
      m->feed_road = false;
      w.lv->current_mission = o;
      w.lv->last_mission = o;
      w.lv->missions_order = {&bonus_tpl(), &route_tpl()};
      w.pl->current_score = game::tovik::cod(0);
    });
    // A level reset at the switch keeps what the scene was built with.
    for (eng::object* r : eng::scene::root_objects()) w.lv->start_hierarchy_list.push_back(r);
    w.runner.step(1);
    w.lv->ground_build_x = 55;
    m->on_walls_window(*w.lv);
    hero_at(40);
  }
  void hero_at(float x) { w.hv->game_object().transform.set_position(vec3(x, 0, 0)); }
  // Compared by address only: the ended mission's object is gone.
  bool running() const { return w.lv->current_mission.try_get() == mission_obj; }
  int score() const { return game::tovik::decod(w.pl->current_score); }
  float fill() const { return ring->get_texture_offset("_MainTex").x; }
  game::walls_crash& wall_at(vec3 at) { return *w.po->add_wall(at)->get_component<game::walls_crash>(); }
};

TEST(Bonus, ItsFirstPieceSetsTheStartDropsTheThreeBoxesAndCallsTheGuideOnce) {
  bonus_world b;
  EXPECT_FLOAT_EQ(b.m->start_x, 50);
  EXPECT_FLOAT_EQ(b.w.lv->walls_from, -8);
  ASSERT_EQ(b.said->ID.size(), 1u);
  EXPECT_EQ(b.said->ID[0], "kiwi_lets_rock");
  const vec3 want[3] = {{44, 0, 0}, {45, 0, 2.5f}, {43, 0, -2.5f}};
  for (int i = 0; i < 3; ++i) {
    const eng::object& box = b.w.po->_airbox_bonus[static_cast<std::size_t>(i)]->game_object();
    EXPECT_TRUE(box.active_self());
    EXPECT_FLOAT_EQ(box.transform.position().x, want[i].x);
    EXPECT_FLOAT_EQ(box.transform.position().z, want[i].z);
  }
  // A later piece leaves the start where it is.
  b.said->ID.clear();
  b.w.lv->ground_build_x = 85;
  b.m->on_walls_window(*b.w.lv);
  EXPECT_FLOAT_EQ(b.m->start_x, 50);
  EXPECT_TRUE(b.said->ID.empty());
}

TEST(Bonus, AHeroWhoTakesNoBoxEndsItOnPassingTheStart) {
  bonus_world b;
  b.w.runner.step(30);
  EXPECT_TRUE(b.running());
  b.hero_at(50.5f);
  b.w.runner.step(2);
  EXPECT_FALSE(b.running());
  EXPECT_EQ(b.score(), 0);
}

TEST(Bonus, TheWallThatCompletesTheCountOnARenewedBoostWinsOnceAndTheEndWaitsOutTheWin) {
  bonus_world b;
  game::walls_crash& near = b.wall_at({80, 0, 2});
  game::walls_crash& far = b.wall_at({100, 0, 0});
  b.fire->set_active(true);
  b.hero_at(45);
  b.w.hv->speed_UP = 1;
  for (int i = 0; i < 14; ++i) b.m->on_fire_wall();
  b.w.runner.step(1);
  EXPECT_EQ(b.score(), 0);
  EXPECT_NEAR(b.fill(), 14.0f / 15, 1e-4f);
  EXPECT_TRUE(b.w.shown(b.w.nui->elements.indicators, 0));
  b.said->ID.clear();
  b.m->on_fire_wall();
  b.w.runner.step(1);
  const int won = b.score();
  EXPECT_GT(won, 0) << "bonus_win";
  EXPECT_FLOAT_EQ(b.w.hv->speed_UP, 0) << "the boost stops being renewed";
  EXPECT_NEAR(b.m->win_timer, 2 - b.w.runner.frame_time(), 1e-3f);
  ASSERT_FALSE(b.said->ID.empty());
  EXPECT_EQ(b.said->ID[0], "kiwi_master");
  EXPECT_TRUE(near.enabled()) << "walls within 50 of the hero collapse";
  EXPECT_FALSE(far.enabled());
  EXPECT_FLOAT_EQ(b.fill(), 1);
  // More walls and the fire still burning: no second win.
  b.m->on_fire_wall();
  b.w.runner.step(10);
  EXPECT_EQ(b.score(), won);
  EXPECT_FLOAT_EQ(b.m->cur_wall, 15) << "the count is held at what the win needs";

  // Past the start at once, the fire gone: the mission still waits out the 2 s of its win.
  b.fire->set_active(false);
  b.hero_at(60);
  b.w.runner.step_seconds(1.5f);
  EXPECT_TRUE(b.running());
  b.w.runner.step_seconds(0.6f);
  EXPECT_FALSE(b.running());
  EXPECT_FLOAT_EQ(b.fill(), 0);
  EXPECT_FALSE(b.w.shown(b.w.nui->elements.indicators, 0));
}

TEST(Bonus, WhenTheFireEndsShortTheRingDrainsAtOneASecondAndScoresNothing) {
  bonus_world b;
  b.fire->set_active(true);
  b.w.hv->speed_UP = 1;
  for (int i = 0; i < 6; ++i) b.m->on_fire_wall();
  b.w.runner.step(1);
  EXPECT_NEAR(b.fill(), 6.0f / 15, 1e-4f);
  // The boost no longer renewed, the fire's last moments: the ring drains.
  b.w.hv->speed_UP = 0;
  b.w.runner.step_seconds(0.25f);
  EXPECT_NEAR(b.fill(), 6.0f / 15 - 0.25f, 0.02f);
  EXPECT_EQ(b.score(), 0);
}

TEST(Bonus, AFireballStillBurningOnTheHerosVehicleHoldsTheEnd) {
  bonus_world b;
  eng::object* own = eng::scene::create_object("cur_speed_up_fire");
  b.w.hv->cur_speed_up_fire = own;
  b.hero_at(60);
  b.w.runner.step(5);
  EXPECT_TRUE(b.running());
  own->set_active(false);
  b.w.runner.step(2);
  EXPECT_FALSE(b.running());
}

}  // namespace
