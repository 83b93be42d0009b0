// The start-up components: frame rate and its counter, the splash, the stand-alone loading scene.
#include <gtest/gtest.h>

#include "content/scenes/logo_scene.h"
#include "engine/core/time.h"
#include "engine/fx/particle_system.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/test/test_runner.h"
#include "engine/ui/ui_image.h"
#include "game/core/S.h"
#include "game/core/get_string.h"
#include "game/core/load_screen.h"
#include "game/core/set_fps.h"
#include "game/core/splash_screen.h"
#include "game/ui/NUI_elements.h"
#include "game/ui/NUI_menu.h"

namespace {

// ---- set_fps ----

struct fps_fixture {
  eng::test_runner runner;
  game::set_fps* fps = nullptr;
  game::get_string* text = nullptr;
  game::get_string* credits_line = nullptr;

  explicit fps_fixture(bool with_text) {
    runner.build([&] {
      eng::object* o = eng::scene::create_object("fps");
      fps = o->add_component<game::set_fps>();
      if (with_text) {
        text = eng::scene::create_object("fps_text")->add_component<game::get_string>();
        fps->T = text;
      }
      // The credits screen: its fourteenth element's second child shows the rate as well.
      auto* s = eng::scene::create_object("_S")->add_component<game::S>();
      auto* nui = eng::scene::create_object("NUI")->add_component<game::NUI_menu>();
      s->ref_NUI = nui;
      for (int i = 0; i < 14; ++i) {
        eng::object* e = eng::scene::create_object("credit_" + std::to_string(i), &nui->game_object());
        nui->elements.credits.push_back(e->add_component<game::NUI_elements>());
        if (i == 13) {
          eng::scene::create_object("title", e);
          credits_line = eng::scene::create_object("value", e)->add_component<game::get_string>();
        }
      }
    });
  }
};

TEST(SetFps, AsksForSixtyFramesAndCapsTheFrameTime) {
  fps_fixture f(false);
  EXPECT_EQ(eng::time::target_frame_rate(), 60);
  EXPECT_FLOAT_EQ(eng::time::maximum_delta_time(), 0.05f);
  f.runner.step(30);
  // Without a text nothing is counted.
  EXPECT_EQ(f.fps->frameCount, 0);
  EXPECT_EQ(f.fps->shown(), -1);
}

TEST(SetFps, FifteenFramesInAQuarterSecondShowSixty) {
  fps_fixture f(true);
  f.runner.step(3);
  // Fourteen frames counted and the refresh due: the next frame is the fifteenth.
  f.fps->frameCount = 14;
  f.fps->nextUpdate = eng::time::now();
  const float due = f.fps->nextUpdate;
  f.runner.step(1);
  EXPECT_EQ(f.fps->shown(), 60);
  EXPECT_EQ(f.text->value, "fps 60");
  EXPECT_EQ(f.credits_line->value, "60\n<size=15>fps</size>");
  EXPECT_EQ(f.fps->frameCount, 0);
  EXPECT_FLOAT_EQ(f.fps->nextUpdate, due + 0.25f);
}

TEST(SetFps, SteadySixtyFramesShowAboutSixty) {
  fps_fixture f(true);
  f.runner.step(120);
  // The clock and the refresh times are floats: a refresh may count one frame more or less.
  EXPECT_NEAR(f.fps->shown(), 60, 4);
  f.runner.set_frame_time(1.0f / 30.0f);
  f.runner.step(60);
  EXPECT_NEAR(f.fps->shown(), 30, 4);
}

TEST(SetFps, HiddenCreditsLineIsLeftAlone) {
  fps_fixture f(true);
  f.credits_line->game_object().set_active(false);
  f.runner.step(60);
  EXPECT_EQ(f.credits_line->value, "");
  EXPECT_NE(f.text->value, "");
}

// ---- splash ----

TEST(Splash, StopsSparksPastAQuarterAndLoadsTheMainSceneOnTheFirstFramePastOne) {
  eng::test_runner runner;
  // Static: the registered builder outlives this test.
  static bool main_built;
  main_built = false;
  eng::scene_manager::register_scene("main_game_scene", [] { main_built = true; });
  content::register_logo_scene();
  ASSERT_TRUE(runner.load("logo"));

  const float dt = runner.frame_time();
  float last_timer = 0;
  int frames = 0;
  bool sparks_checked = false;
  while (eng::scene_manager::active_scene_name() == "logo" && frames < 400) {
    runner.step(1);
    ++frames;
    if (eng::scene_manager::active_scene_name() != "logo") break;
    auto* splash = eng::scene::find("logo")->get_component<game::splash_screen>();
    if (frames == 1) {
      EXPECT_EQ(splash->timer, 0.0f) << "the first frame only starts the splash";
    }
    auto* ps = splash->PS1.get();
    if (!sparks_checked && splash->timer > 0.25f) {
      EXPECT_EQ(ps->emission_rate, 0.0f);
      EXPECT_EQ(splash->PS2->emission_rate, 0.0f);
      EXPECT_LE(last_timer, 0.25f);
      sparks_checked = true;
    } else if (splash->timer <= 0.25f) {
      EXPECT_GT(ps->emission_rate, 0.0f);
    }
    EXPECT_LE(splash->timer, 1.0f) << "still on the splash past 1";
    last_timer = splash->timer;
  }
  EXPECT_TRUE(sparks_checked);
  EXPECT_TRUE(main_built);
  EXPECT_EQ(eng::scene_manager::active_scene_name(), "main_game_scene");
  // The load came on the very frame that took the timer past 1: two seconds after the second frame.
  EXPECT_LE(last_timer, 1.0f);
  EXPECT_GT(last_timer + dt * 0.5f, 1.0f);
  EXPECT_NEAR(frames * dt, 2.0f + dt, 2 * dt);
}

// ---- loading scene ----

TEST(LoadScreen, WaitsFiveFramesFadesForASecondAndLoadsAfterOneAndAHalf) {
  eng::test_runner runner;
  // Static: the registered builder outlives this test.
  static bool main_built;
  main_built = false;
  eng::scene_manager::register_scene("main_game_scene", [] { main_built = true; });
  eng::scene_manager::register_scene("loading", [] {
    eng::object* o = eng::scene::create_object("loading");
    auto* ls = o->add_component<game::load_screen>();
    ls->white = eng::scene::create_object("white", o)->add_component<eng::ui_image>();
  });
  ASSERT_TRUE(runner.load("loading"));
  EXPECT_EQ(eng::time::target_frame_rate(), 60);
  EXPECT_FLOAT_EQ(eng::time::maximum_delta_time(), 0.05f);

  auto* ls = eng::scene::find("loading")->get_component<game::load_screen>();
  runner.step(5);
  EXPECT_EQ(ls->timer, 0.0f);
  EXPECT_EQ(eng::time::time_scale(), 1.0f);
  EXPECT_EQ(ls->white->get_color().a, 1.0f);

  runner.step(30);  // half a second into the fade
  EXPECT_NEAR(ls->white->get_color().a, 0.5f, 0.02f);
  EXPECT_NEAR(eng::time::time_scale(), 1.0f, 0.02f);
  runner.step(30);  // one second: white gone, the clock half stopped
  EXPECT_NEAR(ls->white->get_color().a, 0.0f, 0.02f);
  EXPECT_NEAR(eng::time::time_scale(), 0.5f, 0.02f);

  // The unscaled clock drives it, so the slowing clock does not stretch the wait.
  int more = 0;
  while (!main_built && more < 100) {
    runner.step(1);
    ++more;
  }
  EXPECT_TRUE(main_built);
  EXPECT_NEAR(more, 31, 1);  // past 1.5 s on frame 5 + 91
}

}  // namespace
