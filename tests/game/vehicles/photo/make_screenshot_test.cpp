// The developer's screenshot on the key "k": its file name, the folder it makes, the picture's size and
// content, and what happens without a picture to read.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/file.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/texture2d.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/test/test_runner.h"
#include "game/vehicles/make_screenshot.h"

namespace {

// The shot component sits on the same object as the camera. The small 64x36 base size keeps the
// picture quick to read back, and the object belongs to the scene, so the returned pointer is good
// only while the runner's scene lives.
game::make_screenshot* camera_with_screenshot(eng::test_runner& t) {
  game::make_screenshot* shot = nullptr;
  t.build([&] {
    eng::object* o = eng::scene::create_object("Main Camera");
    o->tag = "MainCamera";
    auto* c = o->add_component<eng::camera>();
    // Nothing else is in the scene, so this colour fills the whole picture and one pixel is enough
    // to check it.
    c->background_color = eng::color{1, 0.5f, 0, 1};
    shot = o->add_component<game::make_screenshot>();
    shot->resWidth = 64;
    shot->resHeight = 36;
  });
  return shot;
}

// Down and up each get their own frame, so the key is seen as pressed once and is released again
// before the caller looks at the result.
void press_k(eng::test_runner& t) {
  t.input.key_down(eng::key_code::k);
  t.step(1);
  t.input.key_up(eng::key_code::k);
  t.step(1);
}

TEST(MakeScreenshot, TheNameCarriesTheSizeAndTheLocalTime) {
  eng::test_runner t;
  const std::string name = game::make_screenshot::ScreenShotName(4416, 2484);
  const std::regex pattern(R"(/screenshots/screen_4416x2484_\d{4}-\d{2}-\d{2}_\d{2}-\d{2}-\d{2}\.png$)");
  EXPECT_TRUE(std::regex_search(name, pattern)) << name;
  // rfind with start 0 can match only at the very beginning, so this is a starts-with check; the
  // pattern above is anchored only at the end.
  EXPECT_EQ(name.rfind(eng::application::persistent_data_path(), 0), 0u) << "under the game's own folder";
}

TEST(MakeScreenshot, KWritesTheCamerasPictureAtItsSizeTimesPow) {
  eng::test_runner t;
  camera_with_screenshot(t);
  // The 160x90 surface differs from the expected 128x72, so a picture taken at the screen's size
  // would fail below.
  if (!eng::render_system::use_offscreen(160, 90)) GTEST_SKIP() << "no offscreen GL ES 3 context here";
  eng::log_capture logs;
  press_k(t);
  const std::string dir = eng::application::persistent_data_path() + "/screenshots";
  ASSERT_TRUE(std::filesystem::is_directory(dir)) << "the folder is made when missing";
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(dir)) files.push_back(e.path().string());
  ASSERT_EQ(files.size(), 1u);
  // The 64x36 set on the component comes out doubled: 64 * 2 = 128 and 36 * 2 = 72.
  EXPECT_NE(files[0].find("screen_128x72_"), std::string::npos);
  EXPECT_TRUE(logs.contains("Took screenshot to: " + files[0]));
  std::vector<unsigned char> bytes;
  ASSERT_TRUE(eng::file::read_bytes(files[0], bytes));
  // The 1x1 size is only a start; loading the file gives the texture the picture's own size.
  eng::texture2d png(1, 1);
  ASSERT_TRUE(png.load_image(bytes));
  EXPECT_EQ(png.width(), 128);
  EXPECT_EQ(png.height(), 72);
  const eng::color c = png.get_pixel(64, 36);
  EXPECT_NEAR(c.r, 1, 0.02f);
  EXPECT_NEAR(c.g, 0.5f, 0.02f);
  EXPECT_NEAR(c.b, 0, 0.02f);
}

TEST(MakeScreenshot, WithoutAPictureToReadItSaysSoAndWritesNothing) {
  eng::test_runner t;  // the null renderer
  game::make_screenshot* shot = camera_with_screenshot(t);
  if (eng::render_system::drawing()) GTEST_SKIP() << "an earlier test of this process brought up GL";
  eng::log_capture logs;
  shot->TakeHiResShot();
  t.step(1);
  // The request is a flag that the next frame takes up. It must drop even when the shot fails, or
  // every later frame would try again.
  EXPECT_FALSE(shot->takeHiResShot);
  EXPECT_TRUE(logs.contains("no screenshot"));
  EXPECT_FALSE(std::filesystem::exists(eng::application::persistent_data_path() + "/screenshots"));
}

}  // namespace
