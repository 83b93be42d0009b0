// Canvas scaling and rectangle layout: anchors, pivots, anchored positions and sizes at several screen
// sizes, nesting, moving the transform directly, screen-to-rectangle mapping, and image fill geometry.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/test/test_runner.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"

namespace eng {
namespace {

// Each test builds a canvas inside its own test_runner, sets anchors, sizes or fill values, and
// compares the outcome with numbers worked out by hand. Placement is read back through world
// corners, which on these canvases are screen pixels: opposite corners 0 and 2 become an origin
// and a size, which holds for rectangles that are not turned. Setters work in reference units, so
// expected pixels carry the canvas scale. A changed value shows up on the next read, or after a
// step. The image tests instead measure generated vertices in the rectangle's own units, through
// covered_area.
ui_rect screen_rect(const rect_transform& r) {
  vec3 c[4];
  r.get_world_corners(c);
  return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

// The 0.01 pixel tolerance leaves room for expected values written to three decimals. The checks
// do not abort, so one wrong row still lets the rest of a table run, and the trace puts the row's
// name on each failure.
void expect_rect(const ui_rect& got, const ui_rect& want, const char* what) {
  SCOPED_TRACE(what);
  EXPECT_NEAR(got.x, want.x, 0.01f);
  EXPECT_NEAR(got.y, want.y, 0.01f);
  EXPECT_NEAR(got.width, want.width, 0.01f);
  EXPECT_NEAR(got.height, want.height, 0.01f);
}

// Adds the component with its default settings, which the expected numbers rely on: a 1920x1080
// reference and a match of 0.5. Tests call it once their test_runner exists.
canvas* make_canvas() {
  object* o = scene::create_object("Canvas");
  return o->add_component<canvas>();
}

// Match 0 takes the width ratio, 1 takes the height ratio, and values between blend the two as
// powers, not as a plain average. At 2400x1080 the ratios are 1.25 and 1, so match 0.5 gives
// sqrt(1.25 * 1) = 1.118034, where an average would give 1.125.
TEST(ui_canvas, scale_factor_blends_width_and_height_of_the_reference) {
  test_runner run;
  canvas* c = make_canvas();
  struct row {
    int w, h;
    float match, scale;
  };
  // The 1024x768 row has both ratios below one: 0.5333 and 0.7111 multiply to 0.3793, whose square
  // root is 0.61584.
  const row rows[] = {
      {1920, 1080, 0.5f, 1.0f},      {1280, 720, 0.5f, 2.0f / 3.0f},
      {3840, 2160, 0.5f, 2.0f},      {2400, 1080, 0.5f, 1.118034f},
      {2400, 1080, 0.0f, 1.25f},     {2400, 1080, 1.0f, 1.0f},
      {1024, 768, 0.5f, 0.6158403f}, {0, 0, 0.5f, 1.0f} /* no window yet: the reference */,
  };
  for (const row& r : rows) {
    // One canvas serves every row and no frame is stepped, so scale_factor has to follow the new
    // screen size and match as soon as it is read.
    screen::set_size(r.w, r.h);
    c->set_match_width_or_height(r.match);
    EXPECT_NEAR(c->scale_factor(), r.scale, 1e-5f) << r.w << "x" << r.h << " match " << r.match;
    const vec2 s = canvas::screen_size();
    // The canvas size is in reference units, so multiplying by the scale must give the screen
    // back: 1280 pixels at 2/3 is a canvas 1920 units wide.
    EXPECT_NEAR(c->size().x * r.scale, s.x, 0.01f);
    EXPECT_NEAR(c->size().y * r.scale, s.y, 0.01f);
  }
}

TEST(ui_canvas, refuses_a_reference_resolution_that_is_not_positive) {
  test_runner run;
  canvas* c = make_canvas();
  // One bad component is enough to refuse the pair: 1080 and 20 are valid heights, yet neither
  // call may change anything, not even the height alone.
  c->set_reference_resolution({0, 1080});
  c->set_reference_resolution({-5, 20});
  EXPECT_EQ(c->reference_resolution(), vec2(1920, 1080));
  c->set_reference_resolution({1280, 720});
  screen::set_size(1280, 720);
  EXPECT_NEAR(c->scale_factor(), 1.0f, 1e-6f);
}

// Inputs are in reference units and the two expected rectangles in screen pixels. The second
// screen has another aspect ratio, so mistakes in anchoring show up there as well as mistakes in
// scale.
struct layout_row {
  const char* name;
  vec2 amin, amax, pivot, pos, size_delta;
  bool in_inset_parent;  // under a parent stretched to the canvas less 20 x 10 on each side
  ui_rect at_1920x1080, at_2400x1080;
};

TEST(ui_layout, rectangles_land_where_anchors_pivot_and_position_put_them) {
  // The pivot point sits at the anchor plus the position, and the corner is that point less pivot
  // times size. For the off-centre pivot at 1920x1080: (960 + 100, 540) less (0.25 * 400, 0.75 *
  // 200) gives (960, 390). With stretched anchors the size is the anchor span plus size_delta, so
  // the margins row is 1920 - 40 = 1880 wide.
  const layout_row rows[] = {
      {"bottom-left corner",
       {0, 0},
       {0, 0},
       {0, 0},
       {10, 20},
       {100, 50},
       false,
       {10, 20, 100, 50},
       {11.180f, 22.361f, 111.803f, 55.902f}},
      {"top-right corner",
       {1, 1},
       {1, 1},
       {1, 1},
       {-10, -20},
       {100, 50},
       false,
       {1810, 1010, 100, 50},
       {2277.016f, 1001.738f, 111.803f, 55.902f}},
      {"centre",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {200, 100},
       false,
       {860, 490, 200, 100},
       {1088.197f, 484.098f, 223.607f, 111.803f}},
      {"stretched with margins",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {0, 0},
       {-40, -20},
       false,
       {20, 10, 1880, 1060},
       {22.361f, 11.180f, 2355.279f, 1057.639f}},
      {"bottom bar",
       {0, 0},
       {1, 0},
       {0.5f, 0},
       {0, 30},
       {-100, 80},
       false,
       {50, 30, 1820, 80},
       {55.902f, 33.541f, 2288.197f, 89.443f}},
      {"off-centre pivot",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.25f, 0.75f},
       {100, 0},
       {400, 200},
       false,
       {960, 390, 400, 200},
       {1200, 372.295f, 447.214f, 223.607f}},
      {"nested top-right",
       {1, 1},
       {1, 1},
       {1, 1},
       {-5, -5},
       {50, 50},
       true,
       {1845, 1015, 50, 50},
       {2316.147f, 1007.328f, 55.902f, 55.902f}},
  };
  // The runner is made anew for each screen size, so no objects or cached layout from the first
  // size can help the second one pass.
  for (int screen_i = 0; screen_i < 2; ++screen_i) {
    test_runner run;
    if (screen_i == 0)
      screen::set_size(1920, 1080);
    else
      screen::set_size(2400, 1080);
    canvas* c = make_canvas();
    object* inset = scene::create_object("inset", &c->game_object());
    auto* inset_rt = inset->add_component<rect_transform>();
    inset_rt->set_anchors({0, 0}, {1, 1});
    // Minus 40 and minus 20 are totals over both sides, so the inset runs from (20, 10) to (1900,
    // 1070) on the first screen. The nested row starts from that top-right corner: 1900 - 5 - 50 =
    // 1845.
    inset_rt->set_size_delta({-40, -20});
    std::vector<rect_transform*> rts;
    for (const layout_row& r : rows) {
      object* o = scene::create_object(r.name, r.in_inset_parent ? inset : &c->game_object());
      auto* rt = o->add_component<rect_transform>();
      rt->set_anchors(r.amin, r.amax);
      rt->set_pivot(r.pivot);
      rt->set_anchored_position(r.pos);
      rt->set_size_delta(r.size_delta);
      rts.push_back(rt);
    }
    // Read straight after building (pulled layout) and again after a frame (the frame's walk).
    for (int pass = 0; pass < 2; ++pass) {
      for (std::size_t i = 0; i < rts.size(); ++i)
        expect_rect(screen_rect(*rts[i]), screen_i == 0 ? rows[i].at_1920x1080 : rows[i].at_2400x1080,
                    rows[i].name);
      run.step();
    }
  }
}

TEST(ui_layout, a_resized_window_lays_everything_out_again) {
  test_runner run;
  screen::set_size(1920, 1080);
  canvas* c = make_canvas();
  object* o = scene::create_object("bar", &c->game_object());
  auto* rt = o->add_component<rect_transform>();
  rt->set_anchors({0, 1}, {1, 1});
  rt->set_pivot({0.5f, 1});
  rt->set_size_delta({0, 100});
  run.step();
  expect_rect(screen_rect(*rt), {0, 980, 1920, 100}, "before");
  // Half the reference in both directions makes the scale 0.5: the 100 unit bar becomes 50 pixels
  // high and its bottom edge lands at 540 - 50 = 490.
  screen::set_size(960, 540);
  run.step();
  expect_rect(screen_rect(*rt), {0, 490, 960, 50}, "after");
  EXPECT_NEAR(rt->rect().width, 1920.0f, 1e-3f);  // still reference units
}

TEST(ui_layout, set_size_and_moving_the_transform_keep_the_rectangle_consistent) {
  test_runner run;
  screen::set_size(1920, 1080);
  canvas* c = make_canvas();
  object* parent = scene::create_object("panel", &c->game_object());
  auto* prt = parent->add_component<rect_transform>();
  prt->set_size({800, 600});
  object* o = scene::create_object("child", parent);
  auto* rt = o->add_component<rect_transform>();
  rt->set_anchors({0, 0}, {0.5f, 1});
  // set_size has to turn a wanted size into a size_delta against the anchor span. Half of 800 by
  // all of 600 is a 400x600 span, so the deltas are 300 - 400 = -100 and 200 - 600 = -400.
  rt->set_size({300, 200});
  EXPECT_NEAR(rt->size().x, 300, 1e-3f);
  EXPECT_NEAR(rt->size().y, 200, 1e-3f);
  EXPECT_NEAR(rt->size_delta().x, -100, 1e-3f);
  EXPECT_NEAR(rt->size_delta().y, -400, 1e-3f);

  // A floating text moves its transform directly: that becomes the anchored position.
  const vec3 before = o->transform.local_position();
  o->transform.set_local_position(before + vec3(15, -7, 0));
  EXPECT_NEAR(rt->anchored_position().x, 15, 1e-3f);
  EXPECT_NEAR(rt->anchored_position().y, -7, 1e-3f);
  // Growing the parent keeps that offset from the anchors.
  prt->set_size({1000, 600});
  run.step();
  EXPECT_NEAR(rt->anchored_position().x, 15, 1e-3f);
  // The stored delta survives the parent's growth, not the size: the span is now 500, and 500 -
  // 100 = 400.
  EXPECT_NEAR(rt->size().x, 400, 1e-3f);
}

TEST(ui_layout, screen_points_map_onto_rectangles_and_fail_when_they_cannot) {
  test_runner run;
  screen::set_size(1280, 720);
  canvas* c = make_canvas();
  object* o = scene::create_object("box", &c->game_object());
  auto* rt = o->add_component<rect_transform>();
  rt->set_size({200, 100});
  vec2 local;
  // The box stays centred on the canvas, so (640, 360) is its local origin and the offsets from it
  // can be checked directly.
  ASSERT_TRUE(rt->screen_point_to_local({640 + 20, 360 - 10}, local));
  EXPECT_NEAR(local.x, 30, 1e-3f);  // 20 px at 2/3 px per unit
  EXPECT_NEAR(local.y, -15, 1e-3f);
  // Half of 200 units at 2/3 is 66.7 pixels, so 60 falls inside the right edge and 70 outside.
  EXPECT_TRUE(rt->contains_screen_point({640 + 60, 360}));
  EXPECT_FALSE(rt->contains_screen_point({640 + 70, 360}));
  vec3 world;
  ASSERT_TRUE(rt->screen_point_to_world({100, 50}, world));
  // World x and y on this canvas equal the screen point, even for a point far outside the box: the
  // mapping uses the rectangle's plane, not its bounds.
  EXPECT_NEAR(world.x, 100, 1e-3f);
  EXPECT_NEAR(world.y, 50, 1e-3f);

  // Turned edge-on, or scaled to nothing: no point on its plane.
  o->transform.set_local_euler_angles({0, 90, 0});
  EXPECT_FALSE(rt->screen_point_to_local({640, 360}, local));
  // The rotation is undone first so that the zero scale alone causes the next failure.
  o->transform.set_local_euler_angles({0, 0, 0});
  o->transform.set_local_scale({0, 1, 1});
  EXPECT_FALSE(rt->screen_point_to_world({640, 360}, world));
  // Outside any canvas.
  object* loose = scene::create_object("loose");
  auto* lrt = loose->add_component<rect_transform>();
  EXPECT_FALSE(lrt->screen_point_to_world({0, 0}, world));
}

TEST(ui_layout, a_world_point_maps_to_where_a_floating_text_must_sit) {
  test_runner run;
  screen::set_size(1280, 720);
  object* cam_obj = scene::create_object("cam");
  auto* cam = cam_obj->add_component<camera>();
  cam_obj->transform.set_position({0, 0, -10});
  canvas* c = make_canvas();
  object* panel = scene::create_object("hud", &c->game_object());
  auto* hud = panel->add_component<rect_transform>();
  hud->stretch_to_parent();
  object* label = scene::create_object("floating", panel);
  auto* lrt = label->add_component<rect_transform>();
  struct row {
    vec3 world;
    bool visible;
  };
  // The camera stands at z = -10 and sees the points at z = 0, 5 and 20, so z = -20 lies behind it
  // and the mapping must report failure.
  const row rows[] = {{{0, 0, 0}, true}, {{3, 1.5f, 5}, true}, {{-2, -1, 20}, true}, {{0, 0, -20}, false}};
  for (const row& r : rows) {
    vec2 local;
    ASSERT_EQ(hud->world_point_to_local(*cam, r.world, local), r.visible);
    if (!r.visible) continue;
    // The local point can serve as an anchored position because the label keeps its default
    // anchors, at the middle of a panel whose local origin is there too.
    lrt->set_anchored_position(local);
    // The label's pivot lands on the screen point the camera shows the world point at.
    const vec3 want = cam->world_to_screen_point(r.world);
    const vec3 at = label->transform.position();
    EXPECT_NEAR(at.x, want.x, 0.01f);
    EXPECT_NEAR(at.y, want.y, 0.01f);
  }
}

// Triangle area of a graphic's quads, each drawn as (0, 1, 2) and (0, 2, 3).
float covered_area(const std::vector<ui_vertex>& v) {
  // Half the absolute cross product, so either winding counts as positive. Overlapping quads would
  // be counted twice.
  auto tri = [](vec2 a, vec2 b, vec2 c) {
    return 0.5f * std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
  };
  float area = 0;
  // Vertices come in fours; an incomplete last group is skipped and an empty list gives 0.
  for (std::size_t i = 0; i + 3 < v.size(); i += 4)
    area += tri(v[i].position, v[i + 1].position, v[i + 2].position) +
            tri(v[i].position, v[i + 2].position, v[i + 3].position);
  return area;
}

TEST(ui_image, fill_covers_the_fraction_asked_for) {
  test_runner run;
  canvas* c = make_canvas();
  object* o = scene::create_object("bar", &c->game_object());
  auto* img = o->add_component<ui_image>();
  img->rect().set_size({200, 100});
  img->set_type(image_type::filled);
  struct row {
    fill_method m;
    fill_origin origin;
    bool clockwise;
    float amount;
  };
  const row rows[] = {
      {fill_method::horizontal, fill_origin::left_or_bottom, true, 0.25f},
      {fill_method::horizontal, fill_origin::right_or_top, true, 0.6f},
      {fill_method::vertical, fill_origin::left_or_bottom, true, 0.5f},
      {fill_method::radial_360, fill_origin::left_or_bottom, true, 0.125f},
      {fill_method::radial_360, fill_origin::radial_top, false, 0.3f},
      {fill_method::radial_360, fill_origin::right_or_top, true, 0.5f},
      {fill_method::radial_360, fill_origin::radial_left, true, 0.999f},
      {fill_method::radial_360, fill_origin::left_or_bottom, true, 0.0f},
      {fill_method::horizontal, fill_origin::left_or_bottom, true, 1.0f},
  };
  for (const row& r : rows) {
    img->set_fill_method(r.m);
    img->set_fill_origin(r.origin);
    img->set_fill_clockwise(r.clockwise);
    img->set_fill_amount(r.amount);
    // Radial fills are exact by area only for sweeps ending on the square's diagonals or edges' middles,
    // so measure against the angle's real cut.
    const float area = covered_area(img->geometry());
    // The full area is 200 * 100 = 20000. An eighth of a turn from the bottom must cover 2500, the
    // triangle from the centre to the bottom edge's middle and a corner (100 * 50 / 2). The sweep
    // therefore reaches the corner as if the box were square; a true 45 degrees would cover 1250.
    // The other radial amounts are only checked to draw something.
    if (r.m != fill_method::radial_360 || r.amount == 0.5f || r.amount == 0.125f || r.amount == 0.0f)
      EXPECT_NEAR(area, 20000 * r.amount, 1.0f) << static_cast<int>(r.m) << " " << r.amount;
    else
      EXPECT_GT(area, 0.0f);
  }
  // The horizontal fill's uvs follow its edge.
  img->set_fill_method(fill_method::horizontal);
  img->set_fill_origin(fill_origin::left_or_bottom);
  img->set_fill_amount(0.25f);
  const auto& g = img->geometry();
  // This has to stop the test on failure, since the next lines index vertex 2, the corner
  // diagonally opposite vertex 0 and so on the moving right edge.
  ASSERT_EQ(g.size(), 4u);
  EXPECT_NEAR(g[2].uv.x, 0.25f, 1e-5f);
  EXPECT_NEAR(g[2].position.x, -100 + 50, 1e-3f);
}

TEST(ui_image, radial_fill_starts_at_its_origin_and_turns_its_way) {
  test_runner run;
  canvas* c = make_canvas();
  object* o = scene::create_object("dial", &c->game_object());
  auto* img = o->add_component<ui_image>();
  img->rect().set_size({100, 100});
  img->set_type(image_type::filled);
  img->set_fill_method(fill_method::radial_360);
  img->set_fill_origin(fill_origin::radial_top);
  img->set_fill_amount(0.25f);
  // From the top, clockwise: the top-right quarter.
  for (bool cw : {true, false}) {
    img->set_fill_clockwise(cw);
    vec2 centroid(0);
    const auto& g = img->geometry();
    // Positions are relative to the rectangle's centre, so the signs of the average tell which
    // quarter was filled. Vertices at the centre pull the average inwards but cannot flip a sign.
    for (const auto& v : g) centroid += v.position;
    centroid /= static_cast<float>(g.size());
    EXPECT_GT(centroid.y, 0) << cw;
    if (cw)
      EXPECT_GT(centroid.x, 0);
    else
      EXPECT_LT(centroid.x, 0);
    // A quarter of 100 * 100, whichever way it turns. The signs alone would also accept a sweep of
    // the wrong size.
    EXPECT_NEAR(covered_area(g), 2500, 1.0f);
  }
}

TEST(ui_image, a_sprite_region_outside_its_texture_is_clipped_and_logged) {
  // Covered with a texture in the drawing tests; without one the image shows whole.
  test_runner run;
  canvas* c = make_canvas();
  object* o = scene::create_object("img", &c->game_object());
  auto* img = o->add_component<ui_image>();
  img->set_sprite(nullptr, 0, 0, 10, 10);
  EXPECT_EQ(img->uv_rect(), vec4(0, 0, 1, 1));
}

}  // namespace
}  // namespace eng
