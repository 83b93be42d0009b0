// The flight: the hangar's pull and vehicle swap, the flight's scenario choice and landing summary, the boss
// stages by level with the downed path, the bomber armed by the flight's one level draw, and the air's
// particle hazards (air bombs, shells, falling women) in the road plane.
#include <gtest/gtest.h>

#include <cmath>

#include "content/templates/combat/flight_looks.h"
#include "content/templates/vehicles/small_effect_looks.h"
#include "content/templates/vehicles/vehicle_templates.h"
#include "engine/fx/particle_system.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "game/combat/airbomb_controller.h"
#include "game/combat/bullet.h"
#include "game/combat/npc_falling_woman.h"
#include "game/combat/npc_life.h"
#include "game/combat/plane_enemy.h"
#include "game/combat/planeshot_controller.h"
#include "game/core/instance_content.h"
#include "game/core/tovik.h"
#include "game/missions/angar.h"
#include "game/missions/mt10_flight.h"
#include "game/vehicles/burning.h"
#include "tests/game/core/ride/ride_fixture.h"

namespace game {
namespace {

using eng::vec3;

// The pull is 1 within 1 of the hangar and falls by 0.1 for each further unit down to 0 at 11, so
// closeness fits (11 - d) / 10 held between 0 and 1.
TEST(Hangar, PullsAVehicleInItsLaneAndMakesItUntouchableOnlyOnTheApproach) {
  struct row {
    float d;
    float k;
  };
  // The first and last rows check the limits: d 0 would give 1.1 and d 30 would give -1.9 without
  // them. The inner rows lie on the slope, as in (11 - 4) / 10 = 0.7.
  for (row r : {row{0, 1}, row{1, 1}, row{4, 0.7f}, row{6, 0.5f}, row{11, 0}, row{30, 0}})
    EXPECT_NEAR(angar::closeness(r.d), r.k, 1e-5f) << "d " << r.d;
  // A pull of 0.6 protects on the approach but not past the hangar, while d 3 gives 0.8 and
  // protects on both sides. The bound for the far side therefore lies between those two values.
  const float at5 = angar::closeness(5);
  EXPECT_NEAR(at5, 0.6f, 1e-5f);
  EXPECT_TRUE(angar::pulls_untouchable(at5, true)) << "5 before the hangar";
  EXPECT_FALSE(angar::pulls_untouchable(at5, false)) << "5 past it";
  EXPECT_TRUE(angar::pulls_untouchable(angar::closeness(3), false));
}

// Call build() first, then add_hangar(), then step once. The tests move the vehicle by hand and
// call the hangar's update themselves.
struct hangar_world : ride_test::world {
  angar* hangar = nullptr;
  void add_hangar(vec3 at) {
    runner.build([&] {
      eng::object* o = eng::scene::create_object("angar");
      o->transform.set_position(at);
      hangar = o->add_component<angar>();
      // The plane is handed over through newBike before the hangar's first update, because the
      // swap takes its vehicle from there and leaves the handle empty afterwards.
      eng::object* plane = eng::instantiate(*content::vehicle_templates().plane, at);
      hangar->newBike = plane;
      po->flight_mission_angar = hangar;
    });
  }
};

TEST(Hangar, SwapsTheHeroOntoItsPlaneAsItPassesAndPullsOnlyInTheLane) {
  // z 1 lies inside the lane and z 2 outside it. Each gets a fresh world, since the swap marks the
  // vehicle it replaces for destruction.
  for (float z : {1.0f, 2.0f}) {
    hangar_world w;
    w.build();
    w.add_hangar({20, 0.125f, 0});
    w.runner.step(1);
    // The pool's start switched it off, as a level clear does; the road's builders switch it on.
    w.hangar->game_object().set_active(true);
    // The object is kept by address, so the old vehicle can still be examined after the player has
    // been given another one. This works because no frame is stepped between the swap and that
    // last check.
    eng::object* old = &w.hv->game_object();
    old->transform.set_position({15, 0, z});
    w.hv->movement_enable = true;
    w.hv->cur_movement_speed = 4;
    w.hv->god = false;
    // The hangar's step on its own: the vehicles' steps of a frame would move and steer on from it.
    w.hangar->update();
    // The hangar stands on z 0, so a pull shows as a smaller z. Outside the lane the vehicle must
    // keep both its z and its vulnerability.
    const bool in_lane = z < 1.5f;
    EXPECT_EQ(w.hv->god, in_lane) << "untouchable 5 before, only in the lane; z " << z;
    EXPECT_EQ(old->transform.position().z < z, in_lane) << "pulled toward the hangar's line; z " << z;
    EXPECT_FALSE(w.hangar->switched);

    // A reddish tint is put on the rider first. With the default colour the later check for plain
    // white could pass without the swap having touched the material.
    eng::renderer* skin = w.hb->MeshR.try_get();
    ASSERT_NE(skin, nullptr) << "the rider's template names its mesh";
    skin->material().set_color("_TintColor", eng::color(1, 0.2f, 0.2f, 1));

    // Only x changes, from 5 before the hangar at 20 to 0.5 past it, and z stays where the pull
    // left it. The swap is expected for both values of z, so it does not depend on the lane.
    old->transform.set_position({20.5f, 0, old->transform.position().z});
    w.hangar->update();
    ASSERT_TRUE(w.hangar->switched) << "z " << z;
    const eng::color tint = skin->material().get_color("_TintColor");
    EXPECT_TRUE(tint.r == 1 && tint.g == 1 && tint.b == 1 && tint.a == 1)
        << "a hit's tint is cleared at the swap";
    // The current vehicle is read from the player again, because the one placed at the start has
    // been replaced.
    bike* now = w.pl->Hero_bike.try_get();
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->Ttype, bike::_Ttype::air) << "the hero flies the hangar's plane";
    EXPECT_EQ(now->cur_movement_angle, 0) << "it leaves the hangar straight ahead";
    EXPECT_TRUE(now->movement_enable);
    // The speed of 4 was set on the old vehicle, so finding it here shows that the swap carries it
    // over and the hero doesn't stall in the hangar.
    EXPECT_EQ(now->cur_movement_speed, 4);
    EXPECT_EQ(w.hangar->newBike.try_get(), nullptr);
    EXPECT_EQ(w.hb->bike.try_get(), &now->game_object());
    EXPECT_EQ(w.hb->game_object().parent_object(), now->hero_place.try_get()) << "seated on the plane";
    EXPECT_TRUE(old->destroy_marked()) << "the old vehicle is gone";
  }
}

// The flag changes the result only for zone part 3 among these rows: part 1 stays a trick flight
// even with it set. Trick hardness falls from 3.4 at level 1 to 1.0 at level 5 and goes no lower
// by level 9.
TEST(Flight, ScenarioByZonePartAndTrickHardnessByLevel) {
  using m = mt10_flight::_mis_type;
  EXPECT_EQ(mt10_flight::scenario_for(1, true), m::trick);
  EXPECT_EQ(mt10_flight::scenario_for(2, false), m::boss);
  EXPECT_EQ(mt10_flight::scenario_for(3, true), m::bonus) << "after the general was beaten in the run";
  EXPECT_EQ(mt10_flight::scenario_for(3, false), m::trick);
  EXPECT_NEAR(mt10_flight::trick_hard_for(1), 3.4f, 1e-5f);
  EXPECT_NEAR(mt10_flight::trick_hard_for(5), 1.0f, 1e-5f);
  EXPECT_NEAR(mt10_flight::trick_hard_for(9), 1.0f, 1e-5f);
}

TEST(Flight, TheBonusLandingSumsUpTheWomenCaught) {
  struct row {
    int saved, dropped;
    const char* key;
    bool all, close;
  };
  const row rows[] = {{16, 25, "$16/25 ", false, true},
                      {15, 25, "$15/25 ", false, false},
                      {25, 25, "kiwi_mt10_save", true, false}};
  for (const row& r : rows) {
    const auto l = mt10_flight::bonus_summary(r.saved, r.dropped);
    EXPECT_EQ(l.key, r.key);
    EXPECT_EQ(l.all, r.all) << r.key;
    EXPECT_EQ(l.close, r.close) << r.key;
  }
}

// The flight's scenario driven frame by frame with the pooled bomber, the mission itself switched off so
// only its scenario step runs.
struct boss_world : ride_test::world {
  mt10_flight* m = nullptr;
  plane_enemy* pe = nullptr;
  // Call this after build() and before the first step. The level is written to the mission before
  // the actors are built, and the bomber's lvl is later expected to equal it.
  void add_flight(int lvl) {
    runner.build([&] {
      eng::object* o = eng::scene::create_object("mt10_flight", lv->_missions.try_get());
      // Switched off before the component is added, so the mission is at no moment active on its
      // object and the tests alone decide when a scenario step runs.
      o->set_active(false);
      m = o->add_component<mt10_flight>();
      m->crown_lvl = lvl;
      // 2 is the progress the feeder holds while in-air grounds repeat, which is the part of the
      // flight where the scenario plays.
      m->change_zone_progress = 2;
      content::build_flight_actors(*po);
      pe = po->ene_plane_S.try_get();
      // The shells would wreck the hero and stop the clock at the heart offer: they fly harmlessly here.
      if (auto* shells = pe->canonPS->game_object().get_component<planeshot_controller>())
        shells->set_enabled(false);
      lv->current_mission = o;
    });
  }
  // Steps until the stage is reached (the scenario step after each frame); false after `frames`.
  bool run_to(int stage, int frames) {
    // At least one frame passes even if the stage is already reached. The stage is compared once
    // per frame, so one that was entered and left within a single update_boss would be missed.
    // Budgets are written as 60 frames to the second.
    for (int i = 0; i < frames; ++i) {
      runner.step(1);
      m->update_boss();
      if (m->boss_attak_phase_stage == stage) return true;
    }
    return false;
  }
};

TEST(FlightBoss, UpToLevelThreeItShootsEndlesslyUntilDownedAndThenFallsAndScores) {
  boss_world w;
  w.build();
  w.add_flight(3);
  w.runner.step(1);
  ASSERT_TRUE(w.run_to(1, 120));
  ASSERT_TRUE(w.run_to(2, 600));
  ASSERT_TRUE(w.run_to(4, 600)) << "the hovering stage is skipped";
  EXPECT_FALSE(w.run_to(5, 60 * 60)) << "a minute in and still shooting";
  EXPECT_TRUE(w.pe->shot_enable);
  // The skull count is stored encoded, so both readings go through decod before they are compared.
  const int skulls = tovik::decod(w.pl->cur_stat.skulls);
  // Its shot-out engines burn on the way down.
  w.runner.build([&] {
    // The effect templates are in place before the crash begins, because the flames are looked for
    // as soon as the bomber goes down.
    auto* ic = w.s->game_object().add_component<instance_content>();
    content::fill_small_effect_templates(*ic);
    S::IC = ic;
  });
  std::size_t out = 0;
  // Inactive engines are passed over, since a level shows only some of them. At most two are
  // emptied, and the flame count must match that number rather than the number of engines shown.
  for (plane_enemy::_engine& en : w.pe->engines)
    if (en.en_GO->active_self() && out < 2) {
      en.life = 0;
      ++out;
    }
  // A crash value just above 0 starts the downed path directly, without having to shoot the bomber
  // down; stage 7 must follow within two frames.
  w.m->boss_crash = 0.01f;
  ASSERT_TRUE(w.run_to(7, 2));
  // Outside run_to the same order is kept by hand: first the frame, then the scenario step.
  w.runner.step(1);
  w.m->update_boss();
  EXPECT_EQ(eng::scene::find_objects_of_type<burning>().size(), out) << "one flame on each shot-out engine";
  EXPECT_FALSE(w.pe->shot_enable);
  ASSERT_TRUE(w.run_to(8, 60 * 4)) << "down within three seconds";
  w.runner.step(1);
  w.m->update_boss();
  EXPECT_TRUE(w.m->level_fin);
  EXPECT_EQ(tovik::decod(w.pl->cur_stat.skulls), skulls + 1);
  w.runner.step(2);
  EXPECT_TRUE(eng::scene::find_objects_of_type<burning>().empty()) << "put out as it leaves the view";
}

// The hovering stage 3 and the end of shooting at stage 5 are both reached here, unlike at level
// 3, where stage 5 does not come within a minute.
TEST(FlightBoss, FromLevelFourItCyclesAndLeavingFarSidewaysStartsANewBombingRun) {
  boss_world w;
  w.build();
  w.add_flight(4);
  w.runner.step(1);
  ASSERT_TRUE(w.run_to(3, 60 * 12));
  ASSERT_TRUE(w.run_to(5, 60 * 20)) << "the shooting stage ends at level 4";
  // The bomber is set far to the side with its sideways speed pointing further out, which is the
  // condition that ends the current stage early.
  w.po->ene_plane->transform.set_position({0, 1, 13.4f});
  w.m->Z_boss_veloc = 1;
  ASSERT_TRUE(w.run_to(1, 60));
  // The phase is checked as well as the stage: a value near 0.05 shows that the run has only just
  // begun. The tolerance leaves room for the frame or so already played.
  EXPECT_NEAR(w.m->boss_attak_phase, 0.05f, 0.02f) << "straight back into a bombing run";
}

TEST(FlightBoss, TheBomberIsArmedByTheFlightsOneLevelDraw) {
  struct row {
    int lvl;
    int shown;
    int burst;
  };
  // Engines go 2, 4, 6 and bursts 1, 2, 5 for levels 1, 2 and 5, so the two do not grow by one
  // shared rule. Each row needs its own world because the bomber is armed once per flight.
  for (row r : {row{1, 2, 1}, row{2, 4, 2}, row{5, 6, 5}}) {
    boss_world w;
    w.build();
    w.add_flight(r.lvl);
    w.runner.step(1);
    w.po->ene_plane->set_active(true);
    int shown = 0;
    // Engines a level does not use stay in the array but are inactive, so the active ones are
    // counted instead of the array's size.
    for (const auto& e : w.pe->engines) shown += e.en_GO->active_self() ? 1 : 0;
    EXPECT_EQ(w.pe->lvl, r.lvl);
    EXPECT_EQ(shown, r.shown) << "level " << r.lvl;
    EXPECT_EQ(w.pe->canon_bullets_max, r.burst) << "level " << r.lvl;
  }
}

TEST(FlightBoss, BulletsWearAnEngineDownOnlyWhileEngaged) {
  boss_world w;
  w.build();
  w.add_flight(1);
  w.runner.step(1);
  eng::object* e = w.po->ene_plane.try_get();
  e->set_active(true);
  // The hero is at height 1, the reference for being engaged: the bomber is tried first 3 below
  // him, then level with him.
  w.hv->game_object().transform.set_position({0, 1, 0});
  plane_enemy::_engine& en = w.pe->engines[1];
  auto shoot = [&](vec3 bomber_at) {
    // The bomber is moved first, because the engine's world position follows from it and the
    // bullet is then placed 0.5 short of that engine. A bullet found switched off after one frame
    // was used up by a hit, so the lambda returns true.
    e->transform.set_position(bomber_at);
    const vec3 ep = en.en_GO->transform.position();
    eng::object* b = w.po->plane_shot_trail[0].try_get();
    b->get_component<bullet>()->set_enabled(false);  // held where it is put
    b->set_active(true);
    b->transform.set_position(vec3(ep.x - 0.5f, 0, ep.z));
    w.runner.step(1);
    return !b->active_self();
  };
  EXPECT_FALSE(shoot({5, -2, 0})) << "underneath: not engaged, the bullet passes";
  // The engine still has its full 20 after the miss, so the 19 below comes from exactly one hit.
  EXPECT_EQ(en.life, 20);
  EXPECT_TRUE(shoot({5, 1, 0})) << "level with the hero and ahead: hit";
  EXPECT_EQ(en.life, 19);
  EXPECT_EQ(en.vint->tag, "ene_target");
}

TEST(FlightHazards, AirBombsSwallowBulletsAndBurstOnTheHeroWomenAreCaughtBehindThem) {
  boss_world w;
  w.build();
  w.add_flight(1);
  w.runner.step(1);
  w.hv->game_object().transform.set_position({0, 0, 0});
  w.pl->temp_infinity_lifes = true;

  // A bullet 0.2 behind a bomb's centre is swallowed; the bomb stays.
  eng::particle_system* ab = w.po->air_bombs.try_get();
  // Each bomb is one particle of the air_bombs system, which is why the particle count shows
  // whether it survived.
  w.po->add_airbomb({10, 0, 3}, 0);
  eng::object* b = w.po->plane_shot_trail[0].try_get();
  b->get_component<bullet>()->set_enabled(false);  // held where it is put
  b->set_active(true);
  b->transform.set_position({9.8f, 0, 3.5f});
  w.runner.step(1);
  EXPECT_FALSE(b->active_self());
  EXPECT_EQ(ab->particle_count(), 1);

  // A bomb whose point 0.25 behind it is within 1.1 of the hero bursts.
  w.po->add_airbomb({1.3f, 0, 0}, 0);
  // The point behind the new bomb is at 1.3 - 0.25 = 1.05 from the hero, just inside 1.1. The
  // first bomb at x 10 is far out of reach, so one particle must remain.
  w.runner.step(2);
  EXPECT_EQ(ab->particle_count(), 1) << "the near one burst, the far one waits";

  // A woman 0.5 ahead of the catch circle's edge in x is caught.
  const int saved = w.m->girl_saved;
  // She starts 2 above the hero and still counts as caught two frames later, so the height does
  // not keep her out of the circle.
  w.po->add_falling_woman({1.7f, 2, 0});
  w.runner.step(2);
  EXPECT_EQ(w.m->girl_saved, saved + 1);
  EXPECT_GT(w.pl->hero_get_woman, 0.9f) << "the carrying pose starts";
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST(FlightFeeder, LaysTakeoffThreeInAirGroundsAndHoldsUntilTheScenarioEndsThenLandsIntoTheNextZone) {
  ride_test::world w;
  w.build();
  // The builders are empty because only the prefabs' addresses matter: the laid pieces are
  // recognised by pointer.
  const eng::prefab takeoff("takeoff", [](eng::object&) {}), in_air("in_air", [](eng::object&) {}),
      landing("landing", [](eng::object&) {}), after("after", [](eng::object&) {});
  mt10_flight* m = nullptr;
  w.runner.build([&] {
    eng::object* o = eng::scene::create_object("mt10_flight");
    o->set_active(false);
    m = o->add_component<mt10_flight>();
    m->GR_takeoff = &takeoff;
    m->GR_in_air = &in_air;
    m->GR_landing = &landing;
    m->GR_after_landing = &after;
    // The start zone, the air zone and the target zone all differ, so each switch can be seen:
    // forest, then air, then ice.
    m->zone_to = levels::zones_types::ice;
  });
  w.runner.step(1);
  w.lv->cur_zone_type = levels::zones_types::forest;
  eng::object* root = S::cam_root.try_get();
  ASSERT_NE(root, nullptr);
  std::vector<const eng::prefab*> laid;
  std::vector<int> progress;
  // One feeding moment a piece: the camera nears the build end, the piece is laid, the hero rides on.
  auto feed = [&] {
    // With the camera at the build end the mission queues a piece. It is taken off the list and
    // the end moves on by 15, in place of the real road building. The second update lets the
    // mission see the hero's new position, 20 behind the new end. False means nothing was queued.
    root->transform.set_position(vec3(w.lv->ground_build_x, 0, 0));
    m->update();
    if (w.lv->Load_List.empty()) return false;
    laid.push_back(w.lv->Load_List.front());
    w.lv->Load_List.clear();
    w.lv->ground_build_x += 15;
    progress.push_back(m->change_zone_progress);
    w.hv->game_object().transform.set_position(vec3(w.lv->ground_build_x - 20, 1, 0));
    m->update();
    return true;
  };
  // Seven pieces are one takeoff and six in-air grounds, more than the three the flight needs, so
  // the surplus shows that the feeder is waiting for level_fin.
  for (int i = 0; i < 7; ++i) ASSERT_TRUE(feed());
  const std::vector<const eng::prefab*> held{&takeoff, &in_air, &in_air, &in_air, &in_air, &in_air, &in_air};
  EXPECT_EQ(laid, held) << "in-air grounds go on while the scenario runs";
  EXPECT_EQ(m->change_zone_progress, 2);
  EXPECT_EQ(w.lv->cur_zone_type, levels::zones_types::air) << "the air zone once past the switch point";

  // Ending the scenario is all that releases the feeder: the next piece is the landing, and the
  // one after it closes the zone part.
  m->level_fin = true;
  ASSERT_TRUE(feed());
  EXPECT_EQ(laid.back(), &landing);
  EXPECT_EQ(progress.back(), 3);
  EXPECT_EQ(w.lv->cur_zone_type, levels::zones_types::ice) << "the next zone as the landing is queued";
  ASSERT_TRUE(feed());
  EXPECT_EQ(laid.back(), &after);
  EXPECT_TRUE(m->run_end_finishes_zone_part());
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST(AirMine, DriftsForwardAfterEachHitAndGoesWhenItsLifeRunsOut) {
  ride_test::world w;
  w.build();
  eng::object* mine = nullptr;
  w.runner.build([&] { mine = eng::instantiate(content::air_mine_template(), vec3(10, 0, 0)); });
  w.runner.step(2);
  npc_life* life = mine->get_component<npc_life>();
  ASSERT_NE(life, nullptr);
  // The mine must have more than one life, or the single hit below would destroy it and there
  // would be no drift to measure.
  ASSERT_GT(life->life, 1);
  EXPECT_NEAR(mine->transform.position().x, 10, 1e-4f);
  // Lowering the life directly stands in for a hit, so the mine reacts to the loss itself and
  // needs no bullet.
  life->life -= 1;
  w.runner.step(30);
  const float after_hit = mine->transform.position().x;
  EXPECT_GT(after_hit, 10.3f) << "nudged forward";
  // The first half second must carry it more than 0.3, the next three seconds less than 0.5, so
  // the push has to die away.
  w.runner.step(180);
  EXPECT_LT(mine->transform.position().x - after_hit, 0.5f) << "and easing to rest";
  // The mine is found under this name while it lives; otherwise a wrong name would make the search
  // after its death succeed for no reason.
  ASSERT_EQ(eng::scene::find("air_mine(Clone)"), mine);
  life->life = 0;
  w.runner.step(2);
  EXPECT_EQ(eng::scene::find("air_mine(Clone)"), nullptr) << "gone in its two harmless bursts";
}

TEST(AirMine, InAirPiecesCarryMinesAtThePlanesHeightAndSweepThoseLeftBehind) {
  ride_test::world w;
  w.build();
  w.po->air_mine = &content::air_mine_template();
  int laid = 0;
  for (int i = 0; i < 24; ++i) {
    w.lv->ground_build_x += 15;
    w.runner.build([&] { w.po->build_in_air_ground(); });
    // A mine belongs to the new piece only if it sits at that piece's middle, 7.5 behind the build
    // end. When a piece brings none, back() is still an older mine and the distance check leaves
    // it uncounted.
    eng::object* last = w.po->air_mines.empty() ? nullptr : w.po->air_mines.back().try_get();
    if (last && std::abs(last->transform.position().x - (w.lv->ground_build_x - 7.5f)) < 1e-3f) {
      ++laid;
      EXPECT_FLOAT_EQ(last->transform.position().y, 1) << "its body bobs level with the plane";
      EXPECT_LE(std::abs(last->transform.position().z), 2);
    }
    // Handles of destroyed mines may still be in the list, so empty ones are skipped. The limit of
    // 60 is four pieces of 15.
    for (const auto& m : w.po->air_mines) {
      if (const eng::object* o = m.try_get()) {
        EXPECT_GE(o->transform.position().x, w.lv->ground_build_x - 60) << "one far behind is swept";
      }
    }
  }
  EXPECT_GT(laid, 4) << "about every other piece";
  EXPECT_LT(laid, 20);
  w.runner.build([&] { w.po->clear_pool(""); });
  EXPECT_TRUE(w.po->air_mines.empty()) << "a clear takes them all";
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST(FlightBonus, ThrowsOneOverheadThenAWomanEveryFewSecondsFromAheadThenEnds) {
  boss_world w;
  w.build();
  w.add_flight(1);
  w.runner.step(1);
  w.hv->game_object().transform.set_position({0, 1, 30});  // out of reach: none is caught
  int frames = 0;
  // The limit of 40 seconds turns a scenario that does not end into a failed check instead of an
  // endless loop.
  while (!w.m->level_fin && frames < 60 * 40) {
    w.runner.step(1);
    w.m->update_bonus();
    ++frames;
    // The overhead woman has to be thrown before stage 2 starts; the failure is recorded without
    // stopping the run.
    if (w.m->boss_attak_phase_stage == 2 && w.m->girl_dropped == 0) ADD_FAILURE() << "no woman overhead";
  }
  EXPECT_TRUE(w.m->level_fin);
  // The passes add up to 0.67 + 1.33 + 20 = 22 seconds, about 1320 frames.
  EXPECT_NEAR(frames / 60.0f, 1 / 1.5f + 1 / 0.75f + 20, 0.5f) << "the two passes";
  // One overhead, then one each 0.9 s while the ahead pass is below 0.96 of its 20 s.
  EXPECT_NEAR(w.m->girl_dropped, 1 + static_cast<int>(0.96f * 20 / 0.9f), 1);
  EXPECT_EQ(w.m->girl_saved, 0);
}

}  // namespace
}  // namespace game
