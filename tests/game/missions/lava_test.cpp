// The lava mission on the ride world: the chase's depth and timer, the burn, the pass rules, the pads or
// bomb-drop places it lays, and the pieces of the lava's front.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_text.h"
#include "game/combat/bomb.h"
#include "game/combat/bomb_drop_place.h"
#include "game/core/tovik.h"
#include "game/missions/mt07_lava.h"
#include "game/missions/mt07_lavaGO.h"
#include "tests/game/core/ride/ride_fixture.h"

namespace {

using eng::vec3;
using game::mt07_lava;

struct lava_world {
  ride_test::world w;
  mt07_lava* m = nullptr;
  eng::object* lava = nullptr;
  eng::ui_text* timer_text = nullptr;

  explicit lava_world(int zone = 1) {
    w.build();
    w.runner.build([&] {
      w.element("indicator_0", w.nui->elements.indicators);
      eng::object* t = w.element("indicator_1", w.nui->elements.indicators);
      timer_text = eng::scene::create_object("time", t)->add_component<eng::ui_text>();
      lava = eng::scene::create_object("lava");
      lava->set_active(false);
      w.po->lava_mission_lavaGO = lava;
      w.pl->checkpoint_zone = game::tovik::cod(zone);
      eng::object* o = eng::scene::create_object("mt07_lava");
      m = o->add_component<mt07_lava>();
      m->lava_progress =
          eng::anim_curve::from_points({{0, -18}, {1, -1.2f}, {1.5f, 0.6f}}, eng::tangent_mode::linear);
      m->feed_road = false;
      w.lv->current_mission = o;
      // The mission stands in the scene's set-up as the first of a scene would: no road reset.
      w.lv->last_mission = o;
    });
    for (int x = -15; x < 200; ++x) w.lv->way_list.push_back({static_cast<float>(x), 0.0f, 0});
    w.runner.step(1);
    // The road is fed by hand here: the chase starts from x 5 and the hero stands at 12.
    m->X_start = 5;
    w.hv->game_object().transform.set_position(vec3(12, 0, 0));
  }
};

TEST(Lava, TheChaseLastsTenSecondsAndFiveMorePerCheckpointZoneUpToThirty) {
  for (auto [zone, secs] : {std::pair{1, 15.0f}, {3, 25.0f}, {4, 30.0f}, {7, 30.0f}})
    EXPECT_EQ(mt07_lava::timer_for_zone(zone), secs) << zone;
  lava_world l(3);
  EXPECT_EQ(l.m->lava_timer, 25);
  EXPECT_EQ(l.m->lava_timer_cur, 25);
  EXPECT_TRUE(l.lava->active_self());
}

TEST(Lava, TheBombVariantNeedsMoreThanTwoMissionsADrawOfZeroAndAHeadingOfExactlyZeroOr180) {
  struct row {
    float missions;
    int draw;
    float heading;
    bool bombs;
  };
  for (const row r : {row{3, 0, 0, true}, row{3, 0, 180, true}, row{2, 0, 0, false}, row{3, 1, 0, false},
                      row{5, 0, 90, false}, row{5, 0, 270, false}, row{5, 0, 179.9f, false}})
    EXPECT_EQ(mt07_lava::bomb_variant(r.missions, r.draw, r.heading), r.bombs)
        << r.missions << " " << r.draw << " " << r.heading;
}

TEST(Lava, TheLavaSurgesInThenCreepsWhileTheTimerCountsDownInTheIndicator) {
  lava_world l;
  l.w.runner.step_seconds(2.5f);
  // The start rate of 3.5 eases toward the creep of 0.05: a surge of about 0.7, then a slow climb.
  EXPECT_NEAR(l.m->delta, 0.05f, 0.01f);
  EXPECT_GT(l.m->to_hero_depth, 0.6f);
  EXPECT_LT(l.m->to_hero_depth, 0.9f);
  EXPECT_TRUE(l.m->AU_start_lava);
  EXPECT_TRUE(l.w.shown(l.w.nui->elements.indicators, 1));
  EXPECT_FALSE(l.w.shown(l.w.nui->elements.indicators, 0));
  EXPECT_NEAR(l.m->lava_timer_cur, 12.5f, 0.05f);
  EXPECT_EQ(l.timer_text->text(), "0:12");
  // The front follows the depth behind the hero.
  const float x = l.lava->transform.position().x;
  EXPECT_NEAR(x, 12 + l.m->lava_progress.evaluate(l.m->to_hero_depth), 0.2f);
  EXPECT_LT(x, 12);

  // A wreck stops the timer and lets the lava come on faster.
  const float t = l.m->lava_timer_cur, d = l.m->to_hero_depth;
  l.w.wreck_hero();
  l.w.runner.step_seconds(0.5f);
  EXPECT_EQ(l.m->lava_timer_cur, t);
  EXPECT_GT(l.m->to_hero_depth, d + 0.1f);
}

TEST(Lava, ABoostDrivesTheLavaBack) {
  lava_world l;
  l.w.runner.step_seconds(2);
  const float d = l.m->to_hero_depth;
  l.w.hv->speed_UP = 1;
  l.w.hv->cur_speed_UP = 1;
  l.w.runner.step_seconds(0.5f);
  EXPECT_LT(l.m->to_hero_depth, d - 0.05f);
}

TEST(Lava, ABurnCostsAHeartAndThrowsTheHeroForwardOrWrecksItWithoutOne) {
  struct row {
    bool heart;
    float god;
    bool heart_lost, wrecked;
    float god_after;
  };
  for (const row r : {row{true, 0, true, false, 1}, row{false, 0.5f, false, false, 0.5f},
                      row{false, 0.1f, false, false, 0.3f}, row{false, 0, false, true, 0}}) {
    SCOPED_TRACE(std::to_string(r.heart) + " " + std::to_string(r.god));
    lava_world l;
    if (r.heart) l.w.give_heart();
    l.w.hv->god_culldown = r.god;
    l.m->to_hero_depth = 1.2f;
    l.m->delta = 0;
    l.w.runner.step(1);
    EXPECT_EQ(l.w.pl->hero_lifes.empty(), true);
    EXPECT_EQ(l.w.hv->crashed(), r.wrecked);
    EXPECT_NEAR(l.m->to_hero_depth, 0.99f, 0.01f);
    if (!r.wrecked) {
      EXPECT_EQ(l.w.hv->speed_UP, 1);
      EXPECT_NEAR(l.w.hv->god_culldown, r.god_after, 0.02f);
    }
  }
}

TEST(Lava, TheMissionPassesOnlyOnceTheHeroIsThirtyPastTheStartAndTheLavaHasFallenBackCompletely) {
  lava_world l;
  l.m->to_hero_depth = 0;
  l.m->delta = -1;
  l.w.runner.step(5);
  // 7 past the start: the lava held at 0 does not end the chase.
  EXPECT_FALSE(l.m->lava_end);
  EXPECT_TRUE(l.lava->active_self());

  l.w.hv->game_object().transform.set_position(vec3(36, 0, 0));
  l.m->to_hero_depth = 0.3f;
  l.w.runner.step(1);
  // The lead is won: the lava recedes, and passes once it is gone.
  EXPECT_TRUE(l.m->lava_end);
  EXPECT_TRUE(l.lava->active_self());
  const int score = l.w.pl->current_score;
  l.w.runner.step_seconds(3);
  EXPECT_FALSE(l.lava->active_self());
  EXPECT_FALSE(l.w.shown(l.w.nui->elements.indicators, 1));
  // Passed: its score event raised once (a checkpoint is asked for too, and the run moves on).
  EXPECT_EQ(l.w.pl->current_score - score, 50);
}

TEST(Lava, EveryGroundAfterTheFirstGetsAPadOrABackwardBombDropPlaceAtItsMiddle) {
  lava_world l;
  eng::object* pad = nullptr;
  game::bomb_drop_place* place = nullptr;
  l.w.runner.build([&] {
    pad = eng::scene::create_object("short_boost");
    pad->set_active(false);
    l.w.po->short_boost.push_back(pad);
    eng::object* d = eng::scene::create_object("bomb_drop_place");
    d->set_active(false);
    place = d->add_component<game::bomb_drop_place>();
    l.w.po->B_drop_place.push_back(place);
  });
  // The first lava ground spans 20 .. 35: nothing on it.
  l.m->X_start = 20;
  l.w.lv->ground_build_x = 35;
  l.m->AfterLoad();
  EXPECT_FALSE(pad->active_self());
  // The next one gets its pad on the way line at its middle (the line's points stand a unit apart).
  l.w.lv->ground_build_x = 50;
  l.m->AfterLoad();
  EXPECT_TRUE(pad->active_self());
  EXPECT_NEAR(pad->transform.position().x, 42.5f, 0.51f);

  l.m->bomb_mod = true;
  l.w.lv->ground_build_x = 65;
  l.m->AfterLoad();
  ASSERT_TRUE(place->game_object().active_self());
  EXPECT_NEAR(place->game_object().transform.position().x, 57.5f, 0.51f);
  EXPECT_NEAR(place->game_object().transform.euler_angles().y, 180, 0.5f);
}

TEST(Lava, APieceWobblesLiesBackTowardTheSidesAndFlowsForwardAgainAfterAPush) {
  ride_test::world w;
  w.build(false);
  game::mt07_lavaGO* g = nullptr;
  w.runner.build([&] {
    eng::object* lava = eng::scene::create_object("lava");
    eng::object* piece = eng::scene::create_object("piece", lava);
    piece->transform.set_local_position(vec3(0, 0, 5));
    g = piece->add_component<game::mt07_lavaGO>();
  });
  w.runner.step(1);
  g->speed = 0;
  g->phase = 0;
  g->step(0);
  EXPECT_NEAR(g->transform().local_position().x, 0.5f, 1e-4f);
  EXPECT_EQ(g->transform().local_position().z, 5);
  // A bomb's push: thrown back, then the speed returns to forward and the piece comes back to 0.
  g->hold_affect = -2;
  for (int i = 0; i < 30; ++i) g->step(1.0f / 60);
  EXPECT_LT(g->offset, -0.5f);
  for (int i = 0; i < 300; ++i) g->step(1.0f / 60);
  EXPECT_EQ(g->offset, 0);
  EXPECT_GE(g->offset, -10);
}

}  // namespace

namespace {

TEST(Lava, ABombFallingIntoTheLavaHoldsItBackMostInItsLane) {
  lava_world l;
  l.lava->transform.set_position(vec3(10, 0, 0));
  game::mt07_lavaGO* piece[2];
  for (int i = 0; i < 2; ++i) {
    eng::object* c = eng::scene::create_object("piece", l.lava);
    c->transform.set_local_position(vec3(0, 0, 8.0f * static_cast<float>(i)));
    piece[i] = c->add_component<game::mt07_lavaGO>();
  }
  auto* b = eng::scene::create_object("bomb")->add_component<game::bomb>();
  b->reset_bomb(false);
  b->transform().set_position(vec3(8.5f, 0.5f, 0));
  l.m->hold_affect = 0;
  l.m->bomb_flying(*b);
  EXPECT_EQ(l.m->hold_affect, 0) << "not yet 2 behind the lava's front";
  EXPECT_EQ(b->banged, 0);
  b->transform().set_position(vec3(7.9f, 0.5f, 0));
  l.m->bomb_flying(*b);
  EXPECT_EQ(l.m->hold_affect, 1);
  EXPECT_NEAR(piece[0]->hold_affect, 10 * -0.2f * 0.66f * 1.5f, 1e-4f) << "in the bomb's lane";
  EXPECT_NEAR(piece[1]->hold_affect, 2 * -0.2f * 0.66f * 1.5f, 1e-4f) << "8 across";
  EXPECT_GT(b->banged, 0);
}

}  // namespace
