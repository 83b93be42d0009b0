// The self-running interface widgets on small scenes: a cloud's puffs take new places at every opening
// while its trail keeps its place; the shine waits while its button appears and freezes with the game;
// the two switch-off timers and the camera-distance switch-off; the special button's pop-in holding still
// through a pause.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/test/test_runner.h"
#include "engine/ui/rect_transform.h"
#include "game/core/S.h"
#include "game/ui/NUI_blick.h"
#include "game/ui/NUI_cloud.h"
#include "game/ui/NUI_elements.h"
#include "game/ui/auto_GOoff.h"
#include "game/ui/autodestruct.h"
#include "game/ui/special_mission_button.h"

namespace {

using eng::object;
using eng::vec3;

object* make(const char* name, object* parent = nullptr) { return eng::scene::create_object(name, parent); }

// The game's clock back to normal after each test.
struct widgets : ::testing::Test {
  eng::test_runner runner{7};
  ~widgets() override {
    eng::time::set_time_scale(1);
    eng::time::set_fixed_delta_time(0.02f);
  }
};

TEST_F(widgets, ACloudsPuffsTakeNewPlacesAtEveryOpeningAndItsTrailKeepsItsPlace) {
  game::NUI_elements* e = nullptr;
  object *puff = nullptr, *trail = nullptr;
  runner.build([&] {
    object* c = make("cloud");
    e = c->add_component<game::NUI_elements>();
    e->cloud = true;
    e->start_offsert = 0.2f;  // the puffs see the element at phase 0 before it grows
    object* box = make("puffs", c);
    puff = make("puff", box);
    puff->add_component<game::NUI_cloud>();
    trail = make("trail", box);
    trail->transform.set_local_position(vec3(0, -0.7f, 0));
    trail->add_component<game::NUI_cloud>()->arrow = true;
    e->MyStart();
  });
  const auto open = [&] {
    e->game_object().set_active(true);
    e->status = true;
    runner.step(60);
  };
  const auto close = [&] {
    e->status = false;
    runner.step(60);
    ASSERT_FALSE(e->game_object().active_self());
  };
  open();
  const vec3 first = puff->transform.local_position();
  const float r = glm::length(first);
  EXPECT_GE(r, 0.25f - 1e-4f);
  EXPECT_LE(r, 0.5f + 1e-4f);
  EXPECT_NEAR(puff->get_component<game::NUI_cloud>()->scl, 1.5f - 0.5f * r, 1e-4f);
  EXPECT_NEAR(trail->transform.local_scale().x, 1.5f, 1e-3f) << "the trail is full width once flown out";
  close();
  open();
  EXPECT_NE(puff->transform.local_position(), first);
  EXPECT_EQ(trail->transform.local_position(), vec3(0, -0.7f, 0));
}

TEST_F(widgets, TheShineWaitsWhileItsButtonAppearsThenSweepsOnGameTime) {
  game::NUI_elements* e = nullptr;
  object* shine = nullptr;
  runner.build([&] {
    object* b = make("button");
    b->add_component<eng::rect_transform>();
    e = b->add_component<game::NUI_elements>();
    e->speed = 1;  // a second to appear
    object* mask = make("mask", b);
    mask->add_component<eng::rect_transform>();
    shine = make("shine", mask);
    shine->add_component<eng::rect_transform>();
    shine->add_component<game::NUI_blick>();
    e->MyStart();
  });
  const auto x = [&] { return shine->get_component<eng::rect_transform>()->anchored_position().x; };
  e->game_object().set_active(true);
  e->status = true;
  runner.step(20);
  ASSERT_LT(e->phase, 1);
  const float waiting = 800 * (0.15f + 1 / 60.0f) - 250;
  EXPECT_NEAR(x(), waiting, 0.5f);
  runner.step(60);
  ASSERT_EQ(e->phase, 1);
  const float moving = x();
  EXPECT_GT(moving, waiting);
  eng::time::set_time_scale(0);
  runner.step(30);
  EXPECT_EQ(x(), moving) << "paused, it holds";
}

TEST_F(widgets, TheSwitchOffTimersCountGameTimeAndTheDistanceOneWatchesTheCameraRig) {
  object *timed = nullptr, *far = nullptr, *once = nullptr, *rig = nullptr;
  runner.build([&] {
    rig = make("camera_root");
    timed = make("timed");
    timed->add_component<game::auto_GOoff>()->life_timer = 1;
    far = make("far");
    far->transform.set_position(vec3(10, 0, 0));
    far->add_component<game::auto_GOoff>()->off_type = game::auto_GOoff::off_types::by_distance;
    once = make("once");
    once->add_component<game::autodestruct>()->life_timer = 0.5f;
  });
  game::S::cam_root = rig;
  eng::time::set_time_scale(0);
  runner.step(120);
  EXPECT_TRUE(timed->active_self()) << "no game time passes in a pause";
  eng::time::set_time_scale(1);
  runner.step(55);
  EXPECT_TRUE(timed->active_self());
  EXPECT_FALSE(once->active_self());
  runner.step(10);
  EXPECT_FALSE(timed->active_self());
  // Switched on again: the timed one counts its second anew; the one-shot goes at once.
  timed->set_active(true);
  once->set_active(true);
  runner.step(2);
  EXPECT_TRUE(timed->active_self());
  EXPECT_FALSE(once->active_self());

  rig->transform.set_position(vec3(39.5f, 0, 0));
  runner.step(2);
  EXPECT_TRUE(far->active_self());
  rig->transform.set_position(vec3(40.5f, 0, 0));
  runner.step(1);
  EXPECT_FALSE(far->active_self());
  game::S::cam_root = nullptr;
}

TEST_F(widgets, ASpecialButtonsPopInHoldsStillThroughAPauseAndResumes) {
  game::spec_miss_btn* b = nullptr;
  runner.build([&] {
    object* o = make("special");
    b = o->add_component<game::spec_miss_btn>();
    b->special_size = true;
    b->special_sizeV = vec3(2, 2, 1);
  });
  EXPECT_EQ(b->def_scale, vec3(2, 2, 1));
  runner.step(5);
  const float part = b->phase;
  EXPECT_GT(part, 0);
  EXPECT_LT(part, 1);
  // A pause: the time scale is 0 and the fixed step keeps its last value.
  eng::time::set_time_scale(0);
  runner.step(60);
  EXPECT_EQ(b->phase, part);
  eng::time::set_time_scale(1);
  runner.step(30);
  EXPECT_EQ(b->phase, 1);
  EXPECT_NEAR(b->game_object().transform.local_scale().x, 2, 1e-3f);
}

}  // namespace
