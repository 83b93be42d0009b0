// The tap and the player's frame: heading flips, the first start, walls, aims, pause, the play-area
// control and the one-slot deferred action.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "ride_fixture.h"

namespace {

// One call has two meanings: on a standing vehicle a tap only switches movement on, and on a
// moving one it flips the sign of the heading.
TEST(Tap, FirstTapStartsThenFlipsTheHeading) {
  ride_test::world w;
  w.build();
  w.runner.step(1);
  ASSERT_FALSE(w.hv->movement_enable);
  const float start_angle = w.hv->movement_angle;
  w.pl->player_action();
  EXPECT_TRUE(w.hv->movement_enable);
  EXPECT_EQ(w.hv->movement_angle, start_angle) << "the first tap only starts the vehicle";

  // A known heading makes the list below exact: each tap negates it, from -45 to 45, back to -45,
  // then to 45.
  w.hv->movement_angle = -45;
  const float expected[] = {45, -45, 45};
  for (float e : expected) {
    w.runner.step(1);
    w.pl->player_action();
    EXPECT_EQ(w.hv->movement_angle, e);
  }
}

TEST(Tap, DoesNothingWithoutControlPauseOrHero) {
  struct row {
    const char* name;
    void (*setup)(ride_test::world&);
  };
  const row rows[] = {
      {"not controlable", [](ride_test::world& w) { w.pl->controlable = false; }},
      {"paused", [](ride_test::world& w) { w.nui->pause = true; }},
      {"no hero", [](ride_test::world& w) { w.pl->Hero = nullptr; }},
  };
  for (const row& r : rows) {
    ride_test::world w;
    w.build();
    w.runner.step(1);
    // The vehicle already moves at -45, so a tap that got through would show as 45 and not merely
    // as a start.
    w.hv->movement_enable = true;
    w.hv->movement_angle = -45;
    // No frame runs between the setup and the tap, so player_action itself must notice the state.
    r.setup(w);
    w.pl->player_action();
    EXPECT_EQ(w.hv->movement_angle, -45) << r.name;
  }
}

TEST(Tap, AWallUnderARayBlocksTheTurn) {
  ride_test::world w;
  w.build();
  w.runner.step(1);
  eng::object* wall = eng::scene::create_object("wall");
  w.hv->movement_enable = true;
  w.hv->movement_angle = -45;
  // The ray hit is written by hand and the tap follows without a frame, so the tap sees exactly
  // this value.
  w.hv->hit_F.object = wall;
  w.pl->player_action();
  EXPECT_EQ(w.hv->movement_angle, -45) << "front ray on a wall";
  w.hv->hit_F.object = nullptr;
  w.hv->hit_B.object = wall;
  w.pl->player_action();
  EXPECT_EQ(w.hv->movement_angle, -45) << "back ray on a wall";
  // The back ray still rests on the same object; only its name changes, so the name alone decides
  // whether the turn is blocked.
  wall->name = "rock";
  w.pl->player_action();
  EXPECT_EQ(w.hv->movement_angle, 45) << "anything not named wall lets it turn";
}

// While the arrow is shown, a tap belongs to it and the heading stays. A slide at x = 2.0 leaves
// the arrow up and 2.5 hides it, so the limit lies between them; the tap that hides it does not
// turn the vehicle either.
TEST(Tap, TheBombArrowTakesTheTapAndHidesOnceSlidOut) {
  ride_test::world w;
  w.build();
  eng::object* arrow = nullptr;
  eng::object* slide = nullptr;
  w.runner.build([&] {
    arrow = eng::scene::create_object("boom_arrow");
    eng::scene::create_object("mesh", arrow);
    slide = eng::scene::create_object("slide", arrow);
  });
  w.pl->boom_arrow = arrow;
  w.runner.step(1);
  // The player hides the arrow before its first frame; it shows when a bomb wants the tap.
  arrow->set_active(true);
  w.hv->movement_enable = true;
  w.hv->movement_angle = -45;
  slide->transform.set_local_position(eng::vec3(2.0f, 0, 0));
  w.pl->player_action();
  EXPECT_EQ(w.hv->movement_angle, -45);
  EXPECT_TRUE(arrow->active_self()) << "not slid out yet";
  slide->transform.set_local_position(eng::vec3(2.5f, 0, 0));
  w.pl->player_action();
  EXPECT_EQ(w.hv->movement_angle, -45);
  EXPECT_FALSE(arrow->active_self());
}

// Goes the whole way from the finger through the play-area control to the player's press flag and
// the turn, where the tests above call player_action directly.
TEST(Tap, AFingerOnThePlayAreaTapsAndTheFlagLastsOneFrame) {
  ride_test::world w;
  w.build();
  w.runner.build([&] { content::add_play_controls(w.pl->game_object(), false); });
  w.runner.step(1);
  w.hv->movement_enable = true;
  w.hv->movement_angle = -45;

  // A reader after the player's update sees the tap in its frame.
  struct reader : eng::component {
    // Overwritten on every update, so after a step it tells about that frame alone. This is how
    // the second check shows that the flag did not carry over.
    bool seen = false;
    int execution_order() const override { return 100; }
    void update() override { seen = game::S::PL->press; }
  };
  reader* r = nullptr;
  w.runner.build([&] { r = eng::scene::create_object("reader")->add_component<reader>(); });
  w.runner.input.finger_down(eng::vec2(100, 100));
  w.runner.step(1);
  EXPECT_TRUE(r->seen);
  EXPECT_FALSE(w.pl->press) << "cleared after all updates";
  EXPECT_EQ(w.hv->movement_angle, 45);
  w.runner.input.finger_up(eng::vec2(100, 100));
  w.runner.step(1);
  EXPECT_FALSE(r->seen);
}

// The flag is cleared at the fixed end of the frame, not at the player's own place: a late update made
// after the player still sees the frame's tap.
TEST(Tap, ALateUpdateAfterThePlayersStillSeesTheTap) {
  ride_test::world w;
  w.build();
  w.runner.build([&] { content::add_play_controls(w.pl->game_object(), false); });
  w.runner.step(1);
  struct late_reader : eng::component {
    bool seen = false;
    // Late updates follow the updates, and the high order places this one behind the player's own,
    // so a flag cleared in the player's late update would already be gone here.
    int execution_order() const override { return 500; }
    void late_update() override { seen = game::S::PL->press; }
  };
  late_reader* r = nullptr;
  w.runner.build([&] { r = eng::scene::create_object("late_reader")->add_component<late_reader>(); });
  w.runner.input.finger_down(eng::vec2(100, 100));
  w.runner.step(1);
  EXPECT_TRUE(r->seen);
  EXPECT_FALSE(w.pl->press);
}

TEST(Tap, AFingerOnTheInterfaceNeverReachesTheGame) {
  ride_test::world w;
  w.build();
  w.runner.build([&] {
    // The play area is present, so without the image on top this finger would turn the vehicle to
    // 45.
    content::add_play_controls(w.pl->game_object(), false);
    eng::object* c = eng::scene::create_object("canvas");
    c->add_component<eng::canvas>();
    eng::object* img = eng::scene::create_object("button_face", c);
    auto* rt = img->add_component<eng::rect_transform>();
    // Fills the canvas, so the finger's point falls on the image without a position having to be
    // worked out.
    rt->stretch_to_parent();
    img->add_component<eng::ui_image>();
  });
  w.runner.step(1);
  w.hv->movement_enable = true;
  w.hv->movement_angle = -45;
  w.runner.input.finger_down(eng::vec2(100, 100));
  w.runner.step(1);
  EXPECT_EQ(w.hv->movement_angle, -45);
}

// There is one slot and no queue: the second request replaces the first, which is lost without
// running.
TEST(DeferredAction, OnlyTheSecondOfTwoRunsOnceInTheNextFrame) {
  ride_test::world w;
  w.build();
  w.runner.step(1);
  int first = 0, second = 0;
  w.pl->set_requested_event([&] { ++first; });
  w.pl->set_requested_event([&] { ++second; });
  EXPECT_EQ(second, 0) << "never inside the handler";
  w.runner.step(1);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  // Further frames show that the slot was emptied when its action ran.
  w.runner.step(3);
  EXPECT_EQ(second, 1) << "never twice";
}

TEST(DeferredAction, AnActionMayHandOverTheNext) {
  ride_test::world w;
  w.build();
  w.runner.step(1);
  int runs = 0;
  w.pl->set_requested_event([&] {
    ++runs;
    // Fills the slot while its old action is still running. The new action must survive the
    // clean-up of the old one and wait a frame: runs is 1 after the first step and 2 after the
    // second. Emptying the slot after the call instead of before it would lose this request.
    w.pl->set_requested_event([&] { ++runs; });
  });
  w.runner.step(1);
  EXPECT_EQ(runs, 1);
  w.runner.step(1);
  EXPECT_EQ(runs, 2);
}

}  // namespace
