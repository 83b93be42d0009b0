// The photo card: fly-in, rest, enlargement and return, shrinking away, the taps that are ignored, the
// pause, the menus hiding it, and the tap on the card itself.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/time.h"
#include "engine/platform/application.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/ui/NUI_elements.h"
#include "game/ui/NUI_menu.h"
#include "photo_fixture.h"

namespace {

using eng::vec3;
using photo_test::world;

// These helpers follow the card's references without a check, so they need a world whose card
// objects are still alive.
eng::object& face(const world& w) { return *w.card().photoT.try_get(); }
eng::object& shadow(const world& w) { return *w.card().shadowT.try_get(); }
eng::object& dimmer(const world& w) { return w.card().Background.try_get()->game_object(); }
game::NUI_elements& share_btn(const world& w) { return *w.card().share_btn.try_get(); }

void expect_vec(vec3 got, vec3 want, const char* what, float eps = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, eps) << what;
  EXPECT_NEAR(got.y, want.y, eps) << what;
  EXPECT_NEAR(got.z, want.z, eps) << what;
}

// The fade lives in the material's tint and runs apart from show_phase, so a card can be at rest
// and still partly transparent.
float tint_alpha(const world& w) { return w.card().photoMR.try_get()->material().get_color("_TintColor").a; }

TEST(PhotoCard, FliesInFadesInAndRests) {
  world w;
  w.card().show_photo(game::photo::run_end_pos, game::photo::run_end_size);
  EXPECT_TRUE(face(w).active_self());
  EXPECT_TRUE(shadow(w).active_self());
  EXPECT_EQ(face(w).transform.local_scale().x, 0) << "nothing shows before the first frame";
  w.t.step(1);
  // One frame into the quarter-second fly-in: large, offset up and right.
  const float phase = 1 - 4.0f / 60;
  // show_phase falls from 1 to 0 at 4 per second: one frame leaves 1 - 4/60 = 0.933, which gives a
  // size of 0.933 * 20 + 160 = 178.7.
  EXPECT_NEAR(w.card().show_phase, phase, 1e-5f);
  EXPECT_NEAR(face(w).transform.local_scale().x, phase * 20 + 160, 1e-3f);
  expect_vec(face(w).transform.local_position(), vec3(-215 + 10 * phase, 10 * phase, 20), "flying in");
  // The shadow is already at its resting place, 3 left, 3 down and 20 deeper than the card's,
  // while the card still flies.
  expect_vec(shadow(w).transform.local_position(), vec3(-218, -3, 40), "shadow");
  // Sixteen frames in all would take the phase to 1 - 64/60, below zero, so it has to stop at
  // exactly 0.
  w.t.step(15);  // 0.267 s
  EXPECT_EQ(w.card().show_phase, 0);
  EXPECT_NEAR(face(w).transform.local_scale().x, 160, 1e-4f);
  expect_vec(face(w).transform.local_position(), vec3(-215, 0, 20), "at rest");
  // Angles read back in the range 0 to 360, so a negative tilt such as -5 has to be compared as
  // 355.
  expect_vec(face(w).transform.local_euler_angles(),
             vec3(0, 0, std::fmod(w.card().fin_euler.z + 360, 360.0f)), "resting tilt", 1e-2f);
  EXPECT_LT(tint_alpha(w), 0.5f) << "the fade takes a second";
  EXPECT_FALSE(dimmer(w).active_self());
  // This makes 66 frames, 1.1 s, just past the end of the fade.
  w.t.step(50);
  EXPECT_NEAR(tint_alpha(w), 1, 1e-5f);
}

TEST(PhotoCard, HidingAHiddenCardChangesNothing) {
  world w;
  // Hiding must not start the shrink on a card that isn't shown, or show_phase would jump to 1 and
  // the card would animate from nothing.
  w.card().hide_photo();
  w.t.step(10);
  EXPECT_FALSE(face(w).active_self());
  EXPECT_FALSE(shadow(w).active_self());
  EXPECT_EQ(w.card().show_phase, 0);
  EXPECT_FALSE(w.card().show);
}

TEST(PhotoCard, HiddenRightAfterShowingItShrinksAwayInFiveFrames) {
  world w;
  w.card().show_photo(game::photo::pause_pos, game::photo::pause_size);
  w.card().hide_photo();
  // Hiding starts the phase at 1 again for the shrink, which runs at 8 per second, twice as fast
  // as the fly-in.
  EXPECT_EQ(w.card().show_phase, 1);
  w.t.step(1);
  EXPECT_NEAR(face(w).transform.local_scale().x, (1 - 8.0f / 60) * 170, 1e-3f) << "shrinks from its size";
  EXPECT_EQ(shadow(w).transform.local_scale(), face(w).transform.local_scale());
  w.t.step(3);  // 0.067 s: phase 0.47
  EXPECT_TRUE(face(w).active_self());
  // The fifth frame brings the phase to 1 - 40/60 = 0.33. Crossing 0.4 switches both objects off
  // and sets the phase straight to 0, so the card never shrinks to a dot.
  w.t.step(1);  // 0.083 s: below 0.4
  EXPECT_FALSE(face(w).active_self());
  EXPECT_FALSE(shadow(w).active_self());
  EXPECT_EQ(w.card().show_phase, 0);
}

TEST(PhotoCard, EnlargesWithTheShareButtonAndReturns) {
  world w;
  w.card().show_photo(game::photo::run_end_pos, game::photo::run_end_size);
  // Three frames leave show_phase at 0.8, so the fly-in and the enlargement run together from
  // here.
  w.t.step(3);  // a tap during the fly-in
  w.card().open_photo();
  EXPECT_TRUE(w.card().opened);
  EXPECT_TRUE(share_btn(w).status);
  EXPECT_TRUE(share_btn(w).game_object().active_self());
  w.t.step(1);
  // The enlargement's steps overwrite the fly-in's in the same frame.
  EXPECT_NEAR(face(w).transform.local_position().z, -20, 1e-4f);
  EXPECT_TRUE(dimmer(w).active_self());
  w.t.step(20);  // the enlargement is done, and so is the fly-in that was still running
  // open_phase runs the opposite way to what its name suggests: 0 is fully enlarged and 1 is back
  // in place.
  EXPECT_EQ(w.card().open_phase, 0);
  EXPECT_NEAR(face(w).transform.local_scale().x, 350, 1e-3f);
  expect_vec(face(w).transform.local_position(), vec3(-60, 0, -20), "enlarged");
  expect_vec(shadow(w).transform.local_position(), vec3(-63, -3, -19), "its shadow, just behind");
  EXPECT_NEAR(w.card().Background.try_get()->get_color().a, 0.5f, 1e-5f);

  w.card().open_photo();  // already enlarged: ignored
  EXPECT_EQ(w.card().open_phase, 0);
  w.card().close_photo();
  EXPECT_FALSE(w.card().opened);
  EXPECT_FALSE(share_btn(w).status);
  // Seven frames finish the return in size and position, but the depth is still the enlarged -20;
  // the dimmer goes off one frame later.
  w.t.step(7);
  EXPECT_EQ(w.card().open_phase, 1);
  EXPECT_NEAR(face(w).transform.local_scale().x, 160, 1e-3f);
  expect_vec(face(w).transform.local_position(), vec3(-215, 0, -20), "back in its place");
  w.t.step(1);
  EXPECT_FALSE(dimmer(w).active_self());
  // The button's status drops at once on closing, while its object stays on until its own
  // animation ends, hence the extra wait.
  w.t.step(20);
  EXPECT_FALSE(share_btn(w).game_object().active_self()) << "the button has animated itself away";
}

TEST(PhotoCard, TapsOnAHiddenOrClosedCardAreIgnored) {
  world w;
  w.card().open_photo();
  EXPECT_FALSE(w.card().opened);
  EXPECT_FALSE(share_btn(w).status);
  w.card().show_photo(game::photo::pause_pos, game::photo::pause_size);
  // The card is shown but not enlarged, so there is nothing to return from and open_phase stays at
  // 1.
  w.card().close_photo();
  EXPECT_EQ(w.card().open_phase, 1);
  w.card().open_photo();
  // No frame passes between the tap and this call, so show_photo itself has to reset both opened
  // and open_phase.
  w.card().show_photo(game::photo::run_end_pos, game::photo::run_end_size);
  EXPECT_FALSE(w.card().opened) << "a new show forgets the enlargement";
  EXPECT_EQ(w.card().open_phase, 1);
}

TEST(PhotoCard, MovesWhileTheGameIsPaused) {
  world w;
  // With game time stopped, the card can move only on unscaled time. The scale is global, so it is
  // set back at the end for the tests that follow.
  eng::time::set_time_scale(0);
  w.card().show_photo(game::photo::pause_pos, game::photo::pause_size);
  w.t.step(20);
  EXPECT_EQ(w.card().show_phase, 0);
  w.card().open_photo();
  w.t.step(7);
  EXPECT_EQ(w.card().open_phase, 0);
  EXPECT_GT(tint_alpha(w), 0.4f);
  eng::time::set_time_scale(1);
}

TEST(PhotoCard, EveryMenuChangeHidesIt) {
  world w;
  auto* nui = eng::scene::create_object("NUI")->add_component<game::NUI_menu>();
  // Disabled so that the menu's own frame code stays out of the test; the call below is made
  // directly.
  nui->set_enabled(false);
  w.card().show_photo(game::photo::run_end_pos, game::photo::run_end_size);
  w.t.step(20);
  nui->elements_close_all();
  EXPECT_FALSE(w.card().show);
  // The shrink ends on its fifth frame, so six leave one to spare.
  w.t.step(6);
  EXPECT_FALSE(face(w).active_self());
}

TEST(PhotoCard, ATapOnTheCardEnlargesItAndATapBesideReturnsIt) {
  world w;
  // The screen size is set before the card is shown because the tap points below are in pixels:
  // the card's centre is at x = 960 - 215 = 745.
  eng::screen::set_size(1920, 1080);
  w.card().show_photo(game::photo::run_end_pos, game::photo::run_end_size);
  w.t.step(20);
  // The resting card's centre, in screen pixels (the canvas is at scale 1 on a 1920x1080 screen).
  const eng::vec2 centre(960 - 215, 540);
  // Press and release fall in separate frames, so the interface sees a full tap; the card opens
  // only after both.
  w.t.input.mouse_down(centre);
  w.t.step(1);
  w.t.input.mouse_up(centre);
  w.t.step(1);
  EXPECT_TRUE(w.card().opened);
  // The enlargement needs at most seven frames, so the second tap meets a card at its full size,
  // centred at x = 960 - 60 = 900, far from the corner.
  w.t.step(8);
  const eng::vec2 corner(40, 40);  // on the dimmer, outside the enlarged card
  w.t.input.mouse_down(corner);
  w.t.step(1);
  w.t.input.mouse_up(corner);
  w.t.step(1);
  EXPECT_FALSE(w.card().opened);
}

}  // namespace
