// The promotion of the studio's other game: the full-screen promotion's tilt layers and its link, and the
// main menu's promotion icon as the released scene places it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "content/scenes/main_game_scene.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/services/fake_services.h"
#include "engine/settings/settings.h"
#include "engine/test/test_runner.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "game/core/S.h"
#include "game/core/player.h"
#include "game/missions/mt00_tavern.h"
#include "game/road/levels.h"
#include "game/ui/NUI_elements.h"
#include "game/ui/NUI_menu.h"
#include "game/ui/analytic.h"
#include "game/ui/menu_promo.h"
#include "game/ui/promo.h"

namespace {

using game::NUI_menu;

// The promotion component on its own, with four empty objects as layers and no game scene, so
// scales and positions come from nothing but the component and the tilt set by the test.
struct layers {
  eng::test_runner runner;
  game::promo* p = nullptr;
  eng::object* o = nullptr;
  layers() {
    eng::input::set_acceleration(eng::vec3(0));
    o = eng::scene::create_object("promo");
    // Switched off before the component is added, because switching on sets the layers' scales at
    // once and the four references are still empty here. Each test switches it on when its tilt is
    // in place.
    o->set_active(false);
    p = o->add_component<game::promo>();
    for (auto* r : {&p->img1, &p->img_mid, &p->img2, &p->img_top}) *r = eng::scene::create_object("layer", o);
    runner.step(1);
  }
  float img1_x() const { return p->img1->transform.local_position().x; }
};

TEST(Promotion, TheLayersSettleInFromTheirEntryScalesEachTimeTheScreenComesOn) {
  layers w;
  w.o->set_active(true);
  // Read with no step in between: the entry scales are set by the switch-on itself, not by the
  // first frame.
  EXPECT_FLOAT_EQ(w.p->img_top->transform.local_scale().x, 2.2f);
  EXPECT_FLOAT_EQ(w.p->img1->transform.local_scale().x, 1.6f);
  w.runner.step(240);
  // The back layer comes to rest at 1.2, the other three at 1.
  EXPECT_NEAR(w.p->img1->transform.local_scale().x, 1.2f, 0.01f);
  for (auto* r : {&w.p->img_mid, &w.p->img2, &w.p->img_top})
    EXPECT_NEAR((*r)->transform.local_scale().x, 1.0f, 0.01f);
  // Off and on again within one frame is enough to restart the entry; the settled scale of 1 must
  // not survive it.
  w.o->set_active(false);
  w.o->set_active(true);
  EXPECT_FLOAT_EQ(w.p->img2->transform.local_scale().x, 2.0f) << "back at the entry scale";
}

TEST(Promotion, ATiltMovesTheBackLayerAtMostSixtyAndTheReferenceFollowsBeyondThat) {
  layers w;
  eng::input::set_acceleration(eng::vec3(0.3f, 0, 0.5f));
  w.o->set_active(true);  // the tilt at switch-on is the reference
  w.runner.step(30);
  EXPECT_NEAR(w.img1_x(), 0, 0.01f);
  float farthest = 0;
  // The tilt climbs by 0.01 a step from 0.3 to 1.5, six times the 0.2 that still moves the layers.
  // The farthest position is tracked on the way, so an overshoot that later settles is caught too.
  for (int i = 1; i <= 120; ++i) {
    eng::input::set_acceleration(eng::vec3(0.3f + 0.01f * static_cast<float>(i), 0, 0.5f));
    w.runner.step(1);
    farthest = std::max(farthest, std::abs(w.img1_x()));
  }
  w.runner.step(180);
  EXPECT_LE(farthest, 60.001f);
  EXPECT_NEAR(w.img1_x(), -60, 0.5f) << "tilted steadily further: pinned at 0.2 x 300";
  // The layers share one tilt in different measure: at full tilt the back one is at -60, the next
  // at half of that, and the top one moves a quarter as far the other way.
  EXPECT_NEAR(w.p->img_mid->transform.local_position().x, -30, 0.5f);
  EXPECT_NEAR(w.p->img_top->transform.local_position().x, 15, 0.5f);
  EXPECT_NEAR(w.p->img2->transform.local_position().x, 0, 0.001f) << "the middle layer stays";
  // The reference has followed to 1.3, that is 1.5 less 0.2, so a tilt of 1.3 now reads as none.
  // Had it stayed at 0.3, the layer would still be pinned at -60.
  eng::input::set_acceleration(eng::vec3(1.5f - 0.2f, 0, 0.5f));
  w.runner.step(240);
  EXPECT_NEAR(w.img1_x(), 0, 0.5f) << "brought back by 0.2: at the origin again";
}

// The main scene of a player past the first run, at the tavern with nothing on screen.
struct menu_scene {
  eng::test_runner runner{3};
  menu_scene() {
    game::analytic::clear_held();
    eng::settings::set_string(game::analytic::privacy_key, "accepted");
    runner.build(content::build_main_game_scene);
    runner.step(1);
    pl().help.main_game = pl().help.language = pl().help.main_start = true;
    runner.step(60);
    // Disabled before everything is closed, so the tavern cannot bring a screen back during the
    // steps that follow. Another mission gives null and is left alone.
    if (auto* t = game::levels::kind_of<game::mt00_tavern>(game::S::LVLS->current_mission))
      t->set_enabled(false);
    nui().elements_close_all();
    runner.step(30);
  }
  static NUI_menu& nui() { return *game::S::NUI; }
  static game::player& pl() { return *game::S::PL; }
  // Presses a control as its listener would be called by a finger.
  static void press(eng::object& o) {
    // A missing button ends only this helper, not the calling test. The listener is invoked
    // directly, past any hit test, so whether a control is visible has to be checked separately.
    auto* b = o.get_component<eng::ui_button>();
    ASSERT_NE(b, nullptr) << o.name;
    b->on_click.invoke();
  }
};

TEST(Promotion, TheScreensLinkOpensTheStorePageAndGoesOnToTheMainMenu) {
  menu_scene s;
  // With the promotion not yet marked as shown, opening the menu leads to it first; the icon's
  // test sets the mark and lands on the main menu.
  eng::settings::set_int("promo_shows", 1);
  s.nui().promo_showen = false;
  s.nui().auto_open_menu();
  s.runner.step(90);
  const auto& l = s.nui().elements.promo;
  game::promo* p = nullptr;
  // The first element that carries the component wins, and empty references are skipped.
  for (const auto& r : l)
    if (auto* e = r.try_get()) p = p ? p : e->game_object().get_component<game::promo>();
  ASSERT_NE(p, nullptr) << "the promotion's art is one of its elements";
  EXPECT_TRUE(p->game_object().active_in_hierarchy());
  EXPECT_LT(p->img_top->transform.local_scale().x, 2.2f) << "settling in";
  menu_scene::press(p->BTN->game_object());
  s.runner.step(1);
  const auto& opened = eng::fake_services::links().opened();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], p->android_link);
  EXPECT_TRUE(NUI_menu::list_shown(s.nui().elements.main));
  EXPECT_FALSE(NUI_menu::item_showing(l, 0));
}

TEST(Promotion, TheMainMenuShowsTheIconWithAPictureAndItsPressCountsAndOpensTheEntry) {
  menu_scene s;
  s.nui().promo_showen = true;
  s.nui().auto_open_menu();
  s.runner.step(60);
  const auto& m = s.nui().elements.main;
  // The size is checked first because the icon is reached by its fixed place, 9, in the main
  // menu's list.
  ASSERT_GT(m.size(), 9u);
  ASSERT_TRUE(NUI_menu::item_showing(m, 9));
  auto* mp = m[9]->game_object().get_component<game::menu_promo>();
  ASSERT_NE(mp, nullptr);
  ASSERT_TRUE(mp->IMG);
  EXPECT_TRUE(mp->IMG->game_object().active_self());
  EXPECT_NE(mp->IMG->image_texture(), nullptr);
  EXPECT_FALSE(mp->name.empty());
  EXPECT_FALSE(mp->link.empty());
  menu_scene::press(m[9]->game_object());
  const auto& opened = eng::fake_services::links().opened();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], mp->link);
  // The event carries the promoted entry's name, so the report must match the entry whose link was
  // just opened.
  const auto* ev = eng::fake_services::analytics().last(eng::application::version() + "_dont_miss");
  ASSERT_NE(ev, nullptr);
  EXPECT_EQ(ev->param("object"), mp->name);
}

}  // namespace
