// The moment photo in the released main scene: the run start (as the main menu's start control starts
// it) is photographed after its delay with the photo camera of the scene, and the drawn photo is a picture of
// the road (saved next to the test binary as "photo_main_scene.png").
#include <gtest/gtest.h>

#include <filesystem>

#include "content/scenes/main_game_scene.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/texture2d.h"
#include "engine/scene/object.h"
#include "engine/services/fake_services.h"
#include "engine/test/test_runner.h"
#include "game/core/S.h"
#include "game/core/autoplay_bot.h"
#include "game/core/player.h"
#include "game/ui/NUI_menu.h"
#include "game/vehicles/photo.h"
#include "game/vehicles/photocam.h"

namespace {

game::photocam& start_riding(eng::test_runner& runner) {
  runner.build(content::build_main_game_scene);
  runner.step(1);
  game::player& pl = *game::S::PL;
  runner.build([&] { pl.game_object().add_component<game::autoplay_bot>(); });
  // Past the route's riding lesson, which would run the game's clock itself and delay the shots.
  pl.help.mt01_first = true;
  return *game::S::PC;
}

TEST(MainScenePhoto, TheRunStartIsPhotographed) {
  eng::test_runner runner(11);
  eng::log_capture logs;
  game::photocam& pc = start_riding(runner);
  ASSERT_TRUE(pc.cam && pc.RT && pc.P) << "the scene gives the photo camera, its texture and the card";
  EXPECT_EQ(pc.cam->target_texture(), pc.RT);
  EXPECT_FALSE(pc.cam->culling_mask & (1u << game::photocam::photo_hidden_layer));
  ASSERT_TRUE(game::S::cam_go);
  const eng::camera* main = game::S::cam_go->get_component<eng::camera>();
  ASSERT_TRUE(main);
  EXPECT_TRUE(main->culling_mask & (1u << game::photocam::photo_hidden_layer)) << "the main camera draws 10";
  EXPECT_FALSE(main->culling_mask & (1u << game::photocam::photo_only_layer));

  runner.step(120);
  EXPECT_FALSE(pc.have_photo);
  game::S::PL->leave_tavern();  // what the main menu's start control does
  runner.step(44);
  EXPECT_FALSE(pc.have_photo) << "0.75 s after the start";
  runner.step(2);
  EXPECT_TRUE(pc.have_photo);
  EXPECT_EQ(pc.mode, "on_start");
  EXPECT_EQ(pc.cam->frames_rendered(), 1);
  EXPECT_FALSE(pc.cam_root->active_self());
  for (const auto& l : logs.lines())
    EXPECT_TRUE(l.level != eng::log_level::error && l.level != eng::log_level::warning) << l.text;
}

TEST(MainScenePhoto, TheDrawnPhotoIsAPictureOfTheRide) {
  eng::test_runner runner(11);
  game::photocam& pc = start_riding(runner);
  if (!eng::render_system::use_offscreen(480, 270)) GTEST_SKIP() << "no offscreen GL ES 3 context here";
  runner.step(120);
  game::S::PL->leave_tavern();
  runner.step(240);
  pc.prepare_shot("");  // the developer's photo: just above the hero, the main camera's way
  ASSERT_TRUE(pc.share_photo());
  std::filesystem::copy_file(game::photocam::photo_path(), "photo_main_scene.png",
                             std::filesystem::copy_options::overwrite_existing);
  const eng::texture2d& t = *pc.screenShot;
  // Not blank: many different colours across the picture.
  float lo = 2, hi = -1;
  for (int y = 0; y < t.height(); y += 9)
    for (int x = 0; x < t.width(); x += 9) {
      const eng::color c = t.get_pixel(x, y);
      const float l = c.r * 0.3f + c.g * 0.59f + c.b * 0.11f;
      lo = std::min(lo, l);
      hi = std::max(hi, l);
    }
  EXPECT_GT(hi - lo, 0.25f);
  EXPECT_EQ(eng::fake_services::share().shares().size(), 1u);
  pc.P->show_photo(game::photo::run_end_pos, game::photo::run_end_size);
  runner.step(70);
  ASSERT_TRUE(eng::render_system::instance().save_screenshot("photo_main_scene_card.png"));
}

}  // namespace

namespace {

TEST(MainScenePhoto, ThePauseAndRunEndScreensShowTheCard) {
  eng::test_runner runner(11);
  game::photocam& pc = start_riding(runner);
  runner.step(120);
  game::S::PL->leave_tavern();
  runner.step(60);
  ASSERT_TRUE(pc.have_photo);
  game::photo& card = *pc.P;
  game::NUI_menu& nui = *game::S::NUI;

  nui.pause_game();
  EXPECT_TRUE(card.show);
  EXPECT_EQ(card.start_pos, eng::vec3(0, 40, 20));
  EXPECT_EQ(card.start_size, 170);
  nui.elements_close_all();
  EXPECT_FALSE(card.show) << "a menu change hides it";

  game::S::PL->help.main_game = true;  // a run after the tutorial ends at the run-end screen
  nui.open_dead_screen();
  runner.step(2);
  EXPECT_FALSE(card.show) << "the card comes in 0.05 s after the screen";
  runner.step(3);
  EXPECT_TRUE(card.show);
  EXPECT_EQ(card.start_pos, eng::vec3(-215, 0, 20));
  EXPECT_EQ(card.start_size, 160);
}

}  // namespace
