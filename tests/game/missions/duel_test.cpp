// The duel: its level table, the gun's hit test, the gun-shot place's aim (the sight, the tap, the end, a
// pause, a bomb aim or the win cutting it short) and the rival kept near the camera, wrecked by its last
// life and the duel won a second later, also with the bot at the controls.
#include <gtest/gtest.h>

#include <cmath>

#include "content/scenes/main_game_scene.h"
#include "content/templates/missions/mission_templates.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/render/render_system.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/settings/settings.h"
#include "engine/test/test_runner.h"
#include "game/combat/shot_place.h"
#include "game/core/S.h"
#include "game/core/autoplay_bot.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/missions/mt08_duel.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/ui/NUI_menu.h"
#include "game/vehicles/bike.h"
#include "game/vehicles/biker.h"
#include "game/vehicles/burning.h"
#include "game/vehicles/my_camera.h"

namespace game {
namespace {

using eng::vec3;

TEST(DuelLevel, TheTableFollowsItsFormula) {
  struct row {
    int L, bombs;
    float speed;
    bool walls, mega;
  };
  const row rows[] = {
      {0, 1, 1.0f, false, false},
      {1, 1, 1.05f, false, false},
      {2, 2, 1.1f, false, false},
      {3, 2, 1.15f, false, false},
      {4, 3, 1.2f, true, false},
      {9, 5, 1.45f, true, false},
      {10, 6, 1.5f, true, true},
      // min(1 + 0.05 L, 1.6): 1.55 at L = 11, not the 1.5 a rounded table would show.
      {11, 6, 1.55f, true, true},
      {12, 7, 1.6f, true, true},
      {15, 8, 1.6f, true, true},
      {16, 8, 1.6f, true, true},
      {18, 8, 1.6f, true, true},
  };
  for (const row& r : rows) {
    const mt08_duel::level_row v = mt08_duel::level_values(r.L);
    EXPECT_EQ(v.bombs, r.bombs) << "L " << r.L;
    EXPECT_NEAR(v.drop_speed, r.speed, 1e-5f) << "L " << r.L;
    EXPECT_EQ(v.walls, r.walls) << "L " << r.L;
    EXPECT_EQ(v.megabomb_last, r.mega) << "L " << r.L;
  }
}

TEST(DuelShot, TheHitComparesDirectionsNotCosines) {
  const vec3 from(0, 0, 0);
  auto at_bearing = [](float rad, float d) { return vec3(d * std::sin(rad), 0, d * std::cos(rad)); };
  const vec3 ahead(7, 0, 1);
  const float to = std::atan2(ahead.x, ahead.z);
  EXPECT_TRUE(mt08_duel::shot_hits(from, ahead * 0.8f, ahead)) << "on the rival";
  EXPECT_TRUE(mt08_duel::shot_hits(from, at_bearing(to + 0.08f, 5), ahead));
  EXPECT_FALSE(mt08_duel::shot_hits(from, at_bearing(to - 0.12f, 5), ahead));
  // The same cosine of the bearing, mirrored in x: behind the rider.
  EXPECT_FALSE(mt08_duel::shot_hits(from, vec3(-5.6f, 0, 0.8f), ahead));
  // Across the road a cosine is flat: 20 degrees off changed it by only 0.06.
  const vec3 across(0, 0, 6);
  EXPECT_FALSE(mt08_duel::shot_hits(from, at_bearing(20 * eng::mathf::deg2rad, 5), across));
  EXPECT_TRUE(mt08_duel::shot_hits(from, at_bearing(0.05f, 5), across));
}

// ---- in the released scene, past the tutorial, with the duel as the run's mission ----

class duel_scene : public ::testing::Test {
 protected:
  eng::test_runner runner{11};
  player* pl = nullptr;
  mt08_duel* duel = nullptr;
  shot_place* place = nullptr;
  bike* hv = nullptr;

  void SetUp() override {
    content::register_main_game_scene();
    ASSERT_TRUE(runner.load("main_game_scene"));
    runner.step(1);
    for (const char* k : {"language", "main_start", "main_game", "first_education_finished", "mt01_first",
                          "mt08_warning", "first_shot_place", "first_shot_attack"})
      eng::settings::set_int(k, 1);
    ASSERT_TRUE(runner.load("main_game_scene"));
    levels* lv = eng::scene::find_objects_of_type<levels>().front();
    lv->missions_order = {&content::mission_template("mt08_duel"), &content::mission_template("mt01_route")};
    runner.step(1);
    pl = S::PL.try_get();
    ASSERT_TRUE(runner.step_until(
        [&] {
          duel = levels::kind_of<mt08_duel>(S::LVLS->current_mission);
          return duel && duel->opponent && pl->Hero_bike;
        },
        600));
    hv = pl->Hero_bike.try_get();
    place = S::POOL->S_place.try_get();
    ASSERT_NE(place, nullptr);
    ASSERT_TRUE(pl->shot_target);
  }
  eng::object& rival() { return *duel->opponent; }
  eng::object& sight() { return *pl->shot_target; }
  void tap() {
    runner.input.finger_down(eng::vec2(640, 200));
    runner.step(1);
    runner.input.finger_up(eng::vec2(640, 200));
  }
  // The hero armed and riding, the place laid under it: the aim starts.
  void start_aim() {
    pl->Hero_biker->enable_gun = true;
    hv->movement_enable = true;
    S::POOL->add_S_place(hv->game_object().transform.position(), &rival());
    for (int i = 0; i < 120 && place->effect_time == 0; ++i) {
      const vec3 p = hv->game_object().transform.position();
      place->game_object().transform.set_position(vec3(p.x, 0.125f, p.z));
      pl->Hero_biker->biker_do = biker::_biker_do::ride_bike;
      hv->cur_movement_speed = 5;
      runner.step(1);
    }
    ASSERT_GT(place->effect_time, 0) << "the aim started";
  }
  // Puts the aim clock where the next frame's swing lands the sight on the rival (or 0.2 rad off it).
  void sight_on_rival_next_frame(bool on) {
    const float t = on ? 0.8f / 3.0f : 0.8f / 3.0f + 0.2f / 3.0f;  // sin(900 t - 60) is 0 at t = 4/15
    place->effect_time = t - shot_place::aim_speed * runner.frame_time();
  }
};

TEST_F(duel_scene, TheRivalWaitsThenRidesWithinElevenOfTheCameraRoot) {
  const bike* rv = duel->opp_bike_S.try_get();
  ASSERT_NE(rv, nullptr);
  EXPECT_TRUE(rv->god) << "only the hero's hits may wreck it";
  EXPECT_EQ(duel->cur_life, 1) << "zone 1, part 1";
  ASSERT_TRUE(runner.step_until([&] { return rv->movement_enable; }, 900)) << "the go trigger";
  eng::transform& t = duel->opponent_bikeT->transform;
  const float root = S::cam_root->transform.position().x;
  t.set_position(vec3(root + 30, t.position().y, t.position().z));
  runner.step(1);
  EXPECT_LE(t.position().x, S::cam_root->transform.position().x + mt08_duel::window + 0.2f);
  t.set_position(vec3(root - 30, t.position().y, t.position().z));
  runner.step(1);
  EXPECT_GE(t.position().x, S::cam_root->transform.position().x - mt08_duel::window - 0.2f);
}

TEST_F(duel_scene, TheAimSlowsTheWorldSwingsTheSightAndRunsOutWithoutAShot) {
  start_aim();
  EXPECT_FLOAT_EQ(S::NUI->time_scale, 0.025f);
  EXPECT_EQ(pl->Hero_biker->gun_target.try_get(), &rival());
  runner.step(1);
  EXPECT_TRUE(sight().active_self());
  EXPECT_TRUE(hv->auto_drift);
  EXPECT_FLOAT_EQ(hv->god_culldown, 0.6f);
  tap();
  EXPECT_LT(place->effect_time, 1) << "a tap in the first 0.6 s is ignored";
  EXPECT_EQ(pl->Hero_biker->attack_timer, 0);
  // The sight swings +-0.45 rad around the rival.
  float lo = 10, hi = -10;
  for (int i = 0; i < 60; ++i) {
    runner.step(1);
    const vec3 v = hv->game_object().transform.position();
    const vec3 s = sight().transform.position() - 10.0f * S::cam_root_s->wiev_vec - v;
    const vec3 r = rival().transform.position() - v;
    const float off = std::remainder(std::atan2(s.x, s.z) - std::atan2(r.x, r.z), 6.2831853f);
    lo = std::min(lo, off);
    hi = std::max(hi, off);
  }
  EXPECT_GT(hi, 0.3f);
  EXPECT_LT(lo, -0.3f);
  EXPECT_LT(hi, 0.5f);
  ASSERT_TRUE(runner.step_until([&] { return !place->active; }, 300)) << "about 4 unscaled seconds";
  EXPECT_FALSE(sight().active_self());
  EXPECT_FLOAT_EQ(S::NUI->time_scale, 1);
  EXPECT_FALSE(hv->auto_drift);
  EXPECT_EQ(pl->Hero_biker->gun_target.try_get(), nullptr) << "no shot: the gun's target is cleared";
  EXPECT_EQ(duel->cur_life, 1);
}

TEST_F(duel_scene, AShotOnTheRivalWrecksItsLastLifeAndTheDuelEndsASecondLater) {
  start_aim();
  runner.step(2);
  sight_on_rival_next_frame(true);
  tap();
  EXPECT_EQ(place->effect_time, shot_place::shot_done);
  EXPECT_FALSE(place->active);
  EXPECT_FALSE(sight().active_self());
  EXPECT_EQ(duel->cur_life, 0);
  EXPECT_TRUE(duel->opp_bike_S->crashed());
  EXPECT_FALSE(duel->opp_bike_S->god);
  const auto fires = eng::scene::find_objects_of_type<burning>();
  ASSERT_EQ(fires.size(), 1u) << "the wreck burns";
  EXPECT_TRUE(fires[0]->parent->transform.is_child_of(&duel->opp_bike_S->game_object().transform));
  const int skulls = pl->cur_stat.skulls;
  EXPECT_FALSE(pl->get_AI(&rival())) << "its steering is off";
  EXPECT_GT(S::NUI->slomo_timer, 0.9f);
  ASSERT_TRUE(runner.step_until([&] { return !levels::kind_of<mt08_duel>(S::LVLS->current_mission); }, 600));
  EXPECT_EQ(pl->cur_stat.skulls, skulls + 1);
  EXPECT_EQ(pl->check_checkpoint_type, player::_CPtype::middle);
}

TEST_F(duel_scene, AShotBesideTheRivalMisses) {
  duel->cur_life = duel->max_life = 2;
  start_aim();
  runner.step(2);
  sight_on_rival_next_frame(false);
  tap();
  EXPECT_EQ(place->effect_time, shot_place::shot_done) << "fired";
  EXPECT_EQ(duel->cur_life, 2);
  EXPECT_FALSE(duel->opp_bike_S->crashed());
}

TEST_F(duel_scene, APauseHoldsTheAimAndItsTapNeverFires) {
  start_aim();
  runner.step(20);
  S::NUI->pause = true;
  const float t = place->effect_time;
  tap();
  runner.step(30);
  EXPECT_EQ(place->effect_time, t) << "the aim stands still";
  EXPECT_EQ(pl->Hero_biker->attack_timer, 0) << "no shot";
  EXPECT_TRUE(place->active);
  S::NUI->pause = false;
  runner.step(1);
  EXPECT_GT(place->effect_time, t);
}

TEST_F(duel_scene, ABombAimOrTheWinCutsTheSightShortAndStillEndsIt) {
  start_aim();
  runner.step(10);
  ASSERT_TRUE(sight().active_self());
  // A bomb aim begins: the arrow shows and the bomb's slow motion is in force.
  pl->boom_arrow->set_active(true);
  S::NUI->time_scale = 0.025f;
  runner.step(1);
  EXPECT_FALSE(place->active);
  EXPECT_FALSE(sight().active_self()) << "the sight never stays up over the next taps";
  EXPECT_EQ(pl->Hero_biker->gun_target.try_get(), nullptr);
  EXPECT_FLOAT_EQ(S::NUI->time_scale, 0.025f) << "the bomb's slow motion stays";
  pl->boom_arrow->set_active(false);
  S::NUI->time_scale = 1;

  // The duel won meanwhile: the whole end runs.
  start_aim();
  runner.step(10);
  ASSERT_TRUE(sight().active_self());
  duel->cur_life = 0;
  runner.step(1);
  EXPECT_FALSE(place->active);
  EXPECT_FALSE(sight().active_self());
  EXPECT_FLOAT_EQ(S::NUI->time_scale, 1);
  EXPECT_FALSE(hv->auto_drift);
}

TEST_F(duel_scene, TheBotShootsTheArmedHerosRivalAndRidesOnPastTheDuel) {
  eng::log_capture logs;
  pl->temp_infinity_gun = true;  // armed throughout
  runner.build([&] { pl->game_object().add_component<autoplay_bot>(); });
  bool aimed = false;
  ASSERT_TRUE(runner.step_until(
      [&] {
        aimed = aimed || sight().active_self();
        return !levels::kind_of<mt08_duel>(S::LVLS->current_mission);
      },
      60 * 120))
      << "the duel ends";
  EXPECT_TRUE(aimed) << "a gun-shot place came in the volley";
  for (const auto& l : logs.lines())
    EXPECT_TRUE(l.level != eng::log_level::error && l.level != eng::log_level::warning) << l.text;
}

// The sight swinging over the rival, drawn offscreen by the scene's own camera ("duel_sight.png", next to
// the test binary).
TEST_F(duel_scene, TheSightAsSeen) {
  if (!eng::render_system::use_offscreen(540, 960)) GTEST_SKIP() << "no offscreen GL ES 3 context here";
  // The rival ahead of the hero, as it rides once it has caught up, and the duel's banner gone; the hero
  // kept from its bombs meanwhile.
  int frames = 0;
  ASSERT_TRUE(runner.step_until(
      [&] {
        pl->Hero_shield_active = 10;
        const bool ahead = rival().transform.position().x > hv->game_object().transform.position().x + 5;
        frames = ahead ? frames + 1 : 0;
        return frames > 120;
      },
      1800));
  start_aim();
  runner.step(50);
  ASSERT_TRUE(sight().active_self());
  ASSERT_TRUE(eng::render_system::instance().save_screenshot("duel_sight.png"));
}

}  // namespace
}  // namespace game
