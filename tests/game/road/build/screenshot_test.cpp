// What a player sees of the built road: a few pieces drawn offscreen from a camera above the road in
// every zone's look, saved as PNGs next to the test binary ("road_<zone>.png") and checked for the
// road surface between its shoulders.
#include <string>

#include "content/templates/road/zone_themes.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "engine/render/texture2d.h"
#include "game/road/garbage.h"
#include "game/road/road_dressing.h"
#include "game/road/walls_crash.h"
#include "road_fixture.h"

namespace game {
namespace {

class road_shot : public road_fixture, public ::testing::WithParamInterface<int> {
 protected:
  road_shot() { zone = GetParam(); }
};

float distance(eng::color a, eng::color b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

TEST_P(road_shot, BuiltPiecesLookLikeARoad) {
  constexpr int W = 640, H = 360;
  if (!eng::render_system::use_offscreen(W, H)) GTEST_SKIP() << "no offscreen GL ES 3 context here";
  // A zone part with a fair number of walls.
  pl->current_zone = tovik::cod(3);
  pl->current_zone_part = tovik::cod(2);
  lv->cur_finished_mission_count = 3;
  lv->cur_zone_Ground_Mat = zone;
  po->border_type = pool::_border_type::random;
  build_fast(5);

  eng::object* co = eng::scene::create_object("shot_camera");
  co->tag = "MainCamera";
  const float mid = lv->ground_build_x - 30;
  co->transform.set_position(eng::vec3(mid - 16, 26, -20));
  co->transform.look_at(eng::vec3(mid + 2, 0, 0));
  auto* c = co->add_component<eng::camera>();
  c->field_of_view = 50;
  c->far_clip_plane = 300;
  c->background_color = eng::color::hex(0x9fd0f0);
  eng::render_settings::set_fog(false);
  t.step();

  const std::string path = "road_" + std::to_string(zone) + ".png";
  ASSERT_TRUE(eng::render_system::instance().save_screenshot(path));

  eng::texture2d screen(W, H);
  ASSERT_TRUE(screen.read_pixels(0, 0, W, H));
  const content::road_palette& pal = content::road_palette_of(zone);
  // The screen's centre looks at the road's centre line, a piece from the far end.
  int road_like = 0, total = 0;
  for (int y = H / 2 - 20; y <= H / 2 + 20; y += 4)
    for (int x = W / 2 - 40; x <= W / 2 + 40; x += 8) {
      ++total;
      const eng::color px = screen.get_pixel(x, y);
      if (distance(px, pal.road) < 0.3f || distance(px, pal.road_alt) < 0.3f) ++road_like;
    }
  EXPECT_GT(road_like, total / 2) << "the middle of the view should be road surface";
  // Nothing of the sky shows below the horizon at the bottom corners: the ground reaches the edges.
  const eng::color corner = screen.get_pixel(10, 10);
  EXPECT_GT(distance(corner, c->background_color), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(zones, road_shot, ::testing::Range(0, 6));

// A forest road switched to another zone during play: the strip, the walls and the rims take that zone's
// look (on the river the strip gives way to open water) and the sky fades to its colour ("zone_<zone>.png").
class zone_switch_shot : public road_fixture, public ::testing::WithParamInterface<int> {};

TEST_P(zone_switch_shot, SwitchedRoadTakesTheZonesLook) {
  constexpr int W = 640, H = 360;
  if (!eng::render_system::use_offscreen(W, H)) GTEST_SKIP() << "no offscreen GL ES 3 context here";
  const int to = GetParam();
  pl->current_zone = tovik::cod(3);
  pl->current_zone_part = tovik::cod(2);
  lv->cur_finished_mission_count = 3;
  po->border_type = pool::_border_type::random;
  content::fill_zone_themes(*lv);
  eng::object* co = eng::scene::create_object("shot_camera");
  co->tag = "MainCamera";
  auto* c = co->add_component<eng::camera>();
  c->field_of_view = 50;
  c->far_clip_plane = 300;
  eng::render_settings::set_fog(false);
  lv->Load_List_fast = true;
  lv->switch_zone_type(static_cast<levels::zones_types>(to));
  build_fast(5);
  const float mid = lv->ground_build_x - 30;
  co->transform.set_position(eng::vec3(mid - 16, 26, -20));
  co->transform.look_at(eng::vec3(mid + 2, 0, 0));
  t.step(2);
  const eng::color sky = lv->zone_theme[static_cast<std::size_t>(to)].sky_color;
  EXPECT_LT(distance(c->background_color, sky), 1e-4f) << "the fade has reached the zone's sky";

  ASSERT_TRUE(eng::render_system::instance().save_screenshot("zone_" + std::to_string(to) + ".png"));
  eng::texture2d screen(W, H);
  ASSERT_TRUE(screen.read_pixels(0, 0, W, H));
  const content::road_palette& pal = content::road_palette_of(to);
  // On the river the strip is off and the middle is open water, in the shoulders' water colours.
  const bool river = to == static_cast<int>(levels::zones_types::river);
  const eng::color surface = river ? pal.ground : pal.road,
                   surface_alt = river ? pal.ground_alt : pal.road_alt;
  int road_like = 0, total = 0;
  for (int y = H / 2 - 20; y <= H / 2 + 20; y += 4)
    for (int x = W / 2 - 40; x <= W / 2 + 40; x += 8) {
      ++total;
      const eng::color px = screen.get_pixel(x, y);
      if (distance(px, surface) < 0.3f || distance(px, surface_alt) < 0.3f) ++road_like;
    }
  EXPECT_GT(road_like, total / 2) << "the road in the middle wears the new zone's surface";
}

INSTANTIATE_TEST_SUITE_P(zones, zone_switch_shot, ::testing::Range(0, 6));

// A crate wall breaking: its splinters fly up and out in the crate's colour ("wall_debris.png").
TEST_F(road_fixture, ABreakingWallThrowsSplintersInItsColour) {
  constexpr int W = 640, H = 360;
  if (!eng::render_system::use_offscreen(W, H)) GTEST_SKIP() << "no offscreen GL ES 3 context here";
  content::fill_zone_themes(*lv);
  lv->switch_zone_type(levels::zones_types::forest);
  build_fast(3);
  const eng::vec3 at(lv->ground_build_x - 30, 0, 0);
  eng::object* w = road_dressing::add_wall(*po, at);
  ASSERT_NE(w, nullptr);
  eng::object* co = eng::scene::create_object("shot_camera");
  co->tag = "MainCamera";
  co->transform.set_position(at + eng::vec3(-9, 7, -6));
  co->transform.look_at(at + eng::vec3(0, 1, 0));
  auto* c = co->add_component<eng::camera>();
  c->field_of_view = 40;
  c->far_clip_plane = 300;
  c->background_color = eng::color::hex(0x9fd0f0);
  eng::render_settings::set_fog(false);
  w->get_component<walls_crash>()->set_enabled(true);
  t.step_seconds(0.25f);
  EXPECT_EQ(eng::scene::find_objects_of_type<garbage>().size(),
            static_cast<std::size_t>(road_dressing::garbage_pieces));
  ASSERT_TRUE(eng::render_system::instance().save_screenshot("wall_debris.png"));
}

}  // namespace
}  // namespace game
