// The photo drawn for real (offscreen GL): the PNG that sharing writes is the photo camera's staged view,
// a failed write shares nothing (never the older file), a second share replaces the file, the desktop
// share sheet keeps a copy that opens, and the card on the screen shows the photo as taken. The pictures
// are also saved next to the test binary ("photo_race.png", "photo_card.png") for a look by eye.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/file.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_system.h"
#include "engine/render/texture2d.h"
#include "engine/services/desktop_share.h"
#include "engine/services/fake_services.h"
#include "engine/services/services.h"
#include "game/missions/mt04_race.h"
#include "photo_fixture.h"

namespace {

using eng::color;
using eng::vec3;

constexpr int W = 960, H = 540;

eng::object* rider_box(const char* name, vec3 at, color c) {
  eng::object* o = eng::scene::create_object(name);
  o->transform.set_position(at);
  auto* r = o->add_component<eng::mesh_renderer>();
  r->set_mesh(eng::primitives::box(vec3(1.4f, 1.2f, 0.8f)));
  auto m = std::make_shared<eng::material>("unlit");
  m->set_color(c);
  r->set_shared_material(m);
  return o;
}

struct pixel_counts {
  int red = 0, other = 0;
};

pixel_counts count(const eng::texture2d& t) {
  pixel_counts n;
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) {
      const color c = t.get_pixel(x, y);
      if (c.r > 0.8f && c.g < 0.2f && c.b < 0.2f)
        ++n.red;
      else
        ++n.other;
    }
  return n;
}

std::vector<unsigned char> bytes_of(const std::string& path) {
  std::vector<unsigned char> b;
  eng::file::read_bytes(path, b);
  return b;
}

class photo_drawn : public ::testing::Test {
 protected:
  void SetUp() override {
    w = std::make_unique<photo_test::world>();
    if (!eng::render_system::use_offscreen(W, H)) GTEST_SKIP() << "no offscreen GL ES 3 context here";
    // The road strip under the riders, a red hero and a blue rival 12 behind it and a little aside.
    w->po->ground_root.try_get()->transform.set_position(vec3(20, 0, 0));
    hero_look = rider_box("hero_look", vec3(0, 0.6f, 0), color{1, 0, 0, 1});
    hero_look->transform.set_parent(&w->hero->transform, false);
    hero_look->transform.set_local_position(vec3(0, 0.6f, 0));
    rival = rider_box("rival", vec3(-12, 0.6f, 0.5f), color{0, 0, 1, 1});
    race = w->current_mission<game::mt04_race>();
    race->opponent = rival;
  }

  // A race photo aimed at the hero, turned and stepped to the given side.
  void race_photo(int side) {
    w->pc->mode = "race";
    eng::random::queue_int(1);
    eng::random::queue_int(side);
    ASSERT_TRUE(w->pc->shot());
  }

  std::unique_ptr<photo_test::world> w;
  eng::object* hero_look = nullptr;
  eng::object* rival = nullptr;
  game::mt04_race* race = nullptr;
};

TEST_F(photo_drawn, TheSharedPngIsThePhotoCamerasView) {
  race_photo(1);
  ASSERT_TRUE(w->pc->share_photo());
  const std::string path = game::photocam::photo_path();
  const auto& shares = eng::fake_services::share().shares();
  ASSERT_EQ(shares.size(), 1u);
  EXPECT_EQ(shares[0].image_path, path);
  EXPECT_EQ(shares[0].subject, "My Result!");
  EXPECT_EQ(shares[0].text, "#Brakmoor2");
  EXPECT_TRUE(shares[0].image_existed);

  eng::texture2d png(1, 1);
  ASSERT_TRUE(png.load_image(bytes_of(path)));
  std::filesystem::copy_file(path, "photo_race.png", std::filesystem::copy_options::overwrite_existing);
  EXPECT_EQ(png.width(), content::photo_width);
  EXPECT_EQ(png.height(), content::photo_height);
  // The hero stands where the photo camera sees it, and fills a fair part of the picture.
  const vec3 v = w->cam().world_to_viewport_point(hero_look->transform.position());
  ASSERT_GT(v.z, 0) << "in front of the photo camera";
  const color at_hero =
      png.get_pixel(static_cast<int>(v.x * png.width()), static_cast<int>(v.y * png.height()));
  EXPECT_GT(at_hero.r, 0.8f);
  EXPECT_LT(at_hero.g, 0.2f);
  const pixel_counts n = count(png);
  const int total = png.width() * png.height();
  EXPECT_GT(n.red, total / 200) << "the hero is in the picture";
  EXPECT_GT(n.other, total / 2) << "around it, the road and the sky";
  // Not blank: the sky above and the road below differ.
  const color top = png.get_pixel(png.width() / 2, png.height() - 4);
  const color bottom = png.get_pixel(png.width() / 2, 4);
  EXPECT_GT(std::abs(top.b - bottom.b) + std::abs(top.r - bottom.r) + std::abs(top.g - bottom.g), 0.15f);
  EXPECT_EQ(top.a, 1) << "a photo is opaque";
}

TEST_F(photo_drawn, AFailedWriteSharesNothingAndASecondShareReplacesTheFile) {
  race_photo(1);
  ASSERT_TRUE(w->pc->share_photo());
  const std::string path = game::photocam::photo_path();
  const std::vector<unsigned char> first = bytes_of(path);
  ASSERT_FALSE(first.empty());

  // A newer photo whose file cannot be written: the write's temporary name is taken by a folder.
  w->hero->transform.set_position(vec3(3, 0, -2));
  race_photo(0);
  const std::string blocker = path + ".tmp" + std::to_string(::getpid());
  ASSERT_TRUE(std::filesystem::create_directory(blocker));
  {
    eng::log_capture logs;
    EXPECT_FALSE(w->pc->share_photo());
    EXPECT_TRUE(logs.contains("nothing shared"));
  }
  EXPECT_EQ(eng::fake_services::share().shares().size(), 1u) << "the older photo is not shared in its place";
  EXPECT_EQ(bytes_of(path), first);

  std::filesystem::remove(blocker);
  ASSERT_TRUE(w->pc->share_photo());
  EXPECT_EQ(eng::fake_services::share().shares().size(), 2u);
  EXPECT_NE(bytes_of(path), first) << "the file holds the newer photo";
}

TEST_F(photo_drawn, TheDesktopShareSheetGetsAPngThatOpens) {
  eng::services::set(std::make_unique<eng::fake_adverts>(), std::make_unique<eng::fake_games_platform>(),
                     std::make_unique<eng::fake_analytics>(), std::make_unique<eng::desktop_share>(),
                     std::make_unique<eng::fake_links>());
  race_photo(1);
  ASSERT_TRUE(w->pc->share_photo());
  const std::string copy = static_cast<eng::desktop_share&>(eng::services::share()).last_copy();
  ASSERT_FALSE(copy.empty()) << "the desktop sheet took the photo";
  EXPECT_EQ(std::filesystem::path(copy).parent_path(), std::filesystem::path(eng::desktop_share::folder()));
  eng::texture2d png(1, 1);
  ASSERT_TRUE(png.load_image(bytes_of(copy)));
  EXPECT_EQ(png.width(), content::photo_width);
  EXPECT_EQ(png.height(), content::photo_height);
}

TEST_F(photo_drawn, TheCardShowsThePhotoAsTaken) {
  eng::object* main = eng::scene::create_object("main_camera");
  main->tag = "MainCamera";
  main->transform.set_position(vec3(0, 30, -40));
  auto* mc = main->add_component<eng::camera>();
  mc->background_color = color::hex(0x202020);
  mc->culling_mask = 0;  // only the interface on a dark screen
  race_photo(1);
  ASSERT_TRUE(w->pc->share_photo());
  const std::shared_ptr<eng::texture2d> photo = w->pc->screenShot;
  w->card().show_photo(game::photo::pause_pos, game::photo::pause_size);
  w->t.step(70);
  ASSERT_TRUE(eng::render_system::instance().save_screenshot("photo_card.png"));
  eng::texture2d screen(W, H);
  ASSERT_TRUE(screen.read_pixels(0, 0, W, H));
  // The canvas is at half scale here: the card's centre sits 20 above the screen's.
  const color on_screen = screen.get_pixel(W / 2, H / 2 + 20);
  const color in_photo = photo->get_pixel(photo->width() / 2, photo->height() / 2);
  EXPECT_NEAR(on_screen.r, in_photo.r, 0.08f);
  EXPECT_NEAR(on_screen.g, in_photo.g, 0.08f);
  EXPECT_NEAR(on_screen.b, in_photo.b, 0.08f);
  const color outside = screen.get_pixel(20, 20);
  EXPECT_NEAR(outside.r, 0x20 / 255.0f, 0.03f) << "the card covers only its part of the screen";
}

}  // namespace
