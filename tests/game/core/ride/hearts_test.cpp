// The hit rule, the hero's down timers and their screens, the extra-heart offer, the heart display, the
// shield and the advert rewards.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/mathf.h"
#include "engine/services/fake_services.h"
#include "game/core/tovik.h"
#include "game/missions/mt04_race.h"
#include "ride_fixture.h"

namespace {

using game::player;

TEST(HitRule, Table) {
  struct row {
    int hearts;
    float god;
    player::hit_result result;
    int hearts_after;
    float god_after;
    bool wrecked;
  };
  const row rows[] = {
      {1, 0, player::hit_result::heart_lost, 0, 1, false},  // 2.5 s of invulnerability
      {2, 0, player::hit_result::heart_lost, 1, 1, false},
      {1, 0.1f, player::hit_result::protected_hit, 1, 0.3f, false},  // clamped up to 0.3
      {1, 0.6f, player::hit_result::protected_hit, 1, 0.6f, false},
      {0, 0.5f, player::hit_result::protected_hit, 0, 0.5f, false},  // no heart but invulnerable
      {0, 0, player::hit_result::wrecked, 0, 0, true},
      {1, 2.5f, player::hit_result::protected_hit, 1, 1, false},  // clamped down to 1
  };
  for (const row& r : rows) {
    ride_test::world w;
    w.build();
    w.runner.step(1);
    for (int i = 0; i < r.hearts; ++i) ASSERT_TRUE(w.give_heart());
    w.hv->god_culldown = r.god;
    EXPECT_EQ(w.pl->hit_rule(*w.hv), r.result) << r.hearts << " hearts, god " << r.god;
    EXPECT_EQ(static_cast<int>(w.pl->hero_lifes.size()), r.hearts_after);
    EXPECT_NEAR(w.hv->god_culldown, r.god_after, 1e-6f);
    EXPECT_EQ(w.hv->crashed(), r.wrecked);
    // A wrecked vehicle is left alone by every further hazard.
    if (r.wrecked) {
      EXPECT_EQ(w.pl->hit_rule(*w.hv), player::hit_result::ignored);
    }
  }
}

// The hearts are the hero's: a rival hit while the hero has some is still wrecked, unless invulnerable.
TEST(HitRule, ARivalNeverSpendsTheHerosHearts) {
  for (float god : {0.0f, 0.5f}) {
    ride_test::world w;
    w.build();
    eng::object* rival = nullptr;
    w.runner.build([&] { rival = w.add_rival(eng::vec3(0, 0, 3)); });
    w.runner.step(1);
    ASSERT_TRUE(w.give_heart());
    game::bike* rv = game::tovik::bbikeS(rival);
    ASSERT_NE(rv, nullptr);
    rv->god_culldown = god;
    const auto r = w.pl->hit_rule(*rv);
    EXPECT_EQ(w.pl->hero_lifes.size(), 1u) << god;
    EXPECT_EQ(rv->crashed(), god == 0) << god;
    EXPECT_EQ(r, god == 0 ? player::hit_result::wrecked : player::hit_result::protected_hit);
  }
}

TEST(HitRule, ASecondHitWithinTheInvulnerabilityCostsNothing) {
  ride_test::world w;
  w.build();
  w.runner.step(1);
  ASSERT_TRUE(w.give_heart());
  ASSERT_TRUE(w.give_heart());
  w.pl->hit_rule(*w.hv);
  w.runner.step_seconds(1.0f);
  EXPECT_EQ(w.pl->hit_rule(*w.hv), player::hit_result::protected_hit);
  EXPECT_EQ(w.pl->hero_lifes.size(), 1u);
  EXPECT_GE(w.hv->god_culldown, 0.3f);
}

// Steps until the hero has been down for t seconds (the down timer of its entry).
void down_until(ride_test::world& w, float t) {
  w.runner.step_until([&] { return w.pl->bikers[0].crash_timer >= t; }, 600);
}

TEST(DownTimers, WithoutHeartsTheRunEndOpensOnceAfterOneAndAQuarterSeconds) {
  ride_test::world w;
  w.build();
  w.runner.step(1);
  w.wreck_hero();
  down_until(w, 1.2f);
  EXPECT_FALSE(w.shown(w.nui->elements.dead, 1));
  w.runner.step(6);
  EXPECT_TRUE(w.shown(w.nui->elements.dead, 1));
  EXPECT_FALSE(w.shown(w.nui->elements.life, 0)) << "no life screen without a heart";
  // Hidden again by hand: a later frame must not open it a second time.
  w.nui->elements.dead[1]->status = false;
  w.runner.step(60);
  EXPECT_FALSE(w.shown(w.nui->elements.dead, 1));
}

TEST(DownTimers, WithAHeartTheLifeScreenOpensAtThreeQuartersAndNothingMore) {
  ride_test::world w;
  w.build();
  w.runner.step(1);
  ASSERT_TRUE(w.give_heart());
  w.wreck_hero();
  down_until(w, 0.7f);
  EXPECT_FALSE(w.shown(w.nui->elements.life, 0));
  down_until(w, 0.8f);
  EXPECT_TRUE(w.shown(w.nui->elements.life, 0));
  down_until(w, 2.0f);
  EXPECT_FALSE(w.shown(w.nui->elements.dead, 1));
}

TEST(DownTimers, OnlyTheHerosTimerOpensScreens) {
  ride_test::world w;
  w.build();
  eng::object* rival = nullptr;
  // Steering switched off (hit by a gun), kept level with the hero so it is not left behind.
  w.runner.build([&] { rival = w.add_rival(eng::vec3(0, 0, 3), false); });
  w.runner.step(1);
  game::bike* rv = game::tovik::bbikeS(rival);
  ASSERT_NE(rv, nullptr);
  // Seated now that its vehicle has its seat, so the wreck throws it off.
  rival->get_component<game::biker>()->biker2bike();
  rv->crash(eng::vec3(0));
  w.hv->movement_enable = false;
  w.runner.step_until([&] { return w.pl->bikers[1].crash_timer > 2; }, 200);
  ASSERT_GT(w.pl->bikers[1].crash_timer, 2);
  EXPECT_FALSE(w.shown(w.nui->elements.dead, 1));
  EXPECT_FALSE(w.shown(w.nui->elements.life, 0));
  EXPECT_TRUE(rv->crashed()) << "a rival without steering is not respawned either";
}

TEST(DownTimers, TheShieldKeepsBothScreensShut) {
  ride_test::world w;
  w.build();
  w.runner.step(1);
  w.wreck_hero();
  w.pl->Hero_shield_active = 100;
  down_until(w, 3.0f);
  EXPECT_FALSE(w.shown(w.nui->elements.dead, 1));
  EXPECT_FALSE(w.shown(w.nui->elements.life, 0));
}

TEST(DownTimers, BeforeTheTutorialOrInARaceTheHeroComesBackAtOnce) {
  for (bool race : {false, true}) {
    ride_test::world w;
    w.build();
    if (race) {
      w.runner.build([&] {
        eng::object* m = eng::scene::create_object("race");
        m->add_component<game::mt04_race>()->set_enabled(false);
        w.lv->current_mission = m;
      });
    } else {
      w.pl->help.main_game = false;
    }
    w.runner.step(1);
    w.wreck_hero();
    ASSERT_TRUE(w.hv->crashed());
    down_until(w, 1.2f);
    EXPECT_TRUE(w.hv->crashed()) << (race ? "race" : "tutorial") << ": still down just before 1.25 s";
    EXPECT_GT(w.pl->bikers[0].crash_timer, 1.19f);
    // Back within the frame that passes 1.25 s.
    w.runner.step_until([&] { return w.pl->bikers[0].crash_timer == 0; }, 5);
    EXPECT_EQ(w.pl->bikers[0].crash_timer, 0) << (race ? "race" : "tutorial");
    EXPECT_FALSE(w.hv->crashed());
    EXPECT_FALSE(w.shown(w.nui->elements.dead, 1));
  }
}

// Mended: a heart that arrives between 0.75 s and 1.25 s (an advert that became ready late) used to
// miss the life screen's moment and keep the run-end screen shut too, leaving the hero down for good.
TEST(DownTimers, AHeartOfferedLateStillOpensTheLifeScreen) {
  ride_test::world w;
  w.build();
  w.pl->current_score = game::tovik::cod(30);  // a run worth an extra heart
  w.runner.step(1);
  w.wreck_hero();
  down_until(w, 0.9f);
  ASSERT_TRUE(w.pl->hero_lifes.empty());
  eng::fake_services::adverts().set_ready("rewardedVideo", true);
  w.runner.step(2);
  ASSERT_TRUE(w.pl->extra_life) << "the offer is made";
  ASSERT_EQ(w.pl->hero_lifes.size(), 1u);
  EXPECT_TRUE(w.shown(w.nui->elements.life, 1)) << "the life screen shows the offer";
  // Refused: the heart goes and the run ends; the hero is not left waiting.
  w.pl->set_requested_event([&] { w.pl->no_extra_life(); });
  w.runner.step(2);
  EXPECT_TRUE(w.pl->hero_lifes.empty());
  EXPECT_TRUE(w.shown(w.nui->elements.dead, 1));
  // The refusal ended the run once; the down timer passing 1.25 s must not open the screen a second
  // time, which would close whatever the player opened from it meanwhile.
  ASSERT_LT(w.pl->bikers[0].crash_timer, 1.2f);
  w.nui->elements.game[0]->status = true;  // opened from the run-end screen
  w.nui->time_scale = 1;                   // play goes on behind it
  w.runner.step_until([&] { return w.pl->bikers[0].crash_timer > 1.5f; }, 120);
  ASSERT_GT(w.pl->bikers[0].crash_timer, 1.5f);
  EXPECT_TRUE(w.shown(w.nui->elements.game, 0));
  EXPECT_TRUE(w.shown(w.nui->elements.dead, 1));
}

// Mended: the offer used to be spent even when the pool had no heart to show for it.
TEST(ExtraHeart, AnOfferThePoolCannotShowIsKeptForLater) {
  ride_test::world w;
  w.build();
  w.pl->current_score = game::tovik::cod(30);
  eng::fake_services::adverts().set_ready("rewardedVideo", true);
  w.runner.step(1);
  for (const auto& h : w.po->heart_lifes) h->set_active(true);  // every pooled heart in use
  w.wreck_hero();
  w.runner.step(5);
  EXPECT_FALSE(w.pl->extra_life);
  EXPECT_TRUE(w.pl->hero_lifes.empty());
  w.po->heart_lifes[0]->set_active(false);
  w.runner.step(2);
  EXPECT_TRUE(w.pl->extra_life);
  EXPECT_EQ(w.pl->hero_lifes.size(), 1u);
}

TEST(ExtraHeart, OfferedOnlyForARunWorthIt) {
  struct row {
    int score, best;
    bool offered;
  };
  const row rows[] = {{21, 1000, true}, {5, 6, true}, {5, 10, false}, {20, 0, true}, {0, 0, false}};
  for (const row& r : rows) {
    ride_test::world w;
    w.build();
    w.pl->current_score = game::tovik::cod(r.score);
    w.pl->max_score = game::tovik::cod(r.best);
    eng::fake_services::adverts().set_ready("rewardedVideo", true);
    w.runner.step(1);
    w.wreck_hero();
    w.runner.step(3);
    EXPECT_EQ(w.pl->extra_life, r.offered) << r.score << " of best " << r.best;
  }
}

TEST(ExtraHeart, AFinishedAdvertBringsTheHeroBackOnce) {
  ride_test::world w;
  w.build();
  w.pl->current_score = game::tovik::cod(30);
  eng::fake_services::adverts().set_ready("rewardedVideo", true);
  w.runner.step(1);
  w.wreck_hero();
  down_until(w, 1.0f);
  ASSERT_TRUE(w.pl->extra_life);
  w.pl->set_requested_event([&] { w.pl->add_extra_life(); });
  w.runner.step(2);
  EXPECT_TRUE(w.pl->extra_life_used);
  EXPECT_TRUE(w.pl->hero_lifes.empty());
  EXPECT_FALSE(w.hv->crashed());
  EXPECT_EQ(w.pl->bikers[0].crash_timer, 0);
  // Wrecked again in the same run: no second offer.
  w.runner.step(10);
  w.wreck_hero();
  w.runner.step(5);
  EXPECT_TRUE(w.pl->hero_lifes.empty());
}

TEST(Hearts, ATapOnTheLifeScreenSpendsAHeartOnceItHasGrown) {
  ride_test::world w;
  w.build();
  w.runner.step(1);
  ASSERT_TRUE(w.give_heart());
  ASSERT_TRUE(w.give_heart());
  w.wreck_hero();
  down_until(w, 0.8f);
  ASSERT_TRUE(w.shown(w.nui->elements.life, 0));
  w.runner.step(1);
  const float scale = w.pl->hero_lifes.front()->child(0)->local_scale().x;
  ASSERT_LT(scale, 2);
  w.pl->player_action();
  EXPECT_EQ(w.pl->hero_lifes.size(), 2u) << "not grown yet";
  w.runner.step_until([&] { return w.pl->hero_lifes.front()->child(0)->local_scale().x > 2; }, 120);
  w.pl->player_action();
  EXPECT_EQ(w.pl->hero_lifes.size(), 1u);
  EXPECT_FALSE(w.hv->crashed());
  EXPECT_TRUE(w.hv->parachute) << "back on a parachute";
  EXPECT_EQ(w.nui->time_scale, 1);
}

TEST(Hearts, ThreeHeartsOrbitTheStoppedHeroAtThirdTurns) {
  ride_test::world w;
  w.build();
  w.runner.step(1);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(w.give_heart());
  w.runner.step_seconds(6);
  const eng::vec3 hp = w.hero->transform.position();
  float angles[3];
  for (int i = 0; i < 3; ++i) {
    const eng::vec3 p = w.pl->hero_lifes[static_cast<std::size_t>(i)]->transform.position();
    EXPECT_NEAR(p.y, 1, 0.05f);
    EXPECT_NEAR(std::hypot(p.x - hp.x, p.z - hp.z), 0.75f, 0.15f);
    angles[i] = std::atan2(p.x - hp.x, p.z - hp.z) * eng::mathf::rad2deg;
  }
  // The hearts trail their targets a little at rate 2: the steps are 120 within the lag.
  EXPECT_NEAR(std::fabs(eng::mathf::delta_angle(angles[0], angles[1])), 120, 15);
  EXPECT_NEAR(std::fabs(eng::mathf::delta_angle(angles[1], angles[2])), 120, 15);
}

TEST(Shield, AWreckUnderTheShieldRespawnsHighWithoutAParachute) {
  ride_test::world w;
  w.build();
  w.runner.step(1);
  w.pl->Hero_shield_active = 1.2f;
  w.wreck_hero();
  w.runner.step_until([&] { return !w.hv->crashed(); }, 120);
  EXPECT_FALSE(w.hv->crashed());
  EXPECT_GT(w.hv->game_object().transform.position().y, 400);
  EXPECT_FALSE(w.hv->parachute);
  EXPECT_TRUE(w.po->shield_restart->active_self());
}

TEST(Respawn, PlacesTheVehicleAboveTheRoadOnAParachuteHeadingBack) {
  ride_test::world w;
  w.build();
  w.runner.step(1);
  w.wreck_hero();
  w.runner.step(2);
  w.pl->crash_restart(w.hero, false);
  const eng::vec3 p = w.hv->game_object().transform.position();
  EXPECT_NEAR(p.y, 5, 1e-4f);
  EXPECT_TRUE(w.hv->parachute);
  EXPECT_TRUE(w.hv->movement_enable);
  EXPECT_EQ(w.hv->cur_movement_speed, 0);
  EXPECT_TRUE(w.hb->seated());
  EXPECT_EQ(w.hb->biker_do, game::biker::_biker_do::ride_bike);
}

// The respawn heads back toward the way line: a line rising in z ahead is met heading -45 (toward +z), a
// falling one heading +45; the vehicle is turned to that heading at once.
TEST(Respawn, HeadsBackTowardTheWayLine) {
  for (const float slope : {0.1f, -0.1f}) {
    ride_test::world w;
    w.build();
    w.runner.step(1);
    for (int x = -20; x < 200; ++x) w.lv->way_list.push_back({static_cast<float>(x), slope * x, 0});
    w.wreck_hero();
    w.runner.step(2);
    w.pl->crash_restart(w.hero, false);
    const float expect = slope > 0 ? -45.0f : 45.0f;
    EXPECT_EQ(w.hv->movement_angle, expect) << slope;
    EXPECT_EQ(w.hv->cur_movement_angle, expect) << slope;
    EXPECT_NEAR(w.hv->game_object().transform.euler_angles().y, expect < 0 ? 315.0f : 45.0f, 0.01f) << slope;
  }
}

// Parachutes come back to the pool once let go: landing after each of many respawns, the hero always
// hangs under one of the pool's two.
TEST(Respawn, EveryRespawnGetsAPooledParachuteBackFromTheLastLanding) {
  ride_test::world w;
  w.build();
  w.runner.step(1);
  for (int i = 0; i < 5; ++i) {
    w.wreck_hero();
    w.runner.step(2);
    w.pl->crash_restart(w.hero, false);
    eng::object* chute = w.hv->parachute.try_get();
    ASSERT_NE(chute, nullptr) << "respawn " << i;
    EXPECT_TRUE(chute == w.po->parasuits[0].try_get() || chute == w.po->parasuits[1].try_get()) << i;
    ASSERT_TRUE(w.runner.step_until([&] { return !w.hv->parachute; }, 600)) << "lands, respawn " << i;
    EXPECT_FALSE(chute->active_self()) << "folded away, respawn " << i;
  }
}

TEST(Respawn, ARaceRespawnNeverLandsBeyondTheLastPiece) {
  ride_test::world w;
  w.build();
  game::mt04_race* race = nullptr;
  w.runner.build([&] {
    eng::object* m = eng::scene::create_object("race");
    race = m->add_component<game::mt04_race>();
    race->set_enabled(false);
    w.lv->current_mission = m;
  });
  race->last_ground_X = 20;
  for (int x = -15; x < 60; ++x) w.lv->way_list.push_back({static_cast<float>(x), 0.5f, 0});
  w.runner.step(1);
  w.cam->CamPos = eng::vec3(30, 0, 0);
  w.cam->look_at = game::my_camera::_look_at::none;
  w.runner.step(1);
  w.pl->crash_restart(w.hero, false);
  EXPECT_NEAR(w.hv->game_object().transform.position().x, 16, 1e-3f);
  EXPECT_NEAR(w.hv->game_object().transform.position().z, 0.5f, 1e-3f) << "on the way line";
}

TEST(Rivals, SteerTowardTheWayLineOutsideTheBand) {
  struct row {
    float z_off;  // rider z minus the line's z
    float start, expected;
  };
  const row rows[] = {{0.2f, 45, 45}, {-0.2f, -45, -45}, {-0.3f, 45, -45}, {0.3f, -45, 45}};
  for (const row& r : rows) {
    ride_test::world w;
    w.build();
    w.lv->way_list.clear();
    for (int x = -20; x < 200; ++x) w.lv->way_list.push_back({static_cast<float>(x), 1.0f, 0});
    eng::object* rival = nullptr;
    w.runner.build([&] { rival = w.add_rival(eng::vec3(0, 0, 1.0f + r.z_off)); });
    auto* rb = rival->get_component<game::biker>();
    rb->biker2bike();
    game::bike* v = rb->vehicle();
    v->movement_enable = true;
    v->movement_angle = r.start;
    v->cur_movement_angle = r.start;
    w.pl->control_bikers();
    EXPECT_EQ(v->movement_angle, r.expected) << r.z_off;
  }
}

TEST(Rivals, NearTheShoreTheBorderWins) {
  ride_test::world w;
  w.build();
  w.lv->water_border = 4;
  w.lv->water_border_phase = 0.5f;
  w.lv->way_list.clear();
  for (int x = -20; x < 200; ++x) w.lv->way_list.push_back({static_cast<float>(x), 3.9f, 0});
  eng::object* rival = nullptr;
  w.runner.build([&] { rival = w.add_rival(eng::vec3(0, 0, 3.0f)); });
  auto* rb = rival->get_component<game::biker>();
  rb->biker2bike();
  game::bike* v = rb->vehicle();
  v->movement_enable = true;
  v->movement_angle = -45;
  w.pl->control_bikers();
  EXPECT_EQ(v->movement_angle, 45) << "1 inside the border turns away although the line lies further out";
}

TEST(Rivals, RespawnAfterOneAndAHalfSeconds) {
  ride_test::world w;
  w.build();
  for (int x = -15; x < 100; ++x) w.lv->way_list.push_back({static_cast<float>(x), 0, 0});
  eng::object* rival = nullptr;
  w.runner.build([&] { rival = w.add_rival(eng::vec3(2, 0, 3)); });
  rival->get_component<game::biker>()->biker2bike();
  w.runner.step(1);
  game::bike* v = rival->get_component<game::biker>()->vehicle();
  v->crash(eng::vec3(0));
  w.runner.step_until([&] { return w.pl->bikers[1].crash_timer > 1.4f; }, 200);
  EXPECT_TRUE(v->crashed());
  w.runner.step_until([&] { return !v->crashed(); }, 20);
  EXPECT_FALSE(v->crashed());
  EXPECT_EQ(w.pl->bikers[1].crash_timer, 0);
}

TEST(Rivals, ARivalLeftBehindGoesAndIsSweptOneAFrame) {
  ride_test::world w;
  w.build();
  eng::object *near = nullptr, *far1 = nullptr, *far2 = nullptr;
  w.runner.build([&] {
    near = w.add_rival(eng::vec3(-9, 0, 0), false);
    far1 = w.add_rival(eng::vec3(-11, 0, 0), false);
    far2 = w.add_rival(eng::vec3(-12, 0, 2), false);
  });
  eng::ref<eng::object> n(near), f1(far1), f2(far2);
  eng::ref<eng::object> f1v(far1->get_component<game::biker>()->bike);
  w.runner.step(1);
  EXPECT_TRUE(n);
  EXPECT_FALSE(f1);
  EXPECT_FALSE(f2);
  EXPECT_FALSE(f1v) << "with its vehicle";
  EXPECT_EQ(w.pl->bikers.size(), 4u) << "entries are swept on later frames";
  w.runner.step(1);
  EXPECT_EQ(w.pl->bikers.size(), 3u);
  w.runner.step(1);
  EXPECT_EQ(w.pl->bikers.size(), 2u);
}

// Mended: a vehicle wrecked while its rider was not seated (climbing on, standing by) left the rider
// never counted as down, so it was never respawned.
TEST(Rivals, AWreckedVehicleCountsItsUnseatedRiderAsDown) {
  ride_test::world w;
  w.build();
  for (int x = -15; x < 100; ++x) w.lv->way_list.push_back({static_cast<float>(x), 0, 0});
  eng::object* rival = nullptr;
  w.runner.build([&] { rival = w.add_rival(eng::vec3(2, 0, 3)); });
  w.runner.step(1);
  game::bike* v = rival->get_component<game::biker>()->vehicle();
  ASSERT_FALSE(rival->get_component<game::biker>()->seated());
  v->crash(eng::vec3(0));
  w.runner.step_until([&] { return !v->crashed(); }, 200);
  EXPECT_FALSE(v->crashed());
  EXPECT_TRUE(rival->get_component<game::biker>()->seated());
}

TEST(Riders, AIFlagsAreFoundByRiderOrVehicle) {
  ride_test::world w;
  w.build();
  eng::object* rival = nullptr;
  w.runner.build([&] { rival = w.add_rival(eng::vec3(5, 0, 0)); });
  eng::object* v = rival->get_component<game::biker>()->bike.get();
  EXPECT_TRUE(w.pl->get_AI(v));
  w.pl->switch_biker_AI(v, false);
  EXPECT_FALSE(w.pl->get_AI(rival));
  w.pl->set_AI(nullptr, true);
  EXPECT_FALSE(w.pl->get_AI(nullptr));
  // The hero steered by the computer ignores hazards.
  w.pl->set_AI(w.hero, true);
  w.runner.step(1);
  EXPECT_TRUE(w.hv->god);
  w.pl->set_AI(w.hero, false);
  w.runner.step(1);
  EXPECT_FALSE(w.hv->god);
}

}  // namespace
