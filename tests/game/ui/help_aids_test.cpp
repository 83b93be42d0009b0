// The help aids, the floating score texts and the guide's face on the released main scene: the arrow
// that goes once the hero passes it, the steering help's hold hint and its height in the river, three
// score texts of one frame stacking apart and freezing with the game, the world-space marker's rise, and
// the face's one-second mood segments.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/scenes/main_game_scene.h"
#include "engine/core/time.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/test/test_runner.h"
#include "game/core/S.h"
#include "game/core/player.h"
#include "game/missions/mt00_tavern.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/ui/NUI_add_score.h"
#include "game/ui/NUI_elements.h"
#include "game/ui/NUI_help_arrow.h"
#include "game/ui/NUI_kiwi.h"
#include "game/ui/NUI_menu.h"
#include "game/ui/NUI_score_indi.h"
#include "game/ui/help_main_control.h"
#include "game/vehicles/bike.h"

namespace {

using game::NUI_menu;

// The main scene of a player past the first run, standing at the tavern with every screen closed.
struct aids {
  eng::test_runner runner{4};
  aids() {
    runner.build(content::build_main_game_scene);
    runner.step(1);
    pl().help.main_game = pl().help.language = pl().help.main_start = true;
    runner.step(60);
    if (auto* t = game::levels::kind_of<game::mt00_tavern>(game::S::LVLS->current_mission))
      t->set_enabled(false);
    nui().elements_close_all();
    runner.step(30);
  }
  static NUI_menu& nui() { return *game::S::NUI; }
  static game::player& pl() { return *game::S::PL; }
  static game::pool& pool() { return *game::S::POOL; }
  // The score texts now showing, in ring order.
  static std::vector<eng::object*> shown_texts() {
    std::vector<eng::object*> out;
    for (const auto& r : pool().addscoreT)
      if (eng::object* o = r.try_get(); o && o->active_self()) out.push_back(o);
    return out;
  }
};

TEST(HelpArrow, StaysWhileTheHeroIsShortOfItsPointAndGoesOnceTheHeroPassesIt) {
  aids a;
  game::bike* hero = a.pl().Hero_bike.try_get();
  ASSERT_NE(hero, nullptr);
  const eng::vec3 at = hero->game_object().transform.position();
  a.pool().get_help_arrow(at + eng::vec3(6, 0, 0), eng::vec3(0), nullptr);
  game::NUI_help_arrow* arrow = a.pool().help_arrow.try_get();
  ASSERT_NE(arrow, nullptr);
  a.runner.step(60);
  EXPECT_TRUE(arrow->game_object().active_self());
  EXPECT_NEAR(arrow->size(), 1, 0.01f) << "grown in while the hero is short of it";

  // The hero is past the point once its front (0.75 ahead) is beyond it.
  hero->game_object().transform.set_position(at + eng::vec3(5.5f, 0, 0));
  a.runner.step(2);
  EXPECT_FALSE(arrow->_on);
  EXPECT_TRUE(a.runner.step_until([&] { return !arrow->game_object().active_self(); }, 90))
      << "it shrinks away and switches itself off";
}

TEST(SteeringHelp, SitsHalfAUnitLowerInTheRiverAndHoldsItsHoldHintForATaughtPlayerOnly) {
  aids a;
  using Z = game::levels::zones_types;
  game::levels& lv = *game::S::LVLS;
  eng::object* h = a.pool().help_maincontrol.try_get();
  ASSERT_NE(h, nullptr);
  auto* help = h->get_component<game::help_main_control>();
  ASSERT_NE(help, nullptr);
  struct row {
    Z zone;
    bool taught, from_flight;
    float y;
    bool hold;
  };
  for (const row& r : {row{Z::river, true, false, -0.5f, true}, row{Z::forest, true, false, 0, true},
                       row{Z::river, false, false, -0.5f, false}, row{Z::forest, true, true, 0, false}}) {
    h->set_active(false);
    lv.cur_zone_type = r.zone;
    lv.start_from_flight = r.from_flight;
    a.pl().help.main_game = r.taught;
    h->set_active(true);
    a.runner.step(1);
    EXPECT_FLOAT_EQ(h->transform.position().y, r.y) << static_cast<int>(r.zone);
    ASSERT_NE(help->hold_line.try_get(), nullptr);
    EXPECT_EQ(help->hold_line->active_self(), r.hold) << r.taught << r.from_flight;
  }
}

TEST(ScoreTexts, ThreeOfOneFrameEndAtLeastThirtyApartAndFreezeWithTheGame) {
  aids a;
  for (int i = 0; i < 3; ++i) a.pool().add_addscore("+5", 45);
  // Late in their life, once the drift has died down (each frame's stacking sees the others where they
  // stood before their own step, so while they drift a gap may be short by that step).
  a.runner.step(35);
  std::vector<eng::object*> texts = aids::shown_texts();
  ASSERT_EQ(texts.size(), 3u);
  std::vector<float> ys;
  for (eng::object* t : texts) ys.push_back(t->transform.local_position().y);
  std::sort(ys.begin(), ys.end());
  for (std::size_t i = 1; i < ys.size(); ++i) EXPECT_GE(ys[i] - ys[i - 1], 30 - 0.05f) << i;

  // At time scale 0 nothing drifts, shrinks or ends, however long the stop lasts.
  a.nui().held_time_scale = 0;
  a.runner.step(10);
  std::vector<eng::vec3> pos;
  std::vector<float> life;
  for (eng::object* t : texts) {
    pos.push_back(t->transform.local_position());
    life.push_back(t->get_component<game::NUI_add_score>()->life);
  }
  a.runner.step(120);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_TRUE(texts[i]->active_self());
    EXPECT_EQ(texts[i]->transform.local_position(), pos[i]);
    EXPECT_EQ(texts[i]->get_component<game::NUI_add_score>()->life, life[i]);
  }
  // And once the game runs again they end within their two thirds of a second.
  a.nui().held_time_scale = -1;
  a.runner.step(60);
  EXPECT_TRUE(aids::shown_texts().empty());
}

TEST(ScoreTexts, AScoreTextStartsOnScreenOverTheHerosVehicle) {
  aids a;
  eng::screen::set_size(1920, 1080);
  a.runner.step(2);
  a.pool().add_addscore("+5", 45);
  ASSERT_EQ(aids::shown_texts().size(), 1u);
  const eng::camera* cam = eng::camera::main();
  ASSERT_NE(cam, nullptr) << "the scene's view is the main camera";
  const eng::vec3 over = a.pl().Hero_bike->game_object().transform.position() + eng::vec3(0, 1, 0);
  const eng::vec3 sp = cam->world_to_screen_point(over);
  const eng::vec3 at = aids::shown_texts()[0]->transform.position();
  EXPECT_NEAR(at.x, sp.x, 0.5f);
  EXPECT_NEAR(at.y, sp.y, 0.5f);
}

TEST(ScoreMarker, RisesByItsCountClampedToOneToThreeAndVanishesAfterNineTenthsOfASecond) {
  aids a;
  for (auto [count, rise] : {std::pair{0, 1.0f}, {4, 2.0f}, {8, 3.0f}, {40, 3.0f}}) {
    eng::object* o = nullptr;
    a.runner.build([&, c = count] {
      o = eng::scene::create_object("score_marker");
      o->transform.set_position(eng::vec3(10, 0, 0));
      o->add_component<eng::text_mesh>();
      o->add_component<game::NUI_score_indi>()->count = c;
    });
    a.runner.step(1);
    auto* m = o->get_component<game::NUI_score_indi>();
    EXPECT_FLOAT_EQ(m->start_pos.y, rise) << count;
    a.runner.step(48);
    EXPECT_NEAR(o->transform.position().y, rise, 0.02f * rise) << count;
    EXPECT_TRUE(a.runner.step_until([&] { return eng::scene::find("score_marker") == nullptr; }, 30))
        << count;
  }
}

TEST(GuideFace, EachMoodPlaysItsOwnSecondOnceInWholeFramesOnceTheGuideIsUp) {
  aids a;
  game::NUI_kiwi* face = a.nui().kiwi.try_get();
  ASSERT_NE(face, nullptr);
  using A = game::NUI_kiwi::_Atype;
  for (A mood : {A::simple, A::shock, A::smile, A::passion, A::ooy}) {
    a.nui().clear_plane_girl();
    a.runner.step(60);
    a.nui().call_plane_girl_str("kiwi_lets_rock", NUI_menu::_plane_girl_mode::online_hold, mood);
    a.runner.step(1);
    const float m = static_cast<float>(static_cast<int>(mood));
    EXPECT_EQ(face->Canim, static_cast<int>(mood));
    EXPECT_GE(face->clip_time(), m + 0.04f - 1e-4f);
    // Growing in, the face waits at the start of its segment.
    EXPECT_LT(face->clip_time(), m + 0.2f);
    a.runner.step(150);
    EXPECT_FLOAT_EQ(face->clip_time(), m + 1) << "rests on the last frame of its second";
    a.runner.step(60);
    EXPECT_FLOAT_EQ(face->clip_time(), m + 1);
  }
}

}  // namespace
