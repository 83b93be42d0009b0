// Menu elements: the show and hide animation on the unscaled clock, the button's gate, switching the
// object off once hidden, the bounce, the start delay and cloud mode.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/test/test_runner.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_image.h"
#include "game/core/tovik.h"
#include "game/ui/NUI_elements.h"

namespace {

using game::NUI_elements;

// One element on its own canvas, stepped frame by frame by the runner; the pointers belong to the
// scene the runner builds, so they are good only while the fixture lives.
struct element_fixture {
  eng::test_runner runner;
  NUI_elements* e = nullptr;
  eng::ui_button* button = nullptr;

  explicit element_fixture(bool start_shown = false, bool with_button = true, eng::vec2 at = {0, 0},
                           bool cloud = false) {
    runner.build([&] {
      auto* cv = eng::scene::create_object("canvas")->add_component<eng::canvas>();
      eng::object* o = eng::scene::create_object("element", &cv->game_object());
      o->add_component<eng::ui_image>()->rect().set_size({200, 100});
      o->get_component<eng::rect_transform>()->set_anchored_position(at);
      if (with_button) button = o->add_component<eng::ui_button>();
      e = o->add_component<NUI_elements>();
      // The starting state goes in during the build because MyStart, called right after it, has to
      // find it set.
      e->status = start_shown;
      e->cloud = cloud;
    });
    // Called by hand so that the starting state holds with no frame stepped, which the first test
    // checks straight away.
    e->MyStart();
  }
  // A fully hidden element has switched its object off, so setting the status alone would not
  // bring it back; the object must be made active too.
  void show() {
    e->game_object().set_active(true);
    e->status = true;
  }
  eng::vec3 scale() const { return e->game_object().transform.local_scale(); }
};

TEST(Elements, ShowingAndHidingFollowThePhaseOnTheUnscaledClock) {
  element_fixture f;
  EXPECT_FALSE(f.e->game_object().active_self())
      << "an element that starts hidden is off before the first frame";
  f.show();
  eng::time::set_time_scale(0);  // a paused game: menus still move
  f.runner.step(10);             // 1/6 s at the default speed 3
  EXPECT_NEAR(f.e->phase, 0.5f, 1e-4f);
  EXPECT_NEAR(f.scale().x, game::tovik::Berp02(0.5f), 1e-4f) << "the pop-in's width";
  EXPECT_NEAR(f.scale().y, game::tovik::Berp01(0.5f), 1e-4f) << "and its height";
  f.runner.step(10);
  EXPECT_FLOAT_EQ(f.e->phase, 1);
  f.e->status = false;
  f.runner.step(3);  // hiding runs at twice the speed: 1/20 s takes 0.3
  EXPECT_NEAR(f.e->phase, 0.7f, 1e-4f);
  EXPECT_NEAR(f.scale().x, 0.7f * 0.7f * 0.7f * 0.7f, 1e-4f) << "a fast shrink";
  f.runner.step(7);
  EXPECT_FLOAT_EQ(f.e->phase, 0);
  EXPECT_FALSE(f.e->game_object().active_self()) << "fully hidden, it switches itself off";
  // The scale is set outside the fixture, so it is put back by hand; a failed EXPECT does not
  // leave the test, so this line is still reached.
  eng::time::set_time_scale(1);
}

TEST(Elements, TheButtonOpensOnlyPastAQuarterShownAndClosesWhenHidden) {
  element_fixture f;
  // Turned off beforehand, so a true seen later can only come from the element itself.
  f.button->set_interactable(false);
  f.show();
  struct row {
    int frames;
    bool interactable;
  };
  // Phase after each step: 0.05 a frame at 1/60 s.
  for (row r : {row{4, false}, row{1, false}, row{1, true}, row{14, true}}) {
    // The frames add up over the rows: 4, 5, 6, then 20, giving phases 0.2, 0.25, 0.3 and 1. At
    // exactly a quarter the button is still off.
    f.runner.step(r.frames);
    EXPECT_EQ(f.button->interactable(), r.interactable) << "phase " << f.e->phase;
  }
  f.e->status = false;
  // One hiding frame takes only about 0.1 off the phase, leaving it far above a quarter, so the
  // button must follow the status as well as the phase.
  f.runner.step(1);
  EXPECT_FALSE(f.button->interactable()) << "a hidden element's button is off at once";
}

TEST(Elements, APressBouncesAShownElementAndGrowsAHiddenOneForAFifthOfASecond) {
  element_fixture shown(true);
  shown.runner.step(1);
  shown.e->press_this();
  shown.runner.step(1);
  const float first = shown.scale().x;
  shown.runner.step(5);
  EXPECT_GT(first, 1.05f) << "the tap swells it";
  EXPECT_LT(shown.scale().x, 0.95f) << "then it dips";
  shown.runner.step(10);
  EXPECT_NEAR(shown.scale().x, 1, 1e-4f);
  EXPECT_FLOAT_EQ(shown.e->phase, 1);

  element_fixture hidden;
  // The status stays false here, so any growth comes from the press alone.
  hidden.e->game_object().set_active(true);
  hidden.e->press_this();
  hidden.runner.step(6);
  EXPECT_GT(hidden.e->phase, 0.2f) << "a press counts as showing while it lasts";
  // The press lasts 12 frames, 6 of them already gone; the remaining 24 are ample for shrinking at
  // twice the speed.
  hidden.runner.step(30);
  EXPECT_FALSE(hidden.e->game_object().active_self()) << "then it shrinks away";
}

TEST(Elements, HiddenDuringItsDelayItWaitsTheWholeDelayAgain) {
  element_fixture f;
  f.e->start_offsert = 0.5f;
  f.show();
  f.runner.step(20);
  EXPECT_FLOAT_EQ(f.e->phase, 0) << "still within its delay";
  f.e->status = false;
  f.runner.step(1);
  f.show();
  // The delay is 30 frames. With the earlier 20 kept, these 29 would have passed it; counted from
  // 0 they stop one frame short.
  f.runner.step(29);
  EXPECT_FLOAT_EQ(f.e->phase, 0) << "the delay restarted from 0";
  f.runner.step(3);
  EXPECT_GT(f.e->phase, 0);
}

TEST(Elements, OffsetElementsSlideInAndCloudElementsFlyOutFromTheirCentre) {
  element_fixture f(false, false);
  f.e->type = NUI_elements::_type::offset;
  // Set after MyStart has run, so the slide has to use the values as they stand when it animates.
  f.e->offset_pos = eng::vec3(0, 300, 0);
  f.show();
  f.runner.step(10);
  const float h = game::tovik::Hermite(0, 1, 0.5f);
  EXPECT_NEAR(f.e->game_object().get_component<eng::rect_transform>()->anchored_position().y, 300 * (1 - h),
              1e-3f);

  // The offset points away from the centre along y, so the element rests at 100 and flies out to
  // 100 + 150 = 250.
  element_fixture c(false, false, {300, 100}, true);
  EXPECT_NEAR(c.e->offset_pos.y, 150, 1e-3f) << "150 away from the centre (300, 0)";
  c.show();
  c.runner.step(60);
  EXPECT_NEAR(c.e->game_object().get_component<eng::rect_transform>()->anchored_position().y, 250, 1)
      << "flown out";
  c.e->status = false;
  c.runner.step(60);
  c.show();
  c.runner.step(1);
  EXPECT_LT(c.e->game_object().get_component<eng::rect_transform>()->anchored_position().y, 120)
      << "back at rest when shown again";
}

}  // namespace
