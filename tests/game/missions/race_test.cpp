// The race on the ride world, taking its rival from a tavern as a race start does: the set-up, the
// countdown, the road it queues, the rubber band and the contact push, the finish won or lost, and the
// supporters on the stand.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "engine/services/fake_services.h"
#include "engine/settings/settings.h"
#include "game/core/_save_load.h"
#include "game/core/tovik.h"
#include "game/missions/mt00_tavern.h"
#include "game/missions/mt04_race.h"
#include "game/missions/mt04_tribuna.h"
#include "tests/game/core/ride/ride_fixture.h"

namespace {

using eng::vec3;
using game::mt04_race;

// Sets up a race on the ride world and runs its first frame, so a test can check the set-up
// straight after construction. The race finds its rival through last_mission, which must therefore
// hold a tavern with opponent set before that frame. m->GR_land and m->GR_land_fin point at this
// object's own prefabs, so a race_world must not be copied or moved.
struct race_world {
  ride_test::world w;
  mt04_race* m = nullptr;
  eng::object* rival = nullptr;
  game::bike* rv = nullptr;
  game::mt04_tribuna* stand = nullptr;
  // Both prefabs build nothing; the road test tells them apart by name.
  eng::prefab land{"land", [](eng::object&) {}};
  eng::prefab fin{"fin", [](eng::object&) {}};

  // The race begins as it does after the tavern: the tavern (switched off) holds the rival.
  explicit race_world(int total_score = 0) {
    w.build();
    w.runner.build([&] {
      w.s->ref_SL = eng::scene::create_object("save_load")->add_component<game::_save_load>();
      game::S::SL = w.s->ref_SL;
      rival = w.add_rival(vec3(4, 0, 2));
      rv = game::tovik::bbikeS(rival);
      eng::object* t = eng::scene::create_object("mt00_tavern");
      auto* tavern = t->add_component<game::mt00_tavern>();
      tavern->set_enabled(false);
      tavern->opponent = rival;
      w.lv->last_mission = t;
      eng::object* st = eng::scene::create_object("tribune");
      stand = st->add_component<game::mt04_tribuna>();
      for (int i = 0; i < 3; ++i) {
        eng::object* s = eng::scene::create_object("supporter", st);
        s->transform.set_local_position(vec3(static_cast<float>(i), 0, 0));
        stand->supporters.push_back({s, nullptr, 0});
      }
      w.po->tribune = st;
      w.po->mt_tribune = stand;
      // Scores are held in coded form, so they go in through cod and are compared through decod.
      w.pl->total_score = game::tovik::cod(total_score);
      w.pl->score_lvl = game::tovik::cod(4);
      w.lv->start_from_race = true;
      eng::object* o = eng::scene::create_object("mt04_race");
      m = o->add_component<mt04_race>();
      m->GR_land = {&land};
      m->GR_land_fin = &fin;
      w.lv->current_mission = o;
    });
    for (int x = -15; x < 200; ++x) w.lv->way_list.push_back({static_cast<float>(x), 0.0f, 0});
    // Cleared before the first frame, so that a later true can only come from the race's start.
    w.pl->controlable = false;
    w.runner.step(1);
  }

  // Just past the release: the riders are still held at 2.4 s and free by 2.6 s.
  void past_countdown() { w.runner.step_seconds(2.6f); }

  // Both riders put at x, the hero on the line, the rival 3 across; the camera root at the hero.
  void put(float hero_x, float rival_x) {
    // The rival's allowed range is measured from the camera, so the camera is put at the hero to
    // give that range a known centre.
    w.cam->game_object().transform.set_position(vec3(hero_x, 0, 0));
    w.hv->game_object().transform.set_position(vec3(hero_x, 0, 0));
    w.hero->transform.set_position(vec3(hero_x, 0, 0));
    rv->game_object().transform.set_position(vec3(rival_x, 0, 3));
    rival->transform.set_position(vec3(rival_x, 0, 3));
  }
};

// A total of 1 or more lifts the level from 4 to 5 and is used up whole: 7 leaves 0, not 6. A
// total of 0 changes neither value.
TEST(Race, SetUpRaisesTheHeroismLevelFromAnyTotalAndStoresTheStartFlagsCleared) {
  for (int total : {0, 1, 7}) {
    SCOPED_TRACE(total);
    race_world r(total);
    EXPECT_EQ(game::tovik::decod(r.w.pl->score_lvl), total >= 1 ? 5 : 4);
    EXPECT_EQ(game::tovik::decod(r.w.pl->total_score), total >= 1 ? 0 : total);
    if (total >= 1) {
      EXPECT_EQ(game::tovik::decod(eng::settings::get_int("score_lvl")), 5);
    }
    // The fixture set this flag to true, so both the live value and the stored one show the race
    // clearing it.
    EXPECT_FALSE(r.w.lv->start_from_race);
    EXPECT_EQ(eng::settings::get_int("start_from_race"), 0);
    EXPECT_EQ(r.m->opponent.try_get(), r.rival);
    EXPECT_EQ(r.m->opp_bike_S.try_get(), r.rv);
    EXPECT_EQ(r.m->max_ground_count, 3);
    EXPECT_EQ(r.m->last_ground_X, 59);
  }
}

TEST(Race, TheCountdownHoldsBothRidersAndStartsThemAtHalfASecond) {
  race_world r;
  r.w.runner.step_seconds(2.4f);
  EXPECT_FALSE(r.w.hv->movement_enable);
  EXPECT_FALSE(r.rv->movement_enable);
  EXPECT_FALSE(r.w.pl->controlable);
  // The counter already reads 0 while both riders are held, so 0 here does not mean that the race
  // has begun.
  EXPECT_EQ(r.m->old_start_timer, 0);
  r.w.runner.step_seconds(0.2f);
  EXPECT_EQ(r.m->start_timer, 0);
  EXPECT_TRUE(r.w.hv->movement_enable);
  EXPECT_TRUE(r.rv->movement_enable);
  EXPECT_TRUE(r.w.pl->controlable);
  EXPECT_EQ(r.w.hv->speed_UP > 0, true);
}

TEST(Race, TheRoadIsTwoDrawnGroundsThenTheFinishGroundForAsLongAsTheCameraGoes) {
  race_world r;
  // Stops the camera from following, so that it stays where the test puts it.
  r.w.cam->look_at = game::my_camera::_look_at::none;
  // The first ground was queued at the race's first frame; each later one when the camera nears the end.
  ASSERT_EQ(r.w.lv->Load_List.size(), 1u);
  std::vector<std::string> queued{r.w.lv->Load_List.front()->name()};
  for (int i = 1; i < 5; ++i) {
    // Emptied by hand on each pass, so a size of 1 after the step means exactly one ground was
    // queued. The road's end and the camera move together through 0, 15, 30 and 45.
    r.w.lv->Load_List.clear();
    r.w.lv->ground_build_x = -15 + 15.0f * static_cast<float>(i);
    r.w.cam->game_object().transform.set_position(vec3(r.w.lv->ground_build_x, 0, 0));
    r.w.runner.step(1);
    ASSERT_EQ(r.w.lv->Load_List.size(), 1u);
    queued.push_back(r.w.lv->Load_List.front()->name());
  }
  // With max_ground_count at 3, the third ground is the finish, and it repeats so that the road
  // does not run out behind it.
  EXPECT_EQ(queued, (std::vector<std::string>{"land", "land", "fin", "fin", "fin"}));
  EXPECT_TRUE(r.w.po->tribune.try_get()->active_self());
  EXPECT_EQ(r.w.po->tribune.try_get()->transform.position().x, 61);
}

TEST(Race, TheRivalIsKeptWithinTenOfTheCameraAndTheTwoArePushedApartOnContact) {
  race_world r;
  r.past_countdown();
  r.w.cam->look_at = game::my_camera::_look_at::none;
  // With the camera at 20, a rival at 40 is brought back to 30 and one at 2 is brought up to 10.
  // Calling control_opponent directly tests a single correction without a frame of riding.
  for (float far : {40.0f, 2.0f}) {
    r.put(20, far);
    r.m->control_opponent();
    EXPECT_NEAR(r.rv->game_object().transform.position().x, far > 20 ? 30 : 10, 0.51f) << far;
  }
  r.put(20, 20);
  // Side by side and only 1 apart, both must give way: the hero below 0 and the rival beyond 1.
  r.rv->game_object().transform.set_position(vec3(20, 0, 1));
  r.m->control_opponent();
  EXPECT_LT(r.w.hv->game_object().transform.position().z, 0);
  EXPECT_GT(r.rv->game_object().transform.position().z, 1);
}

// One finish: rival_first, advert and rate_wait are the inputs, and the remaining fields are the
// expected results.
struct finish_case {
  const char* what;
  bool rival_first;
  bool advert;
  int rate_wait;
  bool won;
  bool restart;
  int rate_after;
};

// The winning row has an advert ready too, which shows that an advert alone does not offer a
// restart. With a maximum of 10, a win takes rate_wait from 5 to 8, while a loss takes 9 to 8 and
// leaves 7 alone.
TEST(Race, TheFinishIsWonWhenTheRivalHasNotFinishedElseLostWithTheRestartOfferedWhenAnAdvertIsReady) {
  const finish_case cases[] = {
      {"won", false, true, 5, true, false, 8},
      {"lost, advert", true, true, 9, false, true, 8},
      {"lost, no advert", true, false, 7, false, false, 7},
  };
  for (const finish_case& c : cases) {
    SCOPED_TRACE(c.what);
    race_world r;
    eng::fake_services::adverts().set_ready("rewardedVideo", c.advert);
    r.w.pl->rate.rate_wait = c.rate_wait;
    r.w.pl->rate.rate_wait_max = 10;
    r.past_countdown();
    r.w.cam->look_at = game::my_camera::_look_at::none;
    if (c.rival_first) {
      // The rival needs a frame of its own past the line while the hero is still short of it, so
      // that its finish is noted first.
      r.put(50, 58);
      r.w.runner.step(1);
      EXPECT_FALSE(r.rv->movement_enable) << "the rival stops past the line";
    }
    // In the lost rows both riders stand at 58, so the result rests on the earlier frame and not
    // on who is ahead now.
    r.put(58, c.rival_first ? 58 : 50);
    r.w.runner.step(1);
    EXPECT_FALSE(r.w.pl->controlable);
    EXPECT_FALSE(r.w.hv->movement_enable);
    EXPECT_EQ(r.m->restart4ad, c.restart);
    EXPECT_EQ(r.w.lv->start_from_new_npc, c.won);
    EXPECT_EQ(eng::settings::get_int("start_from_new_npc"), c.won ? 1 : 0);
    EXPECT_EQ(r.stand->supporters_glad, c.won);
    EXPECT_EQ(r.w.pl->rate.rate_wait, c.rate_after);
    EXPECT_EQ(r.m->fin_timer > 1.5f, !c.restart);
    // The outcome is fixed on the first frame: the rival passing the hero later changes nothing.
    r.w.runner.step(10);
    EXPECT_EQ(r.w.lv->start_from_new_npc, c.won);
    EXPECT_EQ(r.w.pl->rate.rate_wait, c.rate_after);
  }
}

TEST(Race, TheSupportersCheerOnlyOnceGladAndSwitchingTheStandOnCalmsThem) {
  race_world r;
  eng::object& st = r.stand->game_object();
  // The pool parks the stand at its start; the race puts it out at the finish.
  st.set_active(true);
  r.w.runner.step(30);
  for (const auto& s : r.stand->supporters) EXPECT_EQ(s.Tr.try_get()->transform.local_position().y, 0);
  // Set directly, in place of a won finish.
  r.stand->supporters_glad = true;
  float highest = 0;
  for (int i = 0; i < 120; ++i) {
    r.w.runner.step(1);
    for (const auto& s : r.stand->supporters)
      highest = std::max(highest, s.Tr.try_get()->transform.local_position().y);
  }
  // A jump at 8 under a pull of 50 rises about 0.64 (0.71 in frames of 1/60 s).
  EXPECT_GT(highest, 0.4f);
  EXPECT_LT(highest, 0.75f);
  st.set_active(false);
  // No frame runs after this, so the switch itself must clear the flag and the speeds and put back
  // on the ground anyone caught in mid-jump.
  st.set_active(true);
  EXPECT_FALSE(r.stand->supporters_glad);
  for (const auto& s : r.stand->supporters) {
    EXPECT_EQ(s.Sp, 0);
    EXPECT_EQ(s.Tr.try_get()->transform.local_position().y, 0);
  }
}

}  // namespace
