// The crown-upgrade ladder in the released scene: cards due open in turn, each stored as it opens, the
// close control hidden meanwhile; the first visit's explanation; the all-crowns line once; a visit with no
// card due and the explanation unfinished still leads on.
#include <gtest/gtest.h>

#include "../core/core_fixture.h"
#include "engine/scene/object.h"
#include "engine/settings/settings.h"
#include "engine/ui/canvas_group.h"
#include "game/core/tovik.h"
#include "game/ui/NUI_crown_screen.h"
#include "game/ui/NUI_elements.h"
#include "game/ui/NUI_kiwi.h"
#include "game/ui/NUI_menu.h"

namespace {

using game::tovik;

struct ladder : core_test::main_scene {
  ladder() {
    start();
    pl().help.main_game = pl().help.language = pl().help.main_start = true;
    // Nothing due, so the tavern opens the main menu half a second in; the tests open the screen after.
    pl().help.crown_screen = true;
    pl().crown_UPG[0].status = true;
    pl().crown_count = tovik::cod(0);
    runner.step_seconds(1.0f);
  }
  game::NUI_menu& nui() const { return *game::S::NUI; }
  game::NUI_crown_screen& cs() const {
    return *nui().elements.crown_screen[0]->game_object().get_component<game::NUI_crown_screen>();
  }
  game::NUI_elements& close() const { return *nui().elements.crown_screen[1]; }
  bool touchable() const { return cs().touches->interactable(); }
  int opened() const {
    int n = 0;
    for (const auto& u : pl().crown_UPG) n += u.status ? 1 : 0;
    return n;
  }
  void open(int crowns, int already_open, bool seen) {
    pl().crown_count = tovik::cod(crowns);
    for (std::size_t i = 0; i < pl().crown_UPG.size(); ++i)
      pl().crown_UPG[i].status = static_cast<int>(i) < already_open;
    pl().help.crown_screen = seen;
    // Each visit starts from a closed screen, so the ladder sets itself again as it opens.
    nui().elements.crown_screen[0]->game_object().set_active(false);
    nui().open_crown_screen();
    runner.step(1);
  }
};

TEST(CrownLadder, WithTwoCrownsTheSecondAndThirdCardsOpenInTurnEachStoredTheCloseHidden) {
  ladder w;
  ASSERT_EQ(w.pl().crown_UPG.size(), 6u);
  w.open(2, 1, true);
  EXPECT_EQ(w.cs().Y_parent, 1);
  EXPECT_GT(w.cs().open_new, 0);
  w.runner.step_seconds(1.0f);
  EXPECT_FALSE(w.close().status) << "the close control hides while a card opens";
  EXPECT_EQ(w.opened(), 1);
  w.runner.step_seconds(0.8f);
  EXPECT_EQ(w.opened(), 2) << "the second card opened";
  EXPECT_TRUE(tovik::int2bool(eng::settings::get_int(w.pl().crown_UPG[1].GO->name))) << "stored as it opened";
  EXPECT_FALSE(w.close().status);
  w.runner.step_seconds(1.8f);
  EXPECT_EQ(w.opened(), 3);
  EXPECT_TRUE(tovik::int2bool(eng::settings::get_int(w.pl().crown_UPG[2].GO->name)));
  w.runner.step(3);
  EXPECT_FLOAT_EQ(w.cs().open_new, 0);
  EXPECT_TRUE(w.close().status) << "shown again once no card is due";
  EXPECT_TRUE(w.touchable());
}

TEST(CrownLadder, TheFirstVisitExplainsInTwoTouchesBeforeTouchesPassAndAsksAgainWhenLeftUnfinished) {
  ladder w;
  w.open(0, 0, false);
  EXPECT_FALSE(w.touchable()) << "the screen's controls wait for the explanation";
  w.runner.step_seconds(2.0f);
  EXPECT_EQ(w.opened(), 1) << "the first card needs no crown";
  EXPECT_FALSE(w.pl().help.crown_screen);
  EXPECT_FALSE(w.touchable());

  // Left before finishing: the next visit has no card due, yet the explanation starts again.
  w.open(0, 1, false);
  EXPECT_FLOAT_EQ(w.cs().open_new, 0);
  w.runner.step_seconds(2.0f);
  game::NUI_elements& panel = *w.nui().elements.crown_screen[3];
  EXPECT_TRUE(panel.status) << "the explanation panel shows";
  for (int touch = 0; touch < 2; ++touch) {
    w.runner.input.finger_down();
    w.runner.step(1);
    w.runner.input.finger_up();
    w.runner.step_seconds(1.5f);
  }
  EXPECT_TRUE(w.pl().help.crown_screen);
  EXPECT_TRUE(w.touchable());
  EXPECT_TRUE(w.close().status);
}

TEST(CrownLadder, TheAllCrownsLineIsSaidOnce) {
  ladder w;
  w.open(5, 5, true);
  w.runner.step_seconds(2.5f);
  EXPECT_EQ(w.opened(), 6);
  EXPECT_TRUE(w.pl().help.crown_screen_all_crowns);
  w.pl().help.crown_screen_all_crowns = true;
  w.nui().clear_plane_girl();
  w.open(5, 6, true);
  w.runner.step_seconds(1.0f);
  EXPECT_FLOAT_EQ(w.cs().open_new, 0);
}

}  // namespace
