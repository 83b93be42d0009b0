// The effects that act on vehicles: the boost pads and the strip, the fireball's end, oil, the ice skid,
// the plane's automatic fire, the hearts, the parachutes and the pooled tyre trails, on a small flat road
// with the hero on a motorbike and a pool holding the effects' content.
#include <gtest/gtest.h>

#include "content/templates/vehicles/rider_templates.h"
#include "content/templates/vehicles/vehicle_effects.h"
#include "content/templates/vehicles/vehicle_templates.h"
#include "engine/core/time.h"
#include "engine/fx/particle_system.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/object.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "engine/test/test_runner.h"
#include "game/combat/npc_life.h"
#include "game/core/S.h"
#include "game/core/instance_content.h"
#include "game/core/player.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/vehicles/bike.h"
#include "game/vehicles/biker.h"
#include "game/vehicles/fire_speed_up.h"
#include "game/vehicles/heart_life.h"
#include "game/vehicles/oils.h"
#include "game/vehicles/parasuit.h"
#include "game/vehicles/speed_up.h"
#include "game/vehicles/speed_up_long.h"
#include "game/vehicles/wheel_trail.h"

namespace game {
namespace {

// A fresh world is built for each test: a flat collider, a player, a switched-off level director
// and a pool filled with effects, all published through the S globals that the game code reads.
// ride() then puts a vehicle with a seated rider into it and, unless told otherwise, makes it the
// player's current one. From there a test either calls an effect's own update once, so that
// nothing else moves between setup and check, or steps the runner when the result depends on time.
// Tests that ride several vehicles in a loop remove each one before the next pass, because they
// all start from the same spot.
class effects : public ::testing::Test {
 protected:
  eng::test_runner t;
  player* pl = nullptr;
  pool* po = nullptr;
  levels* lv = nullptr;
  eng::object* road = nullptr;

  // The S globals are set inside the build, before the first frame, so components find the player,
  // levels and pool from their first update on.
  void SetUp() override {
    t.build([&] {
      road = eng::scene::create_object("road");
      // A box 1 thick centred at y -0.5 puts the surface at y 0; 400 long around x 180, it runs
      // from x -20 to 380, and z from -6 to 6.
      road->transform.set_position({180, -0.5f, 0});
      road->add_component<eng::box_collider>()->set_size({400, 1, 12});
      pl = eng::scene::create_object("player")->add_component<player>();
      S::PL = pl;
      // The run director only for its level speed and zone: switched off, it builds no road.
      lv = eng::scene::create_object("levels")->add_component<levels>();
      lv->set_enabled(false);
      S::LVLS = lv;
      po = eng::scene::create_object("pool")->add_component<pool>();
      S::POOL = po;
      content::build_vehicle_effects(*po);
      auto* ic = eng::scene::create_object("instance_content")->add_component<instance_content>();
      content::fill_vehicle_templates(*ic);
      S::IC = ic;
    });
    t.step(1);  // the pool's first frame clears it
  }

  // Without a template it rides the motorbike. Pass hero = false for a second vehicle that must
  // leave the player's references on the first.
  bike* ride(eng::vec3 at, const eng::prefab* tpl = nullptr, bool hero = true) {
    eng::object* v = eng::instantiate(tpl ? *tpl : *content::vehicle_templates().bike, at);
    eng::object* r = eng::instantiate(content::default_rider(), at);
    auto* rb = r->get_component<biker>();
    // The rider needs its vehicle and its riding state before biker2bike() joins the two.
    rb->bike = v;
    rb->biker_do = biker::_biker_do::ride_bike;
    rb->biker2bike();
    bike* b = v->get_component<bike>();
    b->movement_enable = true;
    b->movement_angle = 0;
    b->cur_movement_angle = 0;
    // All four references move together, so the player never points at the rider of one vehicle
    // and the body of another.
    if (hero) {
      pl->Hero = r;
      pl->Hero_biker = rb;
      pl->Hero_bike = b;
      pl->HeroBikeT = v;
    }
    return b;
  }
};

TEST_F(effects, APadBoostsEachVehicleOnceAndASlowPadSparesOneAlreadySlowed) {
  struct row {
    bool slow;
    float before;
    float after;
    const char* why;
  };
  const row rows[] = {
      {false, 0, 1, "a speed pad asks for a full boost"},
      {false, 1, 1, "already at a full boost: not taken"},
      {true, 0, -1, "a slow pad asks for a full slow-down"},
      {true, -0.5f, -0.5f, "already slowed to -0.5: not taken"},
  };
  bike* b = ride({0, 0, 0});
  t.step(1);
  for (const row& r : rows) {
    // Each row lays a new pad right at the vehicle's x, and cur_short_boost then gives the index
    // of the pad just laid. A new pad matters because a used one refuses the vehicle that took it
    // last.
    po->add_short_boost(eng::vec3(b->game_object().transform.position().x, 0, 0), r.slow);
    b->speed_UP = r.before;
    eng::object* pad = po->short_boost[static_cast<std::size_t>(po->cur_short_boost)].get();
    pad->get_component<speed_up>()->update();
    EXPECT_FLOAT_EQ(b->speed_UP, r.after) << r.why;
  }
  // The vehicle that took a pad last cannot take it again, whatever its request has become.
  po->add_short_boost(eng::vec3(b->game_object().transform.position().x, 0, 0), false);
  speed_up* pad = po->short_boost[static_cast<std::size_t>(po->cur_short_boost)]->get_component<speed_up>();
  b->speed_UP = 0;
  // The first update takes the pad and raises the request from 0 to 1. It is then put back to 0,
  // so the second update would raise it again if the pad did not remember its last vehicle.
  pad->update();
  EXPECT_FLOAT_EQ(b->speed_UP, 1);
  b->speed_UP = 0;
  pad->update();
  EXPECT_FLOAT_EQ(b->speed_UP, 0) << "last_bike";
  EXPECT_TRUE(pl->help.speed_up) << "the first pad near the hero shows its help once";
}

TEST_F(effects, TheShieldUpgradeProtectsBelowHalfOnAPadAndAlwaysFullyOnAStrip) {
  bike* b = ride({0, 0, 0});
  pl->upgrades.shield_speed_up = true;
  t.step(1);
  struct row {
    float god_before;
    float god_after;
  };
  // The pad lifts the protection to 0.5 at least and never lowers it: 0 becomes 0.5, while 0.7
  // stays. The strip below starts from the same 0.7 and still fills it to 1.
  for (row r : {row{0, 0.5f}, row{0.7f, 0.7f}}) {
    po->add_short_boost(eng::vec3(b->game_object().transform.position().x, 0, 0), false);
    b->speed_UP = 0;
    b->god_culldown = r.god_before;
    po->short_boost[static_cast<std::size_t>(po->cur_short_boost)]->get_component<speed_up>()->update();
    EXPECT_FLOAT_EQ(b->god_culldown, r.god_after) << r.god_before;
  }
  auto* strip = po->long_boost->get_component<speed_up_long>();
  b->god_culldown = 0.7f;
  strip->speed_up_bike(b->game_object());
  EXPECT_FLOAT_EQ(b->god_culldown, 1);
}

TEST_F(effects, PassingTheStripSetsTheRequestAndTheLevelSpeedOnce) {
  for (float dir : {1.0f, -1.0f}) {
    bike* b = ride({0, 0, 0});
    // Reset on each pass, since the boosting pass leaves it at 7 and the slowing pass must show
    // 5.5 untouched.
    lv->cur_lvl_speed = 5.5f;
    po->add_long_bost(eng::vec3(3, 0.1f, 0), dir);
    auto* strip = po->long_boost->get_component<speed_up_long>();
    b->cur_movement_speed = b->max_speed;
    // Stops on the frame the strip is used, so the request is read right after it was set; the 120
    // frames only bound a miss.
    for (int i = 0; i < 120 && !strip->deactivated; ++i) t.step(1);
    ASSERT_TRUE(strip->deactivated);
    EXPECT_FLOAT_EQ(lv->cur_lvl_speed, dir > 0 ? 7.0f : 5.5f);
    EXPECT_NEAR(b->speed_UP, dir > 0 ? 0.5f : -0.25f, 0.05f);
    t.step(90);
    EXPECT_FALSE(po->long_boost->active_self()) << "shrunk and switched off after use";
    eng::destroy(&b->game_object());
    t.step(1);
  }
}

TEST_F(effects, TheFireballsEndClearsTheFlagOnTheVehicleThatCarriedIt) {
  bike* old = ride({0, 0, 0});
  auto* fire = po->fire_speedUP->get_component<fire_speed_up>();
  // The link is made by hand in both directions: the vehicle holds the fireball and the fireball's
  // HB holds the vehicle.
  old->cur_speed_up_fire = po->fire_speedUP;
  fire->HB = old;
  po->fire_speedUP->set_active(true);
  old->speed_UP = 3;
  t.step(10);
  EXPECT_GT(old->god_culldown, 0) << "invulnerable while the boost is in force";
  EXPECT_FLOAT_EQ(old->culldown_color.r, 3.01f);
  // The hero changes vehicle while the fireball runs on the old one.
  bike* now = ride({0, 0, 3});
  for (int i = 0; i < 400 && po->fire_speedUP->active_self(); ++i) t.step(1);
  EXPECT_FALSE(po->fire_speedUP->active_self());
  EXPECT_FALSE(old->cur_speed_up_fire) << "the old vehicle would keep its trails and dirt off for good";
  EXPECT_GT(now->god_culldown, 0.95f) << "the hero's current vehicle gets the protection";
}

TEST_F(effects, OilSkidsLowVehiclesNearItsPatchesOnly) {
  bike* low = ride({0, 0, 0});
  // Not the hero, which shows that oil acts on height and nearness and not on who rides.
  bike* high = ride({0, 0, -3}, nullptr, false);
  t.step(1);
  eng::object* slick = po->obstacles[0].GO.front().get();
  // Midway between the vehicles at z 0 and z -3, so both are 1.5 away sideways and only the height
  // tells them apart.
  slick->transform.set_position(eng::vec3(low->game_object().transform.position().x, 0, -1.5f));
  slick->set_active(true);
  // Lifted after the last step, with no frame before the check, so it cannot fall back onto the
  // oil.
  high->game_object().transform.set_position(high->game_object().transform.position() + eng::vec3(0, 2, 0));
  // The oil's patches are its live particles: six are needed for a skid, and clearing them below
  // makes the next update switch the object off.
  slick->get_component<eng::particle_system>()->emit(6);
  slick->get_component<oils>()->update();
  EXPECT_FLOAT_EQ(low->instability_timer, 1.5f);
  EXPECT_FLOAT_EQ(high->instability_timer, 0) << "airborne, over the oil untouched";
  slick->get_component<eng::particle_system>()->clear();
  slick->get_component<oils>()->update();
  EXPECT_FALSE(slick->active_self()) << "no patch left";
}

TEST_F(effects, AnIceSlideOverLavaSkidsOnlyInTheIceZone) {
  road->name = "lava";
  for (auto zone : {levels::zones_types::ice, levels::zones_types::forest}) {
    bike* b = ride({0, 0, 0});
    lv->cur_zone_type = zone;
    b->cur_movement_speed = 3;  // below the top speed less one: a slide
    b->instability_timer = 0.5f;
    b->drift_hold = 4;
    b->auto_drift = true;
    // In the ice zone the running 0.5 is replaced by 2, and the same frame's countdown takes one
    // delta off it.
    t.step(1);
    if (zone == levels::zones_types::ice)
      EXPECT_NEAR(b->instability_timer, 2 - eng::time::delta_time(), 1e-4f);
    else
      EXPECT_FLOAT_EQ(b->instability_timer, 0) << "any other zone clears a running skid at once";
    eng::destroy(&b->game_object());
    t.step(1);
  }
}

TEST_F(effects, ThePlanesAutomaticFireHasAGapBetweenOnAndOff) {
  struct row {
    float ahead;  // the target's x distance ahead, 0 for none
    bool before, after;
  };
  // At 11 ahead the fire turns on and at 14 it turns off, while at 12.5 it keeps whatever state it
  // had, so a target hovering near one limit does not make it flicker.
  const row rows[] = {
      {11, false, true}, {12.5f, false, false}, {12.5f, true, true}, {14, true, false}, {0, true, false}};
  for (const row& r : rows) {
    bike* p = ride({0, 3, 0}, content::vehicle_templates().plane);
    eng::object* target = nullptr;
    if (r.ahead > 0) {
      eng::object* enemy = eng::scene::create_object("enemy");
      enemy->add_component<npc_life>();
      target = eng::scene::create_object("target", enemy);
      target->tag = "ene_target";
      // Shifted 8 sideways in each row, so the straight distance is larger than the x distance the
      // rows vary.
      target->transform.set_position(p->game_object().transform.position() + eng::vec3(r.ahead, 0, 8));
    }
    p->plane_shot_enable = r.before;
    p->control_specials();
    EXPECT_EQ(p->plane_shot_enable, r.after) << r.ahead << " " << r.before;
    // Destroying the parent takes the tagged child along; a leftover would be found as a target in
    // the last row, which needs none.
    if (target) eng::destroy(target->parent_object());
    eng::destroy(&p->game_object());
    t.step(1);
  }
}

TEST_F(effects, AnEnlargedHeartWobblesWhileTheGameIsFrozen) {
  eng::object* h = po->add_life(eng::vec3(0));
  ASSERT_TRUE(h);
  EXPECT_EQ(pl->hero_lifes.back().try_get(), h) << "Restart joins the hero's hearts";
  auto* heart = h->get_component<heart_life>();
  t.step(1);
  // Frames still run at time scale 0, but scaled time stands still, so any turning seen below
  // comes from unscaled time.
  eng::time::set_time_scale(0);
  eng::transform& wobble = *heart->root->transform.child(0);
  for (float scale : {2.0f, 5.0f}) {
    heart->root->transform.set_local_scale(eng::vec3(scale));
    const float before = wobble.local_euler_angles().y;
    t.step(10);
    if (scale > 2)
      EXPECT_NE(wobble.local_euler_angles().y, before) << "runs on unscaled time";
    else
      EXPECT_FLOAT_EQ(wobble.local_euler_angles().y, before) << "freezes with the game";
  }
  // The time scale is global, so it is put back before the burst is timed and before other tests
  // run.
  eng::time::set_time_scale(1);
  heart->Kill();
  t.step(70);
  EXPECT_FALSE(h->active_self()) << "burst, then off and free";
}

TEST_F(effects, AParachuteOpensSwaysAndFoldsBackIntoThePool) {
  bike* b = ride({0, 6, 0});
  eng::object* chute = po->get_parasuit();
  ASSERT_TRUE(chute);
  auto* p = chute->get_component<parasuit>();
  // Passing false keeps the parachute's local placement, so it hangs relative to the vehicle
  // instead of staying where the pool kept it.
  chute->transform.set_parent(&b->game_object().transform, false);
  b->parachute = chute;
  EXPECT_EQ(p->root[1]->transform.local_scale(), eng::vec3(0.0f)) << "closed when handed out";
  t.step(25);
  EXPECT_FLOAT_EQ(p->death_timer, 0) << "open after a third of a second";
  EXPECT_NEAR(p->root[1]->transform.local_scale().x, 1, 1e-5f);
  EXPECT_GE(b->god_culldown, 0.75f) << "protected while it hangs";
  // The crash makes the vehicle let go. Being back under the pool's root at the end means the
  // parachute no longer shares the vehicle's fate.
  b->crash(eng::vec3(0));
  t.step(25);
  EXPECT_FALSE(chute->active_self()) << "let go, folded and off";
  EXPECT_EQ(chute->parent_object(), po->parasuits_root.get());
}

TEST_F(effects, TyreTrailsComeFromThePoolAndGoBackToIt) {
  bike* b = ride({0, 0, 0});
  b->cur_movement_speed = b->max_speed;
  b->hold_trail = 0;
  t.step(5);
  int riding = 0;
  for (const auto& w : b->wheels)
    if (w.trail) {
      ++riding;
      EXPECT_TRUE(w.trail->get_component<wheel_trail>()->pooled);
    }
  ASSERT_GT(riding, 0);
  // Kept aside because the skid empties the wheel's own reference, while the trail object lives on
  // in the pool.
  const eng::object* trail = b->wheels.front().trail.get();
  b->instability_timer = 1;  // a skid lets the trails go
  t.step(1);
  EXPECT_EQ(trail->parent_object(), po->wheel_trails_root.get()) << "kept under the holder while it fades";
  EXPECT_TRUE(trail->active_self());
  t.step(130);
  EXPECT_FALSE(trail->active_self()) << "two seconds later it is back in the pool";
}

}  // namespace
}  // namespace game
